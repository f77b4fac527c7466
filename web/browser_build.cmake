# Settings of the browser build (emcmake, see `make web`).

# The save reader's checks end in exceptions, so the browser build catches
# them, with WebAssembly's own exception handling (smaller and quicker than
# emulating it in JavaScript).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The whole game optimised at link time, across its layers: what no caller
# reaches goes and what is left shrinks, some 30 kB less of the module's
# download (gzip) than each file optimised alone. Each function keeps the
# optimisation its layer asked for (web/CMakeLists.txt): the search as fast as
# before, the rest small.
add_compile_options(-flto)
add_link_options(-flto)

# emscripten's small allocator: a few kilobytes less of the module than the
# default dlmalloc, and no slower for the search, which hardly allocates, nor
# for the game's frames.
add_link_options(-sMALLOC=emmalloc)

# emscripten looks for headers only in its own system root, so Debian's
# header-only libraries (stb's font rasteriser and PNG writer, nlohmann's JSON)
# are copied beside the build; /usr/include itself would bring the desktop's
# C library along.
set(browser_headers ${CMAKE_BINARY_DIR}/debian-headers)
foreach(header stb/stb_truetype.h stb/stb_image_write.h nlohmann/json.hpp)
    if(NOT EXISTS /usr/include/${header})
        message(FATAL_ERROR "/usr/include/${header} is missing: install the Debian packages libstb-dev and nlohmann-json3-dev (make deps).")
    endif()
endforeach()
file(COPY /usr/include/stb/stb_truetype.h /usr/include/stb/stb_image_write.h DESTINATION ${browser_headers}/stb)
file(COPY /usr/include/nlohmann DESTINATION ${browser_headers})
set(STB_INCLUDE_DIR ${browser_headers} CACHE PATH "" FORCE)
set(STB_IMAGE_WRITE_DIR ${browser_headers} CACHE PATH "" FORCE)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${browser_headers})
# find_package(nlohmann_json 3) finds the target above.
file(WRITE ${browser_headers}/cmake/nlohmann_jsonConfig.cmake "# The copied headers' target is made by web/browser_build.cmake.\n")
file(WRITE ${browser_headers}/cmake/nlohmann_jsonConfigVersion.cmake
     "set(PACKAGE_VERSION 3)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
set(nlohmann_json_DIR ${browser_headers}/cmake CACHE PATH "" FORCE)

# SDL2 built for the browser by scripts/build-web-sdl2.sh.
if(NOT SDL2_DIR)
    message(FATAL_ERROR "Set SDL2_DIR to the browser SDL2's CMake folder (make web does).")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${SDL2_DIR}/../../..)

# The browser's module carries the game's font cut to Basic Latin, Latin-1 and
# the punctuation and symbols the game draws: most players' texts need no
# more, and every byte of the module comes before the first picture. The other
# letters of the desktop's cut (content/CMakeLists.txt), Latin Extended, Greek
# and Cyrillic, regular and bold, are files of the site, fetched the first time
# a text needs one of them, and beside the module for a language whose table of
# texts holds one (web/tools/language_fonts.mjs).
set(CHECKERS_SITE_SCRIPT_FONT_CHARACTERS
    U+0100-024F   # Latin Extended-A and -B
    U+0300-036F   # combining accents
    U+0370-03FF   # Greek
    U+0400-052F   # Cyrillic and its supplement
    U+1E00-1EFF)  # Latin Extended Additional

# The scripts the game's cut of DejaVu Sans leaves out but the whole font has:
# the site keeps them, regular and bold, as files fetched the first time a text
# needs one of these characters (web/CMakeLists.txt cuts them, platform/web
# fetches them).
set(CHECKERS_SITE_WHOLE_FONT_CHARACTERS
    U+0530-058F   # Armenian
    U+0590-05FF   # Hebrew
    U+0600-06FF   # Arabic
    U+0750-077F   # Arabic Supplement
    U+07C0-07FF   # N'Ko
    U+0E80-0EFF   # Lao
    U+10A0-10FF   # Georgian
    U+1C90-1CBF   # Georgian Extended
    U+2600-27BF   # symbols and dingbats
    U+2D00-2D2F   # Georgian Supplement
    U+2D30-2D7F   # Tifinagh
    U+FB00-FB4F   # Armenian and Hebrew presentation forms
    U+FB50-FDFF   # Arabic presentation forms
    U+FE70-FEFF)  # more Arabic presentation forms

# The site's CJK font, Droid Sans Fallback, cut in two along its blocks, each
# file fetched only for a character in its own: Korean names need only the
# hangul, a twentieth of the whole, Chinese and Japanese ones the rest. A
# character in neither (an emoji, which no font of the game has) fetches nothing.
set(CHECKERS_SITE_HANGUL_FONT_CHARACTERS
    U+1100-11FF   # Hangul jamo
    U+3130-318F   # Hangul compatibility jamo
    U+AC00-D7AF   # Hangul syllables
    U+FFA0-FFDC)  # halfwidth hangul
set(CHECKERS_SITE_HAN_FONT_CHARACTERS
    U+3000-312F   # CJK punctuation, kana, bopomofo
    U+3190-33FF   # kanbun, enclosed and squared forms
    U+3400-4DBF   # CJK Extension A
    U+4E00-9FFF   # CJK Unified Ideographs
    U+F900-FAFF   # CJK compatibility ideographs
    U+FE30-FE4F   # CJK compatibility forms
    U+FF00-FF9F   # fullwidth forms and halfwidth katakana
    U+FFE0-FFEF)  # fullwidth signs
