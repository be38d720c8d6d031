#!/bin/sh
# Writes DIST/sw.js, the page's offline worker, from web/sw.js: the list of
# DIST's files, and a stamp made of the project's version and a hash of those
# files, so that any change to any of them gives a new worker, and with it a
# new cache in the browsers that keep the page.
#
#   web/tamponner.sh DIST
set -eu
WEB=$(cd "$(dirname "$0")" && pwd)
DIST=${1:?usage : web/tamponner.sh DIST}
VERSION=$("$WEB/../scripts/version.sh")
cd "$DIST"
fichiers=$(find . -type f ! -name sw.js ! -name '*.nouveau' | sed 's|^\./||' | LC_ALL=C sort)
[ -n "$fichiers" ] || { echo "tamponner : $DIST est vide" >&2; exit 1; }
empreinte=$(for f in $fichiers; do printf '%s\n' "$f"; cat "$f"; done | sha256sum | cut -c1-12)
liste='"./"'
for f in $fichiers; do liste="$liste, \"$f\""; done
sed -e "s|@VERSION@|$VERSION-$empreinte|" -e "s|@FICHIERS@|$liste|" "$WEB/sw.js" >sw.js.nouveau
mv sw.js.nouveau sw.js
echo "sw.js : boulier-$VERSION-$empreinte"
