#!/bin/sh
# --scale=N on a laptop's 1366×768 screen, under a private Xvfb server of
# that size: a window never opens larger than the desktop. --scale=2 would
# be 1280×960, taller than the screen: it opens at --scale=1 with a line on
# the error output; --scale=1 fits and opens as asked, silently.
#
#   tests/window/essai_fenetre_echelle.sh [BUILD_DIR]   (build by default)
# Needs: xvfb xdotool.
set -eu
cd "$(dirname "$0")/../.."
. scripts/xvfb_prive.sh
xvfb_construits "${1:-build}" boulier
xvfb_seance 1366x768x24
export SDL_AUDIODRIVER=dummy

echecs=0
# cas SCALE WIDTH HEIGHT MESSAGE: the window's size and the error output.
cas() {
  "$BOULIER" --mute --scale="$1" 2>"$TMP/err" &
  PID=$!
  fen=$(xvfb_fenetre "$PID")
  if [ -z "$fen" ]; then
    echo "ÉCHEC --scale=$1 : pas de fenêtre"; cat "$TMP/err"; echecs=$((echecs + 1))
  else
    eval "$(xdotool getwindowgeometry --shell "$fen")"
    # The message alone, or nothing at all.
    if [ "$WIDTH" = "$2" ] && [ "$HEIGHT" = "$3" ] && [ "$(cat "$TMP/err")" = "$4" ]; then
      echo "ok    --scale=$1 : ${WIDTH}×$HEIGHT${4:+, « $(cat "$TMP/err") »}"
    else
      echo "ÉCHEC --scale=$1 : ${WIDTH}×$HEIGHT, attendu $2×$3 ; erreur : $(cat "$TMP/err")"
      echecs=$((echecs + 1))
    fi
  fi
  kill "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
  PID=
}
cas 2 640 480 "boulier: --scale=2 : la fenêtre dépasserait le bureau (1366×768) ; échelle 1 à la place"
cas 1 640 480 ""
[ "$echecs" = 0 ]
