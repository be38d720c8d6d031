#!/bin/sh
# Remakes the README's pictures in docs/ from headless runs of the program:
# the main menu, a lesson step, an exercise step (VGA), the title on CGA, and
# beads sliding in a worked example (an animated GIF).
#
#   scripts/images_readme.sh [BUILD_DIR]    (build/ by default, built first)
#
# Each picture is the screenshot taken at the first key wait after a given
# text is drawn (or at the end of a run whose texts are checked), so that the
# key scripts may change without the wrong screen being kept.
set -eu
RACINE=$(cd "$(dirname "$0")/.." && pwd)
cd "$RACINE"
B=${1:-build}
scripts/dependances.sh imagemagick
cmake -S . -B "$B" >/dev/null
cmake --build "$B" -j"${JOBS:-8}" --target boulier outil_film >/dev/null
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
mkdir -p docs

echec() {
  echo "images_readme: ÉCHEC : $*" >&2
  exit 1
}

# The screenshot of the first key wait after the text $2 is drawn, in the
# trace $1.
cliche_apres() {
  awk -v texte="\"s\":\"$2\"" '
    /"ev":"text"/ && index($0, texte) { vu = 1 }
    vu && /"ev":"shot"/ { sub(/.*"file":"/, ""); sub(/".*/, ""); print; exit }' "$1"
}

# The last screenshot of the trace $1.
dernier_cliche() {
  sed -n 's/.*"ev":"shot".*"file":"\([^"]*\)".*/\1/p' "$1" | tail -1
}

# run NAME ADAPTER KEYS: a headless run with its shots and trace in $T/NAME.
run() {
  printf '%s\n' "$3" >"$T/$1.touches"
  "$B/boulier" --headless --adapter="$2" --seed=1 --keys="$T/$1.touches" \
    --shots="$T/$1" --trace="$T/$1.jsonl" || echec "la course $1 a échoué (statut $?)"
}

# picture NAME TEXT FILE: the screen after TEXT in the run NAME, as docs/FILE.
picture() {
  c=$(cliche_apres "$T/$1.jsonl" "$2")
  [ -n "$c" ] && [ -f "$c" ] || echec "« $2 » n'apparaît pas dans la course $1"
  cp "$c" "docs/$3"
}

LECON='<Esc> 3 1 <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter>'
run menu vga '<Esc>'
picture menu "MENU PRINCIPAL" menu.png
run lecon vga "$LECON"
picture lecon "et on obtient le résultat !" lecon.png
# The learner has set the first number, 17, and not yet pressed Enter.
run exercice vga '<Esc> 4 1 <Enter> <Up> <Up> <Up> <Space> <Up> <Up> <Up> <Up> <Up> <Space>
  <Left> <Down> <Down> <Down> <Down> <Space>'
c=$(dernier_cliche "$T/exercice.jsonl")
grep -q '"s":"Affichez le 1er nombre :"' "$T/exercice.jsonl" && [ -f "$c" ] ||
  echec "la course exercice n'arrive pas à la première étape"
cp "$c" docs/exercice.png
run cga cga ''
picture cga "LE CALCULIN" cga.png
# The two-colour screen at 4:3, its rows repeated as the window shows them.
convert docs/cga.png -filter point -resize '640x480!' -define png:exclude-chunks=date,time \
  +set date:create +set date:modify PNG8:docs/cga.png

# ---- The animation, cropped to the abacus: from the first worked example's
# result (7 + 2), the abacus cleared, then the second example (11 + 8).
c=$(cliche_apres "$T/lecon.jsonl" "et on obtient le résultat !")
depuis=$(basename "$c" .png | sed 's/^shot-0*//')
"$B/outil_film" --film="$T/film" --depuis="$depuis" --headless --seed=1 --keys="$T/lecon.touches" >/dev/null ||
  echec "outil_film (statut $?)"
set --
while read -r image sorte ms; do
  if [ "$sorte" = attente ]; then
    set -- "$@" -delay 120 "$T/film/$image"
  else
    set -- "$@" -delay 3 "$T/film/$image"
  fi
done <"$T/film/film.txt"
[ $# -gt 6 ] || echec "le film n'a pas d'images"
convert -loop 0 "$@" -crop 640x320+0+38 +repage -layers Optimize docs/billes.gif
echo "images_readme: $(ls docs) ($(du -ck docs/*.png docs/*.gif | tail -1 | cut -f1) Kio)"
