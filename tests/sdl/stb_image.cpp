// stb's PNG reader, once for every test of this folder that reads back a picture.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
