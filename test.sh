#!/bin/sh
# Builds the tutor and runs every test, headless.
set -e
cd "$(dirname "$0")"
scripts/dependances.sh
scripts/construire.sh
cd build
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)"
