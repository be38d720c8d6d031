#!/bin/sh
# The window as the desktop sees it, whatever the user's locale: its title in
# UTF-8 (_NET_WM_NAME, what task bars and window lists show), and its class,
# which the desktop entry names (StartupWMClass) so that docks show the
# window under the tutor's icon. One case a locale: the C locale, a UTF-8
# one, and a locale this machine does not have.
#
#   tests/window/essai_fenetre_bureau.sh [BUILD_DIR]   (build by default)
# Needs: xvfb xdotool python3-xlib.
set -eu
cd "$(dirname "$0")/../.."
. scripts/xvfb_prive.sh
xvfb_construits "${1:-build}" boulier
xvfb_python_xlib
xvfb_seance
export SDL_AUDIODRIVER=dummy

TITRE="LE CALCULIN — boulier chinois"
CLASSE=$(sed -n 's/^StartupWMClass=//p' packaging/boulier.desktop.in)
[ -n "$CLASSE" ] || { echo "ÉCHEC : l'entrée du bureau ne nomme pas la classe de la fenêtre"; exit 1; }

# proprietes WINDOW: its UTF-8 title, then its class, one a line.
proprietes() {
  "$PYTHON" - "$1" <<'EOF'
import sys
from Xlib import X, display
d = display.Display()
w = d.create_resource_object("window", int(sys.argv[1]))
nom = w.get_full_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"))
print(nom.value.decode("utf-8", "replace") if nom else "(aucun _NET_WM_NAME)")
classe = w.get_wm_class()
print(classe[1] if classe else "(aucune classe)")
EOF
}

echecs=0
for locale in C C.UTF-8 fr_FR.UTF-8; do
  LC_ALL=$locale LANG=$locale "$BOULIER" --mute 2>"$TMP/err" &
  PID=$!
  fen=$(xvfb_fenetre "$PID")
  if [ -z "$fen" ]; then
    echo "ÉCHEC ($locale) : pas de fenêtre"; cat "$TMP/err"; echecs=$((echecs + 1))
  else
    proprietes "$fen" >"$TMP/vu"
    titre=$(sed -n 1p "$TMP/vu") classe=$(sed -n 2p "$TMP/vu")
    if [ "$titre" = "$TITRE" ] && [ "$classe" = "$CLASSE" ]; then
      echo "ok    $locale : « $titre », classe $classe"
    else
      echo "ÉCHEC ($locale) : titre « $titre », classe « $classe » ; attendus « $TITRE », « $CLASSE »"
      echecs=$((echecs + 1))
    fi
  fi
  kill "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
  PID=
done
[ "$echecs" = 0 ]
