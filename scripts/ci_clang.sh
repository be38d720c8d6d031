#!/bin/sh
# Builds the tutor and its test suite with Clang into build-clang/ (or the
# folder given in BUILD_DIR) and runs the suite there: the code must stay
# valid C++17 for both compilers, not only for GCC. Unoptimised, to keep CI
# short; the window checks and the page are left to ./test.sh.
set -e
cd "$(dirname "$0")/.."
scripts/dependances.sh clang
BUILD_DIR=${BUILD_DIR:-build-clang}
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE= >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" >/dev/null
cd "$BUILD_DIR"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)" -LE ecran
