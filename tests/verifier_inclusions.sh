#!/bin/sh
# No file outside platform/ includes SDL's or emscripten's headers (web/ is
# the page's own glue, built only into the page; bench/sdl_minimal.cpp is the
# bare SDL2 program the window is measured against, no part of the tutor):
# the program, its tools and its tests reach them through the platform
# alone. Names each offending line.
cd "${1:?dossier des sources}" || exit 2
trouves=$(grep -rnE --include='*.c' --include='*.cpp' --include='*.h' --exclude-dir='build*' \
  --exclude-dir='obj-*' --exclude-dir=.git --exclude-dir=node_modules \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|emscripten)' . |
  grep -vE '^\./(platform/|web/|bench/sdl_minimal\.cpp:)')
if [ -n "$trouves" ]; then
  echo "SDL ou emscripten inclus hors de platform/ :"
  echo "$trouves"
  exit 1
fi
# The platform knows nothing of the speech above it: the speech observes
# the platform's texts (platform/run/textes_vus.h), never the other way.
trouves=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"speech/' platform)
if [ -n "$trouves" ]; then
  echo "la parole incluse dans platform/ :"
  echo "$trouves"
  exit 1
fi
