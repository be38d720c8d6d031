#!/bin/sh
# Installs, from Debian's packages, what the build and the tests need and the
# machine lacks. Asks for root (sudo) only when something is missing.
set -e
PAQUETS="cmake g++ make pkg-config libsdl2-dev hershey-fonts-data libpng-dev libgtest-dev libbenchmark-dev libespeak-ng-dev espeak-ng-data"
# The learners' records, and the tests that read them back.
PAQUETS="$PAQUETS libsqlite3-dev libicu-dev libssl-dev nlohmann-json3-dev python3"
# The school's server: libpq for the tutor, and a real PostgreSQL 15 for its tests
# (with psql), openssl for the certificate the TLS test makes.
PAQUETS="$PAQUETS libpq-dev postgresql postgresql-client openssl"
# The window checks (tests/window/essai_fenetre_*.sh).
PAQUETS="$PAQUETS xvfb xdotool libx11-dev x11-xkb-utils python3-xlib imagemagick"
# The page's precompressed files (web/build.sh).
PAQUETS="$PAQUETS brotli"
# The checks of what an installation holds (desktop entry, metainfo, manual pages).
PAQUETS="$PAQUETS desktop-file-utils appstream man-db $*"
manque=""
for p in $PAQUETS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manque="$manque $p"
done
[ -z "$manque" ] && exit 0
echo "Installation de :$manque" >&2
if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $manque >/dev/null
