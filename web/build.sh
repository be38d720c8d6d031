#!/bin/sh
# Builds the page into web/dist/: index.html, boulier.js, boulier.wasm, the
# web app's manifest and icons, and the offline worker sw.js.
# Needs Debian's emscripten, a native C++ compiler and the Hershey font data,
# and for the icons the native build's libraries (scripts/dependances.sh).
set -e
cd "$(dirname "$0")"
WEB=$(pwd)
RACINE=$(cd .. && pwd)
B=${WEB_BUILD_DIR:-$WEB/build}
HERSHEY=${HERSHEY_DIR:-/usr/share/hershey-fonts}
# Debian's emscripten runs its optimiser's helpers from Debian's node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The fonts: the native converter first, its output compiled into the page.
mkdir -p "$B/natif"
if [ ! -x "$B/natif/hershey2cpp" ] || [ "$RACINE/tools/hershey2cpp.cpp" -nt "$B/natif/hershey2cpp" ]; then
  ${CXX_NATIF:-c++} -std=c++17 -O2 -o "$B/natif/hershey2cpp" "$RACINE/tools/hershey2cpp.cpp"
fi
POLICES="$B/natif/polices.cpp"
"$B/natif/hershey2cpp" "$HERSHEY/rowmant.jhf" "$HERSHEY/rowmans.jhf" "$POLICES.nouveau"
if cmp -s "$POLICES.nouveau" "$POLICES"; then rm "$POLICES.nouveau"; else mv "$POLICES.nouveau" "$POLICES"; fi

# The catalogues of po/LINGUAS, compiled and checked by msgfmt, carried
# inside the program as the native build carries them.
if [ ! -x "$B/natif/catalogues2cpp" ] || [ "$RACINE/tools/catalogues2cpp.cpp" -nt "$B/natif/catalogues2cpp" ]; then
  ${CXX_NATIF:-c++} -std=c++17 -O2 -o "$B/natif/catalogues2cpp" "$RACINE/tools/catalogues2cpp.cpp"
fi
set --
for code in $(grep -E '^[a-zA-Z_@]+$' "$RACINE/po/LINGUAS"); do
  msgfmt --check --no-hash -o "$B/natif/$code.mo" "$RACINE/po/$code.po"
  set -- "$@" "$code=$B/natif/$code.mo"
done
CATALOGUES="$B/natif/catalogues.cpp"
"$B/natif/catalogues2cpp" "$CATALOGUES.nouveau" "$@"
if cmp -s "$CATALOGUES.nouveau" "$CATALOGUES"; then rm "$CATALOGUES.nouveau"; else mv "$CATALOGUES.nouveau" "$CATALOGUES"; fi

# Optimised for size (the page comes over the network; its drawing is far
# from the browser's own costs).
emcmake cmake -S "$WEB" -B "$B/wasm" -DCMAKE_BUILD_TYPE=MinSizeRel -DPOLICES_CPP="$POLICES" \
  -DCATALOGUES_CPP="$CATALOGUES" >/dev/null
cmake --build "$B/wasm" -j"$(nproc)"

# The icons, drawn by the native build's tool as for the desktop: the one of
# build/ when the native program is built there, else a build of its own.
NATIF="$RACINE/build"
if [ ! -f "$NATIF/CMakeCache.txt" ]; then
  NATIF="$B/natif/cmake"
  cmake -S "$RACINE" -B "$NATIF" -DCMAKE_BUILD_TYPE=Release -DBOULIER_TESTS=OFF >/dev/null
fi
cmake --build "$NATIF" --target dessin_icones tables_page -j"$(nproc)" >/dev/null
rm -rf "$B/icones"
"$NATIF/packaging/dessin_icones" boulier "$B/icones" 32 192 256

rm -rf "$WEB/dist"
mkdir -p "$WEB/dist/icones"
cp "$WEB/index.html" "$WEB/manifest.webmanifest" "$B/wasm/boulier.js" "$B/wasm/boulier.wasm" "$WEB/dist/"
"$NATIF/tables_page" "$WEB/dist/tables.js"
for t in 32 192 256; do cp "$B/icones/${t}x$t/apps/boulier.png" "$WEB/dist/icones/$t.png"; done
cp "$B/icones/scalable/apps/boulier.svg" "$WEB/dist/icones/"
"$WEB/tamponner.sh" "$WEB/dist"
# Each file also precompressed, for a static host that serves such copies
# (README, "The page"); the offline worker caches the plain files only.
for f in index.html manifest.webmanifest sw.js tables.js boulier.js boulier.wasm icones/boulier.svg; do
  gzip -9 -n -k -f "$WEB/dist/$f"
  brotli -q 11 -k -f "$WEB/dist/$f"
done
ls -l "$WEB/dist" "$WEB/dist/icones"
