#!/bin/sh
# Builds the tutor if needed and starts it; the arguments go to the program.
set -e
cd "$(dirname "$0")"
scripts/dependances.sh
scripts/construire.sh
exec ./build/boulier "$@"
