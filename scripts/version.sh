#!/bin/sh
# Prints the project's version, as the CMake project in CMakeLists.txt gives
# it: the one place where it is written.
set -eu
v=$(sed -n 's/^project(boulier VERSION \([0-9][0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
[ -n "$v" ] || { echo "version introuvable dans CMakeLists.txt" >&2; exit 1; }
echo "$v"
