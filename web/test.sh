#!/bin/sh
# The browser test: installs what it lacks (Debian's emscripten and chromium,
# playwright-core from the lock file), builds web/dist, serves it on
# 127.0.0.1 on a free port, drives the page, stops the server; then the
# offline test (test_hors_ligne.mjs). Each prints "web: N passed, M failed";
# the script exits non-zero on any failure.
set -e
cd "$(dirname "$0")"

manque=""
for p in emscripten hershey-fonts-data g++ python3 brotli; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manque="$manque $p"
done
if [ -z "$CHROMIUM" ] && ! command -v chromium >/dev/null && ! command -v chromium-browser >/dev/null; then
  manque="$manque chromium"
fi
command -v npm >/dev/null || manque="$manque npm"
if [ -n "$manque" ]; then
  echo "Installation de :$manque" >&2
  if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $manque >/dev/null
fi
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi

if ! ./build.sh >build.log 2>&1; then
  tail -40 build.log
  echo "web: 0 passed, 1 failed (build)"
  exit 1
fi

# Port 0: the system picks a free one, which the server prints.
journal=$(mktemp)
python3 -u -m http.server --bind 127.0.0.1 --directory dist 0 >"$journal" 2>&1 &
serveur=$!
trap 'kill $serveur 2>/dev/null; rm -f "$journal"' EXIT INT TERM
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.* port \([0-9][0-9]*\).*/\1/p' "$journal" | head -1)
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  cat "$journal"
  echo "web: 0 passed, 1 failed (server)"
  exit 1
fi
statut=0
node test_page.mjs "http://127.0.0.1:$port/" || statut=1
# A child's finger on a phone and a tablet: served by the test itself.
node test_doigt.mjs || statut=1
# The installable, offline page: served by the test itself, from a copy.
node test_hors_ligne.mjs || statut=1
exit $statut
