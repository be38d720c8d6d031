#!/bin/sh
# "QUI ETES-VOUS ?" on a French keyboard, in the window under a private Xvfb
# server with the French layout: "+" and "-" (the unshifted 6 key) turn the
# pages of the learners and choose no one; a new name typed with the top
# row's é è ç - ' is stored as typed; the main menu then names the learner
# recorded for. The keys are real X events (xdotool); the trace says what
# each read of the program returned, --eleves what the database holds.
#
#   tests/window/essai_fenetre_eleves.sh [BUILD_DIR]
# Needs: xvfb xdotool x11-xkb-utils python3-xlib. The display is a free one
# (see scripts/xvfb_prive.sh; BOULIER_ECRANS=N-M to choose).
set -eu
cd "$(dirname "$0")/../.."
command -v setxkbmap >/dev/null ||
  { echo "il faut setxkbmap (apt-get install x11-xkb-utils python3-xlib)" >&2; exit 2; }

. scripts/xvfb_prive.sh
xvfb_construits "${1:-build}" boulier
TMP=$(mktemp -d)
PID=
trap '[ -n "$PID" ] && kill "$PID" 2>/dev/null; xvfb_arreter; rm -rf "$TMP"' EXIT
xvfb_demarrer_francais "$TMP"

# Ten learners: two pages of the list.
BASE=$TMP/resultats.sqlite
for nom in Ana Bruno Chloé Dora Emma Félix Gaël Hugo Inès Jade; do
  "$BOULIER" --headless --base="$BASE" --eleve="$nom" --keys=/dev/null
done

TRACE=$TMP/trace
SDL_AUDIODRIVER=dummy "$BOULIER" --mute --speed=0 --base="$BASE" --trace="$TRACE" 2>"$TMP/err" &
PID=$!
fen=$(xvfb_fenetre "$PID")
[ -n "$fen" ] || { echo "ÉCHEC : pas de fenêtre"; cat "$TMP/err"; exit 1; }
xdotool windowfocus --sync "$fen"

. scripts/codes_lus.sh

NOM="François-Léa d'Aè"
touches Escape
etape "Échap passe le titre, la liste des élèves attend" 27
touches plus minus minus
etape "+ puis - (la touche 6) tournent les pages sans choisir d'élève" 43 54 54
touches agrave
etape "à (la touche 0) commence un nouveau nom" 48
touches F r a n ccedilla o i s minus L eacute a space d apostrophe A egrave Return
# What the reads of characters returned: ç é è in the program's code page.
etape "le nom tapé sur la rangée des chiffres" 70 114 97 110 135 111 105 115 45 76 130 97 32 100 39 65 138 13
if grep '"ev":"text"' "$TRACE" | grep -F "\"s\":\"MENU PRINCIPAL\"" -A3 | grep -qF "\"s\":\"$NOM\""; then
  echo "ok    le menu principal nomme l'élève enregistré"
else
  echo "ÉCHEC le menu principal ne nomme pas $NOM"
  ECHECS=$((ECHECS + 1))
fi
touches Escape
fin_du_programme "$TMP/err"

if "$BOULIER" --eleves --base="$BASE" | grep -qxF "$NOM" &&
   [ "$("$BOULIER" --eleves --base="$BASE" | wc -l)" -eq 11 ]; then
  echo "ok    la base tient le nom tel qu'il a été tapé"
else
  echo "ÉCHEC la base tient :"
  "$BOULIER" --eleves --base="$BASE" | sed 's/^/      /'
  ECHECS=$((ECHECS + 1))
fi
[ "$ECHECS" -eq 0 ] && echo "élèves : tout va bien" || echo "élèves : $ECHECS échec(s)"
[ "$ECHECS" -eq 0 ]
