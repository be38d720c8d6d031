#!/bin/sh
# The learners' records of a run in a window, stopped in the middle of its
# second exercise: by the window manager's close request, by Ctrl+C
# (SIGINT), by SIGTERM, or killed (SIGKILL). Each case runs under its own
# Xvfb server with no --base, so the records go to the user's own file,
# $XDG_DATA_HOME/boulier/resultats.sqlite, made with its private folder.
# After the stop the file must pass SQLite's integrity check and hold the
# first exercise whole, and nothing of the second; the three ways of asking
# the program to stop end it with status 0.
#
#   tests/window/essai_fenetre_resultats.sh [BUILD_DIR]   (build by default)
# Needs: xvfb xdotool, libx11-dev for the close request, python3.
set -eu
cd "$(dirname "$0")/../.."
. scripts/xvfb_prive.sh
xvfb_construits "${1:-build}" boulier
BOULIER=$(cd "$(dirname "$BOULIER")" && pwd)/boulier  # absolute, the build folder given either way
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export SDL_AUDIODRIVER=dummy
# The kill leaves no time for the leak scan; the other ends are checked.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

# The close request, as a window manager sends it.
cat >"$TMP/fermer.c" <<'EOF'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char **argv) {
  Display *d = XOpenDisplay(NULL);
  if (!d || argc < 2) return 2;
  XEvent e = {0};
  e.xclient.type = ClientMessage;
  e.xclient.window = (Window)strtoul(argv[1], NULL, 0);
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
  XCloseDisplay(d);
  return 0;
}
EOF
cc -O1 -o "$TMP/fermer" "$TMP/fermer.c" -lX11

# Past the title (Esc, typed while it plays), the first addition exercise with each step wrong and its
# solution shown, then into the second exercise's first step.
printf '%s\n' "@200 <Esc> 4 1 a <Enter> a a <Enter> a a a <Space>" >"$TMP/cles"
TOUCHES=12

lues() { grep -c '"ev":"key"' "$1" 2>/dev/null || true; }

# essai HOW: one run, stopped by HOW (close, int, term or kill).
essai() {
  comment=$1 donnees=$TMP/donnees-$1 trace=$TMP/trace-$1
  XDG_DATA_HOME=$donnees env --default-signal=INT "$BOULIER" --speed=0 --mute --eleve=Ana \
    --keys="$TMP/cles" --trace="$trace" 2>"$TMP/err-$comment" &
  pid=$!
  depart=$(ms)
  fen=$(xvfb_fenetre "$pid")
  while [ "$(lues "$trace")" -lt "$TOUCHES" ] || ! tail -1 "$trace" | grep -q '"ev":"wait"'; do
    [ $(( $(ms) - depart )) -gt 60000 ] && break
    sleep 0.05
  done
  fen=$(xvfb_fenetre "$pid" 0)
  case $comment in
    close) [ -n "$fen" ] && "$TMP/fermer" "$fen" ;;
    int) kill -INT "$pid" ;;
    term) kill -TERM "$pid" ;;
    kill) kill -KILL "$pid" ;;
  esac
  t0=$(ms)
  while kill -0 "$pid" 2>/dev/null && [ $(( $(ms) - t0 )) -lt 5000 ]; do sleep 0.02; done
  kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
  statut=0
  wait "$pid" || statut=$?
  attendu=0
  [ "$comment" = kill ] && attendu=137
  base=$donnees/boulier/resultats.sqlite
  bilan=$("$PYTHON" - "$base" <<'EOF' 2>&1
import os, stat, sqlite3, sys
base = sys.argv[1]
if not os.path.exists(base):
    sys.exit("pas de base " + base)
if stat.S_IMODE(os.stat(os.path.dirname(base)).st_mode) != 0o700:
    sys.exit("dossier de la base pas privé")
db = sqlite3.connect("file:%s?mode=ro" % base, uri=True)
if db.execute("PRAGMA integrity_check").fetchall() != [("ok",)]:
    sys.exit("base endommagée")
faits = db.execute("SELECT count(*), min(bravo) FROM activites WHERE genre = 'exercice'").fetchone()
etapes = db.execute("SELECT count(*) FROM etapes").fetchone()[0]
if faits != (1, 0) or etapes != 2:
    sys.exit("exercices %r, étapes %d : le premier exercice, entier, attendu seul" % (faits, etapes))
EOF
  ) || true
  if [ "$statut" -eq "$attendu" ] && [ -z "$bilan" ] && [ -n "$fen" ]; then
    echo "ok    $comment : statut $statut, le premier exercice gardé entier"
  else
    echo "ÉCHEC $comment : statut $statut (attendu $attendu), fenêtre '$fen' ; $bilan"
    cat "$TMP/err-$comment"
  fi
}

for comment in close int term kill; do
  xvfb_isole "$TMP/ecran-$comment" "$TMP/r-$comment" essai "$comment"
done
wait
cat "$TMP"/r-*
ECHECS=$(cat "$TMP"/r-* | grep -c '^ÉCHEC' || true)
[ "$ECHECS" -eq 0 ] && echo "résultats en fenêtre : tout va bien" || echo "résultats en fenêtre : $ECHECS échec(s)"
[ "$ECHECS" -eq 0 ]
