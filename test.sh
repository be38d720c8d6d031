#!/bin/sh
# Builds the tutor and runs every test once, headless, through CTest: the
# suites and checks, then, one at a time, the window checks under private
# Xvfb servers (label fenetre, tests/window/; BOULIER_SANS_FENETRE=1 leaves
# them out) and the browser page test (label page, web/test.sh;
# BOULIER_SANS_NAVIGATEUR=1 leaves it out).
set -e
cd "$(dirname "$0")"
scripts/dependances.sh
scripts/construire.sh
sans=""
[ -z "$BOULIER_SANS_FENETRE" ] || sans="fenetre"
[ -z "$BOULIER_SANS_NAVIGATEUR" ] || sans="${sans:+$sans|}page"
cd build
if [ -n "$sans" ]; then
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)" -LE "^($sans)\$"
else
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)"
fi
