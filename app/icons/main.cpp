// Writes the site's icons, drawn by the game's own content code, as PNG files:
//
//   checkers-icons DIR    ->  DIR/icon-192.png, icon-512.png, apple-touch-icon.png
//
// The browser build runs it under node at build time.

#include <cstdio>
#include <string>

#include "content/app_icon.hpp"
#include "platform/sdl/png_file.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: checkers-icons DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Icon {
        const char* file;
        int size;
    };
    // 192 and 512 for the manifest; 180 is what iPhones ask of a home-screen icon.
    for (const Icon& icon : {Icon{"icon-192.png", 192}, Icon{"icon-512.png", 512},
                             Icon{"apple-touch-icon.png", 180}}) {
        if (!sdl::writePng(content::drawAppIcon(icon.size), dir + "/" + icon.file)) return 1;
    }
    return 0;
}
