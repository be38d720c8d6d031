#!/bin/sh
# Builds the page into web/dist/: index.html, boulier.js, boulier.wasm.
# Needs Debian's emscripten, a native C++ compiler and the Hershey font data.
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

emcmake cmake -S "$WEB" -B "$B/wasm" -DCMAKE_BUILD_TYPE=Release -DPOLICES_CPP="$POLICES" >/dev/null
cmake --build "$B/wasm" -j"$(nproc)"

rm -rf "$WEB/dist"
mkdir -p "$WEB/dist"
cp "$WEB/index.html" "$B/wasm/boulier.js" "$B/wasm/boulier.wasm" "$WEB/dist/"
ls -l "$WEB/dist"
