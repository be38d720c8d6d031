#!/bin/sh
# Builds the Debian package from the sources and checks it: lintian, the
# validators on what it installs, the installed program's start. Everything
# is built inside the tree (build-paquet/ by default); nothing is cached
# elsewhere.
#
#   scripts/paquet.sh [DOSSIER]
#
# Run as root (or with sudo), it installs the package with apt-get and tries
# it. Over a version already installed (a teacher upgrading the class PCs),
# the new one replaces it and stays installed. Otherwise it is removed again,
# then tried over a stand-in for an older version, and removed again, leaving
# nothing behind. BOULIER_PAQUET_SANS_INSTALLATION=1 stops at the checks of
# the unpacked package. The tests are not run by the package
# build (they run with ./test.sh): DEB_BUILD_OPTIONS defaults to nocheck.
set -eu
RACINE=$(cd "$(dirname "$0")/.." && pwd)
cd "$RACINE"
B=$(mkdir -p "${1:-build-paquet}" && cd "${1:-build-paquet}" && pwd)
case "$B" in "$RACINE"/*) ;; *) echo "paquet: $B n'est pas dans l'arbre des sources" >&2; exit 2 ;; esac

echec() {
  echo "paquet: ÉCHEC : $*" >&2
  exit 1
}

scripts/dependances.sh debhelper dpkg-dev lintian desktop-file-utils appstream man-db

# The version is the project's, in CMakeLists.txt.
VERSION=$(scripts/version.sh) || echec "version du projet"

# ---- A clean copy of the sources: what git tracks, or would track.
SOURCE="$B/source/boulier-$VERSION"
rm -rf "$B/source" "$B/racine"
mkdir -p "$SOURCE"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf - | tar -xf - -C "$SOURCE"
else
  tar --exclude='./build*' --exclude='./web/dist' --exclude='*/node_modules' -cf - . | tar -xf - -C "$SOURCE"
fi

# ---- The build
(cd "$SOURCE" && dpkg-checkbuilddeps) || echec "dépendances de construction manquantes"
echo "paquet: construction de boulier $VERSION (journal : $B/construction.log)"
if ! (cd "$SOURCE" &&
      DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-nocheck parallel=8}" dpkg-buildpackage -us -uc -b) \
      >"$B/construction.log" 2>&1; then
  tail -40 "$B/construction.log"
  echec "dpkg-buildpackage"
fi
DEB=$(ls "$B"/source/boulier_"$VERSION"_*.deb)
CHANGES=$(ls "$B"/source/boulier_"$VERSION"_*.changes)
echo "paquet: $(basename "$DEB"), $(du -k "$DEB" | cut -f1) Kio"

# ---- lintian: no error; the warnings and notes are printed.
lintian --fail-on error --display-info "$CHANGES" >"$B/lintian.log" 2>&1 || {
  cat "$B/lintian.log"
  echec "lintian signale des erreurs"
}
echo "paquet: lintian : $(grep -c '^E:' "$B/lintian.log" || true) erreur(s)," \
  "$(grep -c '^W:' "$B/lintian.log" || true) avertissement(s), $(grep -c '^I:' "$B/lintian.log" || true) note(s)"
grep -E '^[WI]:' "$B/lintian.log" | sed 's/^/  /' || true

