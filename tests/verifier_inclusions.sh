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
# libpq, the school's server's client library, has a room of its own.
trouves=$(grep -rnE --include='*.c' --include='*.cpp' --include='*.h' --exclude-dir='build*' \
  --exclude-dir='obj-*' --exclude-dir=.git --exclude-dir=node_modules \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](libpq-fe|libpq/|postgres|pg_config)' . |
  grep -vE '^\./platform/backends/postgresql/')
if [ -n "$trouves" ]; then
  echo "libpq inclus hors de platform/backends/postgresql/ :"
  echo "$trouves"
  exit 1
fi
