# A private Xvfb server for the window checks, on a display nobody else uses.
# Sourced by tests/window/essai_fenetre_*.sh:
#
#   . scripts/xvfb_prive.sh
#   xvfb_demarrer "$TMP" [WIDTHxHEIGHTxDEPTH]   exports DISPLAY (and SDL_VIDEODRIVER=x11),
#                                                sets XVFB_PID
#   xvfb_arreter                                 (call it from the script's EXIT trap)
#   xvfb_seance [WIDTHxHEIGHTxDEPTH]             a server for the whole script, its files in
#                                                $TMP; at exit, stops the program $PID (if
#                                                any), the server, and removes $TMP
#   xvfb_isole DIR RESULT COMMAND ARGS…          one case under its own server, in the background
#   xvfb_fenetre PID [MS]                        the program's window, once shown
#   xvfb_fenetre_reelle PID                      its real window, past SDL's first one
#   xvfb_demarrer_francais DIR                   xvfb_demarrer on a French layout (needs
#                                                setxkbmap and python3-xlib); exits 2 if none
#   touches KEYSYM…                              real key presses, by keysym (xdotool)
#   xvfb_python_xlib                             checks that $PYTHON has python3-xlib
#   xvfb_construits DIR PROGRAM…                 BUILD_DIR=DIR, BOULIER=DIR/boulier; stops
#                                                the script (status 2) unless each PROGRAM
#                                                is built in DIR
#
# It stops the script (status 2) when xvfb or xdotool is missing.
# The server itself says which display it took (-displayfd), once it accepts
# clients: no fixed number to collide with, no polling for readiness. On a
# machine shared with other servers, BOULIER_ECRANS=180-189 keeps to those
# numbers (the first free one); otherwise the server takes the first free one.
# XVFB_OPTIONS adds options of the server's own (-xkbdir DIR).
# Under the sanitizers, leaks are looked for in the window too, except the
# X and D-Bus libraries' own (scripts/fuites_tolerees.supp); the callers'
# settings, if any, are kept.

XVFB_PID=
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "il faut xvfb et xdotool (apt-get install xvfb xdotool)" >&2; exit 2; }
# The checks that speak X themselves run $PYTHON with python3-xlib: Debian's
# Python, where another python3 comes first on PATH. xvfb_python_xlib stops
# the script (status 2) when the module is missing.
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3
xvfb_construits() {
  BUILD_DIR=$1
  shift
  BOULIER=$BUILD_DIR/boulier
  for _programme in "$@"; do
    [ -x "$BUILD_DIR/$_programme" ] ||
      { echo "pas de $BUILD_DIR/$_programme : construire d'abord" >&2; exit 2; }
  done
}
xvfb_python_xlib() {
  "$PYTHON" -c "import Xlib" 2>/dev/null || { echo "il faut python3-xlib" >&2; exit 2; }
}
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(pwd)/scripts/fuites_tolerees.supp:print_suppressions=0}"

# xvfb_essayer DIR SIZE [:N]: starts a server (on :N, or on any free display);
# succeeds once it is ready, fails if it could not start.
xvfb_essayer() {
  _fifo=$1/xvfb-ecran
  rm -f "$_fifo" && mkfifo "$_fifo"
  # shellcheck disable=SC2086 # $3 is absent or one word; the options are words.
  # ${3:-}: the checks run under set -u, and an unset $3 would end the
  # background shell before it opens the pipe, leaving the reader blocked.
  # -noreset: a server resets when its last client leaves, and refuses
  # clients meanwhile; the checks' own xdotool calls leave before the
  # program has connected, which then failed with "x11 not available".
  Xvfb ${3:-} ${XVFB_OPTIONS:-} -noreset -displayfd 3 -screen 0 "$2" -nolisten tcp 3>"$_fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  _numero=
  read -r _numero <"$_fifo" || true
  rm -f "$_fifo"
  if [ -n "$_numero" ]; then
    # The programs must open real windows there, whatever the suite set.
    DISPLAY=:$_numero SDL_VIDEODRIVER=x11
    export DISPLAY SDL_VIDEODRIVER
    return 0
  fi
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
  return 1
}

