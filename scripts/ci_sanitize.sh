#!/bin/sh
# Builds the tutor with Clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (or the folder given in BUILD_DIR) and runs the robustness
# tests there, then the whole suite with the window checks (a fault on the
# way out of a window shows only there); the page, built by emscripten, is
# not the sanitizers' to check. One build serves both ends: the code stays
# valid C++17 for Clang as well as for GCC (./test.sh).
# Any memory error, leak or undefined behaviour stops the run with a report.
#
#   scripts/ci_sanitize.sh [construire|essayer]   the build only, the tests
#                                                 only; both by default
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-asan}
etapes=${1:-construire essayer}
case " $etapes " in *" construire "*)
  # Clang's sanitizer runtimes are a package of their own.
  scripts/dependances.sh clang libclang-rt-dev
  # A folder configured before with another compiler keeps it, whatever CXX
  # says: it is configured again from the start.
  if [ -f "$BUILD_DIR/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$BUILD_DIR/CMakeCache.txt"; then
    rm -rf "$BUILD_DIR/CMakeCache.txt" "$BUILD_DIR/CMakeFiles"
  fi
  CXX=clang++ cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOULIER_SANITIZE=ON >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)" >/dev/null
esac
case " $etapes " in *" essayer "*) ;; *) exit 0 ;; esac
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$(pwd)/scripts/fuites_tolerees.supp:print_suppressions=0
# The soak first: it reaches every screen with tens of thousands of keys.
"$BUILD_DIR"/boulier_tests --gtest_filter='*Soak*' --gtest_brief=1
# A whole run of the program itself, start-up to farewell, leaks included.
"$BUILD_DIR"/outil_soak --script=9 --par-essai=3000 >"$BUILD_DIR"/essai-9.keys
"$BUILD_DIR"/boulier --headless --speed=0 --seed=9 --keys="$BUILD_DIR"/essai-9.keys >/dev/null
# Then every other test, the window checks among them (closing a window
# mid-animation unwinds the program).
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)" -E 'Soak' -LE '^page$'
