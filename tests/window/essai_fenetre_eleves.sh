#!/bin/sh
# "QUI ETES-VOUS ?" on a French keyboard, in the window under a private Xvfb
# server with the French layout: "+" and "-" (the unshifted 6 key) turn the
# pages of the learners and choose no one; new names typed with the top
# row's é è ç - ' and the dead key's ï ("Zoé-Anaïs", "Léa") are stored as
# typed; the main menu then names the learner recorded for. The keys are real X events (xdotool); the trace says what
# each read of the program returned, --eleves what the database holds.
#
#   tests/window/essai_fenetre_eleves.sh [BUILD_DIR]
# Needs: xvfb xdotool x11-xkb-utils python3-xlib. The display is a free one
# (see scripts/xvfb_prive.sh; BOULIER_ECRANS=N-M to choose).
set -eu
cd "$(dirname "$0")/../.."
. scripts/xvfb_prive.sh
xvfb_seance_francaise "${1:-build}"

# Ten learners: two pages of the list.
BASE=$TMP/resultats.sqlite
for nom in Ana Bruno Chloé Dora Emma Félix Gaël Hugo Inès Jade; do
  "$BOULIER" --headless --base="$BASE" --eleve="$nom" --keys=/dev/null
done

. scripts/codes_lus.sh

# seance N: a run of the program on the learners' database, its trace in
# $TMP/traceN, its window focused, its title skipped with Esc.
seance() {
  TRACE=$TMP/trace$1
  codes_lus_nouvelle_seance
  SDL_AUDIODRIVER=dummy "$BOULIER" --mute --speed=0 --base="$BASE" --trace="$TRACE" 2>"$TMP/err" &
  PID=$!
  fen=$(xvfb_fenetre "$PID")
  [ -n "$fen" ] || { echo "ÉCHEC : pas de fenêtre"; cat "$TMP/err"; exit 1; }
  xdotool windowfocus --sync "$fen"
  touches Escape
  etape "Échap passe le titre, la liste des élèves attend" 27
}

# nomme NAME: the main menu names NAME in its corner, in yellow, while its
# work is recorded; then Esc ends the run.
nomme() {
  if grep '"ev":"text"' "$TRACE" | grep -F '"s":"MENU PRINCIPAL"' -A1 | tail -1 |
     grep -F '"color":14' | grep -qF "\"s\":\"$1\""; then
    echo "ok    le menu principal nomme l'élève enregistré, $1"
  else
    echo "ÉCHEC le menu principal ne nomme pas $1 :"
    grep '"ev":"text"' "$TRACE" | grep -F '"s":"MENU PRINCIPAL"' -A1 | tail -1 | sed 's/^/      /'
    ECHECS=$((ECHECS + 1))
  fi
  touches Escape
  fin_du_programme "$TMP/err"
}

# "-" is the unshifted 6 key: on the first page it turns no page and must not
# choose the sixth learner (Félix); after "+" it turns back to the first
# page, where "&" (the 1 key) chooses Ana, not Jade of the second page.
seance 1
touches minus
etape "- (la touche 6) sur la première page ne choisit personne" 54
touches plus minus ampersand
etape "+ puis - tournent les pages, & choisit le premier nom" 43 54 49
nomme Ana

# A new name typed on the top row of a French keyboard: é è ç à - ' are
# kept as typed, and ï composed with the dead key ¨ (Shift and the key
# right of P). The codes are the characters in the program's code page.
# nouveau_nom N NAME KEYSYMS CODES
nouveau_nom() {
  seance "$1"
  touches agrave
  etape "à (la touche 0) commence un nouveau nom" 48
  # shellcheck disable=SC2086 # the key names and codes are words
  touches $3 Return
  # shellcheck disable=SC2086
  etape "« $2 » tapé sur la rangée des chiffres" $4 13
  nomme "$2"
}
nouveau_nom 2 "Zoé-Anaïs" "Z o eacute minus A n a dead_diaeresis i s" "90 111 130 45 65 110 97 139 115"
nouveau_nom 3 "Léa" "L eacute a" "76 130 97"
NOM="François-Léa d'Aè"
nouveau_nom 4 "$NOM" "F r a n ccedilla o i s minus L eacute a space d apostrophe A egrave" \
  "70 114 97 110 135 111 105 115 45 76 130 97 32 100 39 65 138"

tous_inscrits() {
  for nom in "$@"; do "$BOULIER" --eleves --base="$BASE" | grep -qxF "$nom" || return 1; done
}
if tous_inscrits "Zoé-Anaïs" "Léa" "$NOM" &&
   [ "$("$BOULIER" --eleves --base="$BASE" | wc -l)" -eq 13 ]; then
  echo "ok    la base tient les noms tels qu'ils ont été tapés"
else
  echo "ÉCHEC la base tient :"
  "$BOULIER" --eleves --base="$BASE" | sed 's/^/      /'
  ECHECS=$((ECHECS + 1))
fi
[ "$ECHECS" -eq 0 ] && echo "élèves : tout va bien" || echo "élèves : $ECHECS échec(s)"
[ "$ECHECS" -eq 0 ]
