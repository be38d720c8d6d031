#!/bin/sh
# The teacher's code in the window, typed on a French keyboard under a
# private Xvfb server with the French layout: the learner's own pages, then
# the code asked before the class ("Prof-42": the digits with Shift, "-" the
# unshifted 6 key, as at a terminal for --hacher-code), a wrong code told,
# the class's pages with their keys, and a learner renamed there. The keys
# are real X events (xdotool); the trace says what each read of the program
# returned, --eleves what the database holds.
#
#   tests/window/essai_fenetre_enseignant.sh [BUILD_DIR]
# Needs: xvfb xdotool x11-xkb-utils python3-xlib.
set -eu
cd "$(dirname "$0")/../.."
. scripts/xvfb_prive.sh
xvfb_seance_francaise "${1:-build}"

# Ana and Zoé, an exercise each; the school's settings hold the code's hash.
BASE=$TMP/resultats.sqlite
for nom in Ana Zoé; do
  printf '%s\n' "<Esc> 4 1 a <Enter> a a <Enter> <Esc> <Esc> <Esc>" >"$TMP/cles"
  "$BOULIER" --headless --speed=0 --base="$BASE" --eleve="$nom" --keys="$TMP/cles" >/dev/null
done
printf 'Prof-42\n' | "$BOULIER" --hacher-code >"$TMP/boulier.conf"

. scripts/codes_lus.sh
ECHECS=0
TRACE=$TMP/trace
codes_lus_nouvelle_seance
SDL_AUDIODRIVER=dummy "$BOULIER" --mute --speed=0 --reglages="$TMP/boulier.conf" --base="$BASE" --eleve=Ana \
  --trace="$TRACE" 2>"$TMP/err" &
PID=$!
fen=$(xvfb_fenetre "$PID")
[ -n "$fen" ] || { echo "ÉCHEC : pas de fenêtre"; cat "$TMP/err"; exit 1; }
xdotool windowfocus --sync "$fen"

vu() { grep '"ev":"text"' "$TRACE" | grep -qF "\"s\":\"$1\""; }
verifie() {
  if vu "$2"; then echo "ok    $1"; else echo "ÉCHEC $1 : « $2 » n'est pas montré"; ECHECS=$((ECHECS + 1)); fi
}

touches Escape
etape "Échap passe le titre" 27
touches 6 space space space
etape "6 ouvre les résultats, les pages d'Ana se suivent" 54 32 32 32
verifie "le code est demandé avant la classe" "CODE DE L'ENSEIGNANT"
touches P r o f minus 4 1 Return
etape "un code faux tapé, Entrée" 80 114 111 102 45 52 49 13
verifie "un code faux est dit" "Ce n'est pas le code. Essayez encore."
touches P r o f minus 4 2 Return
etape "le bon code, avec - de la touche 6 et les chiffres en majuscule" 80 114 111 102 45 52 50 13
verifie "les pages de la classe offrent leurs touches" "menu : ESC   effacer : e   renommer : r   liste : l"
touches r A n n a Return Escape Escape
etape "r, le nouveau nom d'Ana, Entrée, puis Échap deux fois" 114 65 110 110 97 13 27 27
fin_du_programme "$TMP/err"

if [ "$("$BOULIER" --eleves --base="$BASE" | tr '\n' ' ')" = "Anna Zoé " ]; then
  echo "ok    Ana est devenue Anna, ses résultats gardés"
else
  echo "ÉCHEC la base tient : $("$BOULIER" --eleves --base="$BASE" | tr '\n' ' ')"
  ECHECS=$((ECHECS + 1))
fi
[ "$ECHECS" -eq 0 ] && echo "enseignant : tout va bien" || echo "enseignant : $ECHECS échec(s)"
[ "$ECHECS" -eq 0 ]
