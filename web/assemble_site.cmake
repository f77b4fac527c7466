cmake_minimum_required(VERSION 3.25)
# Gathers the site (run by the `site` target): the page with its style and
# script written into it, the game, the manifest, the icons, the fallback fonts
# with their licences, the service worker, whose cache is named after the
# version and a digest of every other file, so any change of the site is a new
# version for the browsers that have the old one, and Brotli copies of the
# files that compress, beside them. The fonts are not in that cache: the worker
# keeps each one when it is first fetched, in a cache named after the fonts'
# own digest, which a new version of the game with the same fonts keeps.
file(MAKE_DIRECTORY ${SITE})

file(REMOVE_RECURSE ${SITE}/fonts)
file(MAKE_DIRECTORY ${SITE}/fonts)
string(REPLACE "|" ";" font_files "${FONT_FILES}")
set(font_digests "")
set(fonts "")
foreach(name ${font_files})
    configure_file(${FONTS}/${name} ${SITE}/fonts/${name} COPYONLY)
    file(SHA256 ${SITE}/fonts/${name} digest)
    string(APPEND font_digests "${digest}")
    if(name MATCHES "\\.ttf$")
        list(APPEND fonts fonts/${name})
    endif()
endforeach()
string(SHA256 FONTS_VERSION "${font_digests}")
string(SUBSTRING "${FONTS_VERSION}" 0 12 FONTS_VERSION)

file(READ ${SOURCE}/page.css PAGE_STYLE)
file(READ ${SOURCE}/page.js PAGE_SCRIPT)
# The reminders' plan is shared by the page and the service worker: written into both.
file(READ ${SOURCE}/reminders.js REMINDERS_SCRIPT)
string(PREPEND PAGE_SCRIPT "${REMINDERS_SCRIPT}")
# The page's own texts from the game's tables of texts, one object per language.
execute_process(COMMAND node ${SOURCE}/tools/page_texts.mjs ${TEXTS}
                OUTPUT_VARIABLE PAGE_TEXTS COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "@PAGE_TEXTS@" "${PAGE_TEXTS}" PAGE_SCRIPT "${PAGE_SCRIPT}")
# The site's fonts each language's texts need, fetched beside the module.
string(REPLACE "|" ";" font_ranges "${FONT_RANGES}")
execute_process(COMMAND node ${SOURCE}/tools/language_fonts.mjs ${TEXTS} ${font_ranges}
                OUTPUT_VARIABLE LANGUAGE_FONTS COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "@LANGUAGE_FONTS@" "${LANGUAGE_FONTS}" PAGE_SCRIPT "${PAGE_SCRIPT}")
# The page keeps a font it fetched before the worker ran in the worker's cache of fonts.
string(REPLACE "@FONTS_VERSION@" "${FONTS_VERSION}" PAGE_SCRIPT "${PAGE_SCRIPT}")
string(REPLACE "@BACKGROUND_COLOUR@" "${BACKGROUND_COLOUR}" PAGE_STYLE "${PAGE_STYLE}")
# The page's loading screen shows the module's download against its whole size.
file(SIZE ${GAME}/checkers.wasm MODULE_BYTES)
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/manifest.webmanifest ${SITE}/manifest.webmanifest @ONLY)
foreach(name checkers.js checkers.wasm)
    configure_file(${GAME}/${name} ${SITE}/${name} COPYONLY)
endforeach()
foreach(name icon-192.png icon-512.png apple-touch-icon.png)
    configure_file(${ICONS}/${name} ${SITE}/${name} COPYONLY)
endforeach()

set(files index.html checkers.js checkers.wasm manifest.webmanifest icon-192.png icon-512.png apple-touch-icon.png)
set(digests "")
set(SITE_FILES "\"./\"")
foreach(name ${files})
    file(SHA256 ${SITE}/${name} digest)
    string(APPEND digests "${digest}")
    string(APPEND SITE_FILES ", \"${name}\"")
endforeach()
string(SHA256 digest "${digests}${FONTS_VERSION}")
string(SUBSTRING "${digest}" 0 12 digest)
set(SITE_VERSION "${VERSION}-${digest}")
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)

# Brotli copies beside the files a first visit fetches, for hosts that serve them.
execute_process(COMMAND node ${SOURCE}/tools/precompress.mjs ${SITE} index.html checkers.js checkers.wasm
                        manifest.webmanifest sw.js ${fonts}
                COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "site ${SITE_VERSION} in ${SITE}")
