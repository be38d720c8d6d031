#!/bin/sh
# Builds the tutor and runs every test, headless: the test suite, then the
# browser page test (set BOULIER_SANS_NAVIGATEUR=1 to leave that one out).
set -e
cd "$(dirname "$0")"
scripts/dependances.sh
scripts/construire.sh
(cd build && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)")
if [ -z "$BOULIER_SANS_NAVIGATEUR" ]; then
  web/test.sh
fi
