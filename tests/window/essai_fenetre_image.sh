#!/bin/sh
# The picture in the window, under a private Xvfb server: the default window
# is the largest 4:3 size within about 90 % of the desktop; after an
# animation presented rectangle by rectangle the window shows exactly what a
# whole redraw (an expose) shows; at that size, not a whole multiple, the
# edges are smoothed, while at --scale=2 every pixel keeps a palette colour.
#
#   tests/window/essai_fenetre_image.sh [BUILD_DIR]
# Needs: xvfb xdotool imagemagick.
set -eu
cd "$(dirname "$0")/../.."
for c in Xvfb xdotool import compare convert; do
  command -v $c >/dev/null || { echo "il faut xvfb, xdotool et imagemagick" >&2; exit 2; }
done

. scripts/xvfb_prive.sh
xvfb_construits "${1:-build}" outil_essai_fenetre
OUTIL=$BUILD_DIR/outil_essai_fenetre
xvfb_seance 1280x1024x24
export SDL_AUDIODRIVER=dummy
echecs=0
echouer() { echo "ÉCHEC : $*" >&2; echecs=$((echecs + 1)); }

# The window's picture, once two shots a moment apart agree (the program
# has presented what it drew).
cliche() {
  _n=0
  import -window "$FENETRE" "$TMP/a.png"
  while :; do
    import -window "$FENETRE" "$1"
    [ "$(compare -metric AE "$TMP/a.png" "$1" null: 2>&1 || true)" = 0 ] && return 0
    cp "$1" "$TMP/a.png"
    _n=$((_n + 1))
    [ $_n -lt 50 ] || { echouer "l'image ne se stabilise pas"; return 0; }
  done
}

lancer() {
  "$OUTIL" "$@" 2>"$TMP/codes" &
  PID=$!
  FENETRE=$(xdotool search --sync --pid "$PID" | head -1)
}

arreter() {
  kill "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
  PID=
}

couleurs() { convert "$1" -unique-colors -format '%w' info:; }

# ---- Default size, presents of changed rectangles against a whole redraw
lancer
taille=$(xdotool getwindowgeometry "$FENETRE" | sed -n 's/.*Geometry: //p')
[ "$taille" = 1152x864 ] || echouer "fenêtre par défaut $taille au lieu de 1152x864"
xdotool key --window "$FENETRE" a
cliche "$TMP/rectangles.png"
xdotool windowunmap --sync "$FENETRE"
xdotool windowmap --sync "$FENETRE"
cliche "$TMP/entiere.png"
ecart=$(compare -metric AE "$TMP/rectangles.png" "$TMP/entiere.png" null: 2>&1 || true)
[ "$ecart" = 0 ] || echouer "$ecart pixels diffèrent entre les rectangles présentés et l'image entière"
n=$(couleurs "$TMP/entiere.png")
[ "$n" -gt 16 ] || echouer "à 1,8 fois, $n couleurs : bords non adoucis"
arreter

# ---- A whole multiple stays crisp
lancer --scale=2
xdotool key --window "$FENETRE" a
cliche "$TMP/double.png"
taille=$(xdotool getwindowgeometry "$FENETRE" | sed -n 's/.*Geometry: //p')
[ "$taille" = 1280x960 ] || echouer "--scale=2 donne $taille"
n=$(couleurs "$TMP/double.png")
[ "$n" -le 16 ] || echouer "à 2 fois, $n couleurs : l'image n'est plus nette"
arreter

[ $echecs = 0 ] && echo "ok    image de la fenêtre : taille, rectangles, netteté"
exit $((echecs > 0))