[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || echec "le paquet n'est pas en version $VERSION"

# Width x height of a PNG, from its header.
taille_png() {
  od -An -tu1 -j16 -N8 "$1" 2>/dev/null |
    awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

# What an installation under a root (/usr below it) must hold and do.
verifier_installation() {
  racine=$1
  programme=$2
  id=$(sed -n 's/^set(BOULIER_APP_ID "\([^"]*\)".*/\1/p' packaging/CMakeLists.txt)
  [ -n "$id" ] || echec "id de l'application introuvable"
  for f in usr/bin/boulier "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
           usr/share/man/man1/boulier.1.gz usr/share/man/fr/man1/boulier.1.gz \
           usr/share/doc/boulier/NOTICE usr/share/doc/boulier/copyright usr/share/doc/boulier/examples/boulier.conf \
           usr/share/doc/boulier/guide.fr.md.gz usr/share/doc/boulier/reference.md.gz \
           "usr/share/icons/hicolor/scalable/apps/$id.svg"; do
    [ -f "$racine/$f" ] || echec "$f manque"
  done
  for t in 16 22 24 32 48 64 128 256; do
    [ "$(taille_png "$racine/usr/share/icons/hicolor/${t}x$t/apps/$id.png")" = "${t}x$t" ] ||
      echec "icône ${t}x$t manquante ou de mauvaise taille"
  done
  desktop-file-validate "$racine/usr/share/applications/$id.desktop" || echec "desktop-file-validate"
  appstreamcli validate --no-net "$racine/usr/share/metainfo/$id.metainfo.xml" >"$B/appstream.log" 2>&1 ||
    { cat "$B/appstream.log"; echec "appstreamcli validate"; }
  [ "$("$programme" --version)" = "boulier $VERSION" ] || echec "$programme --version"
  # The title sequence, headless, to its first key wait.
  "$programme" --headless --trace="$B/titre.jsonl" </dev/null || echec "$programme --headless (statut $?)"
  grep -q '"ev":"text".*LE CALCULIN' "$B/titre.jsonl" || echec "le titre n'a pas été dessiné"
  grep -q '"ev":"end"' "$B/titre.jsonl" || echec "la trace du titre n'a pas de fin"
  # The window's backend, a module of the package's own, found from the
  # program's folder when a window opens (here on SDL's screen without a
  # display, ended as a closed window ends it); a headless run opens none.
  ls "$racine"/usr/lib/*/boulier/boulier_fenetre.so >/dev/null 2>&1 || echec "le module de la fenêtre manque"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_DEBUG=files timeout -s TERM 5 "$programme" --mute \
    --base="$B/fenetre.db" </dev/null >/dev/null 2>"$B/fenetre.log" || true
  grep -q "file=$(dirname "$programme")/\.\./lib/.*boulier/boulier_fenetre\.so .*generating link map" "$B/fenetre.log" ||
    echec "$programme n'ouvre pas le module de sa fenêtre"
  # The module of names and codes (ICU, libcrypto), opened when a learner's
  # records are kept.
  ls "$racine"/usr/lib/*/boulier/boulier_noms_codes.so >/dev/null 2>&1 || echec "le module des noms manque"
  printf '<Esc> <Esc>\n' | LD_DEBUG=files "$programme" --headless --keys=- --base="$B/noms.db" --eleve=Léa \
    >/dev/null 2>"$B/noms.log" || echec "$programme --eleve=Léa (statut $?)"
  grep -q "file=$(dirname "$programme")/\.\./lib/.*boulier/boulier_noms_codes\.so .*generating link map" "$B/noms.log" ||
    echec "$programme n'ouvre pas le module des noms"
}

# ---- The unpacked package
dpkg-deb -x "$DEB" "$B/racine"
verifier_installation "$B/racine" "$B/racine/usr/bin/boulier"
echo "paquet: contenu vérifié (fichiers, icônes, validateurs, démarrage)"

# ---- Installed with apt-get, tried, removed
if [ "${BOULIER_PAQUET_SANS_INSTALLATION:-0}" = 1 ]; then
  echo "paquet: installation non essayée (BOULIER_PAQUET_SANS_INSTALLATION=1)"
  exit 0
fi
if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
APT="$SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q"
: >"$B/installation.log"

version_installee() {
  dpkg-query -W -f='${Status} ${Version}\n' boulier 2>/dev/null | sed -n 's/^install ok installed //p'
}
# The installed package's files, folders left out, one a line, sorted.
fichiers_installes() {
  dpkg -L boulier | while read -r f; do [ -d "$f" ] || printf '%s\n' "$f"; done | sort
}

# The installed package as a user meets it: its files, its start, its manual.
essayer_installe() {
  verifier_installation / /usr/bin/boulier
  man -w boulier >/dev/null || echec "man ne trouve pas la page boulier"
  man -L fr -w boulier | grep -q '/fr/' || echec "man ne trouve pas la page française"
}

# The package over the version in place: the new version answers, and the
# files of the old one that the new one no longer ships are gone.
installer_par_dessus() {
  fichiers_installes >"$B/fichiers-avant.txt"
  # --reinstall: a build of the same version goes over the one in place too.
  $APT install --reinstall --allow-downgrades "$DEB" >>"$B/installation.log" 2>&1 ||
    { cat "$B/installation.log"; echec "apt-get install par-dessus la version $(version_installee)"; }
  [ "$(version_installee)" = "$VERSION" ] || echec "après l'installation, boulier est en $(version_installee)"
  fichiers_installes >"$B/fichiers-apres.txt"
  restes=$(comm -23 "$B/fichiers-avant.txt" "$B/fichiers-apres.txt" |
           while read -r f; do [ -e "$f" ] && printf ' %s' "$f"; done || true)
  [ -z "$restes" ] || echec "l'ancienne version a laissé :$restes"
  essayer_installe
}

# Removed, the package leaves none of its files behind.
retirer_sans_reste() {
  fichiers_installes >"$B/fichiers.txt"
  $APT purge boulier >>"$B/installation.log" 2>&1 || { cat "$B/installation.log"; echec "apt-get purge"; }
  restes=$(while read -r f; do [ -e "$f" ] && printf ' %s' "$f"; done <"$B/fichiers.txt" || true)
  [ -z "$restes" ] || echec "après apt-get purge restent :$restes"
  [ ! -e /usr/share/doc/boulier ] || echec "après apt-get purge reste /usr/share/doc/boulier"
}

# A stand-in for an older version: its own program, and a file the present
# version does not ship.
paquet_ancien() {
  a=$B/ancien
  rm -rf "$a" && mkdir -p "$a/DEBIAN" "$a/usr/bin" "$a/usr/share/doc/boulier"
  printf '#!/bin/sh\necho "boulier 0.1"\n' >"$a/usr/bin/boulier"
  chmod 755 "$a/usr/bin/boulier"
  echo "version d'essai" >"$a/usr/share/doc/boulier/ANCIENNE_VERSION"
  printf '%s\n' "Package: boulier" "Version: 0.1~essai" "Architecture: all" \
    "Maintainer: essai <essai@invalid>" "Description: older version, for the upgrade test" >"$a/DEBIAN/control"
  dpkg-deb --root-owner-group --build "$a" "$B/ancien.deb" >/dev/null
}

avant=$(version_installee)
if [ -n "$avant" ]; then  # a teacher's machine: the new version replaces it and stays
  installer_par_dessus
  echo "paquet: boulier $avant remplacé par $VERSION, démarré ; il reste installé"
  exit 0
fi
retirer() { $APT purge boulier >>"$B/installation.log" 2>&1 || echo "paquet: boulier n'a pu être retiré" >&2; }
trap retirer EXIT
$APT install "$DEB" >>"$B/installation.log" 2>&1 || { cat "$B/installation.log"; echec "apt-get install"; }
essayer_installe
retirer_sans_reste
echo "paquet: installé avec apt-get, démarré, retiré sans reste"
paquet_ancien
$SUDO dpkg -i "$B/ancien.deb" >>"$B/installation.log" 2>&1 || { cat "$B/installation.log"; echec "dpkg -i ancien.deb"; }
installer_par_dessus
retirer_sans_reste
trap - EXIT
echo "paquet: installé par-dessus une version plus ancienne, démarré, retiré sans reste : tout est bon"
