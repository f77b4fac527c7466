/*
 * Hands the engine the two font byte arrays linked into the program, each with its size and face
 * name; they are only declared here, and their static storage lasts the whole run.
 */
#include "content/fonts.hpp"

#include "platform/engine/game_fonts.hpp"

namespace content {

namespace embedded {
extern const uint8_t dejavu_sans[];
extern const size_t dejavu_sans_size;
extern const uint8_t dejavu_sans_bold[];
extern const size_t dejavu_sans_bold_size;
}  // namespace embedded

void provideFonts() {
    engine::provideFace(engine::FontFace::Regular, embedded::dejavu_sans,
                        embedded::dejavu_sans_size, "DejaVu Sans");
    engine::provideFace(engine::FontFace::Bold, embedded::dejavu_sans_bold,
                        embedded::dejavu_sans_bold_size, "DejaVu Sans Bold");
}

}  // namespace content
