#!/bin/sh
# Builds the tutor and runs every test, headless: the test suite, the window
# checks under private Xvfb servers (scripts/essai_fenetre_*.sh; set
# BOULIER_SANS_FENETRE=1 to leave them out), then the browser page test (set
# BOULIER_SANS_NAVIGATEUR=1 to leave that one out).
set -e
cd "$(dirname "$0")"
scripts/dependances.sh
scripts/construire.sh
(cd build && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)")
if [ -z "$BOULIER_SANS_FENETRE" ]; then
  scripts/verifier_fenetres.sh build
fi
if [ -z "$BOULIER_SANS_NAVIGATEUR" ]; then
  web/test.sh
fi
