#!/bin/sh
# Runs every window check (scripts/essai_fenetre_*.sh) on the program built in
# BUILD_DIR, one after the other, and fails if any of them fails. A check
# that hangs (a server that never answers) is stopped after five minutes and
# counts as a failure, so the suite always ends.
#
#   scripts/verifier_fenetres.sh BUILD_DIR
set -u
cd "$(dirname "$0")/.."
BUILD_DIR=${1:?usage : scripts/verifier_fenetres.sh DOSSIER_DE_CONSTRUCTION}
echecs=""
for essai in scripts/essai_fenetre_*.sh; do
  echo "== $essai ($BUILD_DIR)"
  timeout -k 10 300 sh "$essai" "$BUILD_DIR" || echecs="$echecs $essai"
done
if [ -n "$echecs" ]; then
  echo "fenêtre : échec de$echecs" >&2
  exit 1
fi