xvfb_demarrer() {
  _taille=${2:-1280x1024x24}
  if [ -n "${BOULIER_ECRANS:-}" ]; then
    _premier=${BOULIER_ECRANS%-*} _dernier=${BOULIER_ECRANS#*-}
    for _n in $(seq "$_premier" "$_dernier"); do
      xvfb_essayer "$1" "$_taille" ":$_n" && return 0
    done
    echo "aucun écran libre parmi :$_premier à :$_dernier (BOULIER_ECRANS)" >&2
    return 2
  fi
  xvfb_essayer "$1" "$_taille" && return 0
  echo "Xvfb n'a pas pu démarrer" >&2
  return 2
}

xvfb_seance() {
  TMP=$(mktemp -d)
  PID=
  trap '[ -n "$PID" ] && kill "$PID" 2>/dev/null; xvfb_arreter; rm -rf "$TMP"' EXIT
  xvfb_demarrer "$TMP" "${1:-1280x1024x24}"
}

xvfb_arreter() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}

# Milliseconds, for the checks' deadlines.
ms() { date +%s%3N; }

# xvfb_fenetre PID [MS]: the id of the program's visible window, once shown
# (waits up to MS, 10 s by default); nothing if it never shows. SDL opens a
# short-lived window first: the last one found is the real one.
xvfb_fenetre() {
  _depart=$(ms)
  while :; do
    _fen=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | tail -1 || true)
    [ -n "$_fen" ] || [ $(( $(ms) - _depart )) -ge "${2:-10000}" ] && break
    sleep 0.05
  done
  echo "$_fen"
}

# xvfb_fenetre_reelle PID: the id of the program's real window, the one
# that takes the keys: SDL's short-lived first window is gone a moment after
# it shows, and the one shown then is the real one. Nothing if none shows.
xvfb_fenetre_reelle() {
  [ -n "$(xvfb_fenetre "$1")" ] || return 0
  sleep 0.2
  xvfb_fenetre "$1"
}

# xvfb_isole DIR RESULT COMMAND ARGS…: runs COMMAND ARGS in the background
# under a server of its own (its files in DIR), output to RESULT; several
# cases then run side by side (wait for them). Under one server, the windows
# of several programs were found late or not at all.
xvfb_isole() {
  _dossier=$1 _resultat=$2
  shift 2
  (
    mkdir -p "$_dossier"
    trap xvfb_arreter EXIT
    if xvfb_demarrer "$_dossier"; then "$@"
    else echo "ÉCHEC $* : pas de serveur X"; fi
  ) >"$_resultat" 2>&1 &
}

# xvfb_demarrer_francais DIR: a server whose keyboard has the French layout:
# xdotool key ampersand then presses the unshifted 1 key (X keycode 10).
xvfb_francais() {
  "$PYTHON" -c "
from Xlib import XK, display
d = display.Display()
raise SystemExit(d.keycode_to_keysym(10, 0) != XK.XK_ampersand)" 2>/dev/null
}
xvfb_demarrer_francais() {
  xvfb_python_xlib
  xvfb_demarrer "$1" || exit 2
  setxkbmap fr
  xvfb_francais && return 0
  # Some X servers refuse every change of the keymap once started (seen with
  # Debian 12's xorg-server 21.1.7-3+deb12u13): start one with the French
  # layout as its own, from a copy of the layouts where the default one is
  # the French one.
  xvfb_arreter
  rm -rf "$1/xkb"
  cp -r /usr/share/X11/xkb "$1/xkb"
  cp "$1/xkb/symbols/fr" "$1/xkb/symbols/us"
  XVFB_OPTIONS="-xkbdir $1/xkb" xvfb_demarrer "$1" || exit 2
  xvfb_francais || { echo "pas de disposition française sous Xvfb" >&2; exit 2; }
  echo "(serveur X démarré sur la disposition française : setxkbmap y est sans effet)"
}

# xvfb_seance_francaise BUILD_DIR: what a window check on a French keyboard
# starts with: the program built, a private folder $TMP, a French server,
# and on exit the program ($PID, once started), the server and $TMP gone.
xvfb_seance_francaise() {
  command -v setxkbmap >/dev/null ||
    { echo "il faut setxkbmap (apt-get install x11-xkb-utils python3-xlib)" >&2; exit 2; }
  xvfb_construits "$1" boulier
  TMP=$(mktemp -d)
  PID=
  trap 'if [ -n "$PID" ]; then kill "$PID" 2>/dev/null || true; fi; xvfb_arreter; rm -rf "$TMP"' EXIT
  xvfb_demarrer_francais "$TMP"
}

# Keys by keysym, as the server's layout has them.
touches() { xdotool key --delay 40 "$@"; }
