#!/bin/sh
# Closing the window, or Ctrl+C, at any moment must end the program within
# 200 ms with status 0 and no sanitizer report. Under a private Xvfb server,
# the program is brought by scripted keys into the title sequence, a lesson,
# an exercise and a free-use entry; there it gets either the window
# manager's close request (WM_DELETE_WINDOW, sent by a small Xlib client
# built here, since bare Xvfb runs no window manager) or SIGINT.
#
#   tests/window/essai_fenetre_fermeture.sh [BUILD_DIR]   (build-asan if it exists)
# Needs: xvfb xdotool, and libx11-dev for the close request. The display is
# a free one (see scripts/xvfb_prive.sh; BOULIER_ECRANS=N-M to choose).
set -eu
cd "$(dirname "$0")/../.."
if [ $# -ge 1 ]; then BUILD_DIR=$1
elif [ -x build-asan/boulier ]; then BUILD_DIR=build-asan
else BUILD_DIR=build; fi
. scripts/xvfb_prive.sh
xvfb_construits "$BUILD_DIR" boulier
TMP=$(mktemp -d)
nettoyer() { rm -rf "$TMP"; }
trap nettoyer EXIT

# ---- The close request, as a window manager sends it
cat >"$TMP/fermer.c" <<'EOF'
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char **argv) {
  Display *d = XOpenDisplay(NULL);
  if (!d || argc < 2) return 2;
  Window w = (Window)strtoul(argv[1], NULL, 0);
  XEvent e = {0};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  XCloseDisplay(d);
  return 0;
}
EOF
cc -O1 -o "$TMP/fermer" "$TMP/fermer.c" -lX11

export SDL_AUDIODRIVER=dummy
# The closing is timed: under the sanitizers, the leak scan at exit would
# count in it.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1

# How many keys a trace shows read.
lues() { grep -c '"ev":"key"' "$1" 2>/dev/null || true; }

# essai NAME SCRIPT KEYS_READ HOW: runs the program on SCRIPT; once it has
# read KEYS_READ codes and waits again (or, with KEYS_READ -N, N tenths of a
# second after start-up, in the middle of the animations), sends HOW
# (close or sigint) and checks how it ends.
essai() {
  nom=$1 script=$2 attendu=$3 comment=$4
  printf '%s\n' "$script" >"$TMP/cles-$nom-$comment"
  trace=$TMP/trace-$nom-$comment
  # A background job of a script starts with SIGINT ignored, and SDL then
  # leaves it alone: the program must get it as from a terminal's Ctrl+C.
  env --default-signal=INT "$BOULIER" --speed=1 --mute --keys="$TMP/cles-$nom-$comment" --trace="$trace" \
    2>"$TMP/err-$nom-$comment" &
  pid=$!
  depart=$(ms)
  fen=$(xvfb_fenetre "$pid")
  if [ "$attendu" -lt 0 ]; then
    sleep "$(echo "$attendu" | awk '{print -$1 / 10}')"
  else
    # All the keys read and the program waiting for the next one.
    while [ "$(lues "$trace")" -lt "$attendu" ] || ! tail -1 "$trace" | grep -q '"ev":"wait"'; do
      [ $(( $(ms) - depart )) -gt 60000 ] && break
      sleep 0.05
    done
    sleep 0.3
  fi
  # The first window SDL opens is short-lived: ask again for the one shown.
  fen=$(xvfb_fenetre "$pid" 0)
  t0=$(ms)
  # Window 0 would mean the one under the pointer: never send to it.
  if [ "$comment" = close ]; then [ -n "$fen" ] && "$TMP/fermer" "$fen"; else kill -INT "$pid" 2>/dev/null || true; fi
  statut=0
  while kill -0 "$pid" 2>/dev/null && [ $(( $(ms) - t0 )) -lt 2000 ]; do sleep 0.005; done
  duree=$(( $(ms) - t0 ))
  if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; statut=137; fi
  wait "$pid" || statut=$?
  rapport=$(grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error|erreur interne' "$TMP/err-$nom-$comment" || true)
  if [ "$statut" -eq 0 ] && [ "$duree" -le 200 ] && [ -z "$rapport" ] && [ -n "$fen" ]; then
    echo "ok    $nom ($comment) : fin en $duree ms"
  else
    echo "ÉCHEC $nom ($comment) : statut $statut, $duree ms, fenêtre '${fen}' $rapport"
    head -5 "$TMP/err-$nom-$comment"  # what the program said of it
  fi
}

# isole RESULT NAME SCRIPT KEYS_READ HOW: one case under a server of its
# own; all the cases run at once, and the whole check lasts as long as its
# longest case.
isole() { xvfb_isole "$TMP/ecran-$1" "$TMP/$1" essai "$2" "$3" "$4" "$5"; }

for comment in close sigint; do
  isole "r1-$comment" titre "" -15 "$comment"                          # the rising title
  isole "r2-$comment" compte_a_rebours "" -60 "$comment"               # the count-down
  # Esc, typed in the rising title, goes straight to the main menu.
  isole "r3-$comment" lecon "@200 <Esc> 3 1 <Space> <Space>" 5 "$comment"
  isole "r4-$comment" exercice "@200 <Esc> 4 1 <Space>" 4 "$comment"
  isole "r5-$comment" saisie "@200 <Esc> 5 n o <Space> 1 2" 7 "$comment"
done
wait
cat "$TMP"/r*
ECHECS=$(cat "$TMP"/r* | grep -c '^ÉCHEC' || true)
[ "$ECHECS" -eq 0 ] && echo "fermeture : tout va bien" || echo "fermeture : $ECHECS échec(s)"
[ "$ECHECS" -eq 0 ]
