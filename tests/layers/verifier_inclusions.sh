#!/bin/sh
# The include check: the layers of the sources, and what each may include.
# Names each offending line and fails if there is any.
#
#   tests/layers/verifier_inclusions.sh SOURCES [FILE...]
#
# With files given, checks only those (as paths under SOURCES), to try a rule.
#
# - The layers, from the bottom up (COUCHES): a file includes only headers of
#   its own folder's layer and of the layers below it. The languages'
#   lookup (langue/) stands under everything, which may look a text up; the
#   speech (speech/) over the platform, which tells it what is drawn
#   (platform/run/textes_vus.h) and knows nothing of it.
# - The one header: the program (base/ up to the top) includes of the
#   platform platform/graphics.h alone; the program's top (shell/, web/)
#   also starts the machine with platform/run/machine.h and reads the run's
#   options, and registers its own, through platform/run/options.h.
# - The rooms: a backend's own headers (platform/backends/NAME/) are
#   included in that room alone; the keys (platform/keys/) include nothing of
#   the waits or the backends (nothing but the outputs of platform/run/), so
#   that a key goes one way, from the backend to the queue.
# - The libraries: SDL only in platform/backends/sdl/, emscripten only in
#   platform/backends/web/ and the page's own glue (web/), libpq only in
#   platform/backends/postgresql/, whose header the school's server's store
#   (records/stores/serveur/) alone includes.
# Tests, tools and benchmarks (tests/ tools/ bench/ packaging/) may include
# any layer, to test it; they too keep the libraries' rule, but for
# bench/sdl_minimal.cpp, the bare SDL2 program the window is measured
# against, no part of the tutor.
COUCHES="langue platform speech base abacus interaction records activities shell web"
LIBRES="tests tools bench packaging"
PROGRAMME="base abacus interaction records activities shell web"
SOMMET="shell web"

cd "${1:?dossier des sources}" || exit 2
shift
if [ $# -gt 0 ]; then
  fichiers=$(printf '%s\n' "$@")
else
  fichiers=$(find . \( -name 'build*' -o -name 'obj-*' -o -name .git -o -name node_modules \) -prune \
    -o -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | LC_ALL=C sort)
fi

# Each include line, as FILE:LINE:include, read by one awk that knows the rules.
for f in $fichiers; do
  grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$f" | sed "s|^|$f:|"
done | awk -v couches="$COUCHES" -v libres="$LIBRES" -v programme="$PROGRAMME" -v sommet="$SOMMET" -v q="'" '
BEGIN {
  n = split(couches, c, " "); for (i = 1; i <= n; ++i) rang[c[i]] = i
  split(libres, l, " "); for (i in l) libre[l[i]] = 1
  split(programme, p, " "); for (i in p) prog[p[i]] = 1
  split(sommet, s, " "); for (i in s) haut[s[i]] = 1
}
function dossier(chemin) { sub(/\/.*/, "", chemin); return chemin }
function faute(raison) { print fichier ":" ligne ": " raison; ++fautes }
{
  fichier = $0; sub(/:.*/, "", fichier)
  ligne = $0; sub(/^[^:]*:/, "", ligne); sub(/:.*/, "", ligne)
  texte = $0; sub(/^[^:]*:[^:]*:/, "", texte)
  cible = texte; sub(/^[^<"]*[<"]/, "", cible); sub(/[>"].*$/, "", cible)
  systeme = texte ~ /#[[:space:]]*include[[:space:]]*</
  d = dossier(fichier)
  if (!(d in rang) && !(d in libre)) {
    if (!(fichier in inconnu)) faute("dossier hors des couches (" d "/) : à placer dans tests/layers/verifier_inclusions.sh")
    inconnu[fichier] = 1
    next
  }
  # The libraries behind their rooms.
  if (systeme && cible ~ /^SDL/ && fichier !~ /^platform\/backends\/sdl\// && fichier != "bench/sdl_minimal.cpp")
    faute("SDL hors de platform/backends/sdl/ : " cible)
  if (systeme && cible ~ /^emscripten/ && fichier !~ /^(platform\/backends\/web|web)\//)
    faute("emscripten hors de platform/backends/web/ et web/ : " cible)
  if (systeme && cible ~ /^(libpq|postgres|pg_config)/ && fichier !~ /^platform\/backends\/postgresql\//)
    faute("libpq hors de platform/backends/postgresql/ : " cible)
  # The store of the school server reaches libpq through its room.
  if (cible ~ /^platform\/backends\/postgresql\// && fichier ~ /^records\/stores\/serveur\//) next
  if (systeme) next
  t = dossier(cible)
  if (!(t in rang)) next  # a header beside the file, or generated
  # The layers.
  if ((d in rang) && rang[t] > rang[d])
    faute("la couche " d "/ inclut " cible ", d" q "une couche au-dessus d" q "elle")
  # The one header.
  if ((d in prog) && t == "platform" && cible != "platform/graphics.h" &&
      !((d in haut) && (cible == "platform/run/machine.h" || cible == "platform/run/options.h")))
    faute("le programme n" q "inclut de la plateforme que platform/graphics.h : " cible)
  # The rooms.
  if (match(cible, /^platform\/backends\/[^\/]+\//) && !(d in libre)) {
    piece = substr(cible, 1, RLENGTH)
    if (index(fichier, piece) != 1) faute("en-tête d" q "un autre backend : " cible)
  }
  if (fichier ~ /^platform\/keys\// && (cible ~ /^platform\/backends\// ||
      (cible ~ /^platform\/run\// && cible != "platform/run/sortie.h")))
    faute("les touches n" q "appellent ni les attentes ni les backends : " cible)
}
END { exit fautes > 0 }
' && exit 0
echo "inclusions : des règles ne sont pas tenues (tests/layers/verifier_inclusions.sh)" >&2
exit 1
