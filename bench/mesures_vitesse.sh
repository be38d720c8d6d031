#!/bin/sh
# Two builds side by side in one run, for the measurements' table (the third
# step of speed): each figure of the one, then the same of the other.
#
#   bench/mesures_vitesse.sh AVANT APRES
#
# AVANT and APRES are source trees, each built in its build/ (the program
# and, for the window, boulier_sdl_minimal of APRES) and with its page in
# web/dist/ (web/build.sh). Prints, for each: the page's first lit frame
# (median of 7 cold loads, the two pages served side by side) and the weight
# of its code; the wake-ups at rest; the SDL libraries a headless run loads,
# the whole course's time and instructions; then the window's figures
# against the bare SDL2 program. A measurement, not a test: about 6 minutes.
set -eu
ICI=$(cd "$(dirname "$0")" && pwd)
AVANT=$(cd "${1:?l'arbre d'avant}" && pwd)
APRES=$(cd "${2:?l'arbre d'après}" && pwd)

echo "== la page"
node "$ICI/mesures_page_froide.mjs" "$AVANT/web/dist" "$APRES/web/dist"

echo "== au repos, à une attente de touche"
for arbre in "$AVANT" "$APRES"; do
  echo "$arbre :"
  sh "$ICI/mesures_repos.sh" "$arbre/build/boulier"
done

echo "== sans fenêtre"
for arbre in "$AVANT" "$APRES"; do
  sdl=$(printf '<Esc> <Esc> 4 1 <Enter> <Esc> <Esc> <Esc>\n' |
    LD_DEBUG=files "$arbre/build/boulier" --headless --keys=- 2>&1 >/dev/null |
    grep -c 'file=[^ ]*SDL[^ ]* .*generating link map' || true)
  echo "$arbre : $sdl bibliothèque(s) SDL chargée(s)"
  sh "$ICI/mesures_parcours.sh" "$arbre/build/boulier" | grep -v touches
done

echo "== la fenêtre (contre le programme SDL2 minimal)"
for arbre in "$AVANT" "$APRES"; do
  echo "$arbre :"
  /usr/bin/python3 "$ICI/mesures_fenetre.py" "$arbre/build/boulier" "$APRES/build/boulier_sdl_minimal"
done
