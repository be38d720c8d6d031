#!/bin/sh
# The digit keys on a French keyboard, in the window under a private Xvfb
# server with the French layout: the unshifted top row (& é " ' ( - è _ ç à)
# gives its digits to the menus, the cursor and the number entries, and the
# character typed to the free-use operator ("-" on the 6 key, and "x", the
# sign the screen writes for times, which multiplies); AltGr+à types "@";
# the keypad gives navigation keys with Num Lock off and digits with it on;
# Esc skips the title sequence. The keys are real X events (xdotool, and
# XTest through python3-xlib for the keypad); the trace says what each read
# of the program returned.
#
#   tests/window/essai_fenetre_clavier.sh [BUILD_DIR]
# Needs: xvfb xdotool x11-xkb-utils python3-xlib. The display is a free one
# (see scripts/xvfb_prive.sh; BOULIER_ECRANS=N-M to choose).
set -eu
cd "$(dirname "$0")/../.."
for outil in Xvfb xdotool setxkbmap; do
  command -v "$outil" >/dev/null ||
    { echo "il faut $outil (apt-get install xvfb xdotool x11-xkb-utils python3-xlib)" >&2; exit 2; }
done

. scripts/xvfb_prive.sh
xvfb_construits "${1:-build}" boulier
xvfb_python_xlib
TMP=$(mktemp -d)
PID=
nettoyer() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null || true
  xvfb_arreter
  rm -rf "$TMP"
}
trap nettoyer EXIT

xvfb_demarrer_francais "$TMP"

# ---- The program, waiting for real keys
TRACE=$TMP/trace
SDL_AUDIODRIVER=dummy "$BOULIER" --mute --speed=0 --trace="$TRACE" 2>"$TMP/err" &
PID=$!
fen=$(xvfb_fenetre_reelle "$PID")
[ -n "$fen" ] || { echo "ÉCHEC : pas de fenêtre"; cat "$TMP/err"; exit 1; }
xdotool windowfocus --sync "$fen"

. scripts/codes_lus.sh

# Keypad keys by X keycode through XTest, as a keyboard sends them.
pave() {
  "$PYTHON" - "$@" <<'EOF'
import sys
from Xlib import X, XK, display
from Xlib.ext import xtest
d = display.Display()
for nom in sys.argv[1:]:
    code = d.keysym_to_keycode(XK.string_to_keysym(nom))
    xtest.fake_input(d, X.KeyPress, code)
    xtest.fake_input(d, X.KeyRelease, code)
    d.sync()
EOF
}

touches Escape
etape "Échap pendant le titre mène au menu" 27
touches quotedbl
etape "la touche 3 (\") ouvre les cours" 51
touches Escape
etape "Échap revient au menu" 27
pave KP_Next
etape "pavé 3 sans Verr.Num : PgDn, les cours" 0 81
touches Escape
pave Num_Lock KP_3 Num_Lock
etape "pavé 3 avec Verr.Num : le chiffre 3" 27 51
touches Escape
etape "retour au menu" 27
touches parenleft
etape "la touche 5 (() ouvre l'utilisation libre" 53
touches n o Return
etape "questions (o/n) et page d'explication" 110 111 13
touches ampersand eacute at BackSpace Return
etape "nombre : & é donnent 1 2, AltGr+à donne @" 49 50 64 8 13
touches minus Return
etape "opérateur : la touche 6 donne le signe moins" 45 13
touches quotedbl Return
etape "deuxième nombre : \" donne 3" 51 13
touches underscore eacute apostrophe minus Return
etape "curseur : _ é ' - donnent 8 2 4 6" 56 50 52 54 13
touches Return Escape
etape "fin du calcul" 13 27
if grep -q '"ev":"text".*"s":"12@"' "$TRACE" && grep -q '"ev":"text".*"s":"-"' "$TRACE"; then
  echo "ok    l'écran montre 12@ puis le signe moins"
else
  echo "ÉCHEC l'écho de la saisie ou le signe manque"
  ECHECS=$((ECHECS + 1))
fi
# Back in free use: "x", the sign the screen writes for times, multiplies.
# The abacus is left empty, so the solution is written out: 36, not 15.
touches parenleft
etape "la touche 5 : de nouveau l'utilisation libre" 53
touches n o Return
etape "questions (o/n) et page d'explication" 110 111 13
touches ampersand eacute Return x Return quotedbl Return Return
etape "12 x 3, le boulier laissé vide" 49 50 13 120 13 51 13 13
if grep '"ev":"text"' "$TRACE" | grep -F '"s":"Voici la solution !"' -A1 | tail -1 | grep -qF '"s":"36"'; then
  echo "ok    x multiplie : la solution de 12 x 3 est 36"
else
  echo "ÉCHEC la solution de 12 x 3 n'est pas 36 :"
  grep '"ev":"text"' "$TRACE" | grep -F '"s":"Voici la solution !"' -A1 | tail -1 | sed 's/^/      /'
  ECHECS=$((ECHECS + 1))
fi
touches Return Escape
etape "la solution lue, retour au menu" 13 27
touches Escape
fin_du_programme "$TMP/err"
[ "$ECHECS" -eq 0 ] && echo "clavier : tout va bien" || echo "clavier : $ECHECS échec(s)"
[ "$ECHECS" -eq 0 ]
