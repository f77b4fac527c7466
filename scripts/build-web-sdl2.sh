#!/usr/bin/env bash
# SDL2 for the browser, built with emscripten from Debian's own source package
# of the libsdl2-dev the desktop build uses, so both builds run the same SDL.
# apt is handed a private copy of the machine's source list with the entries
# turned into source entries, and private lists and cache, so the machine's
# configuration stays as it is. The result is cached: once the library is
# installed under OUT/install, later runs return at once.
#
#   scripts/build-web-sdl2.sh OUT      (OUT: e.g. build-web/sdl2)
set -euo pipefail
out="$(mkdir -p "$1" && cd "$1" && pwd)"
install="$out/install"
[[ -f "$install/lib/libSDL2.a" && -f "$install/lib/cmake/SDL2/SDL2Config.cmake" ]] && exit 0

version="$(dpkg-query -W -f='${Version}' libsdl2-dev)"
[[ -n "$version" ]] || { echo "libsdl2-dev is not installed" >&2; exit 1; }
echo "building SDL2 $version for the browser (once)"

apt_dir="$out/apt"
rm -rf "$apt_dir" "$out/src" "$out/build"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$out/download"
: >"$apt_dir/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e "$f" ]] && sed -E 's/^Types:.*\bdeb\b.*$/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
if [[ -f /etc/apt/sources.list ]]; then
    sed -nE 's/^deb (.*)$/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list"
fi
apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::Cache::pkgcache="
    -o "Dir::Cache::srcpkgcache="
    -o "APT::Sandbox::User=root"
)
apt-get "${apt_options[@]}" -qq update
(cd "$out/download" && apt-get "${apt_options[@]}" -qq source --download-only "libsdl2=$version")
dpkg-source --no-check -x "$out/download"/libsdl2_*.dsc "$out/src" >/dev/null

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# No threads: the browser build runs without pthreads (they would need a
# cross-origin isolated page).
emcmake cmake -S "$out/src" -B "$out/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$install" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >"$out/configure.log"
cmake --build "$out/build" -j "${JOBS:-6}" >"$out/build.log"
cmake --install "$out/build" >/dev/null
rm -rf "$out/src" "$out/build" "$out/apt" "$out/download" "$out"/libsdl2_*
