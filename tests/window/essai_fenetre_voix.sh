#!/bin/sh
# The voice in the window, under a private Xvfb server, the sound written to
# a file by SDL's disk audio driver: without --voice the program loads no
# speech library and starts no thread; with --voice the main menu, reached by
# Esc during the title, is heard in the sound, and the farewell, read after
# its animation, is let to finish before the program ends with status 0. In
# an exercise, a bead moved cuts the instruction short, and the program then
# rests: a second later the audio device is closed and SDL's audio thread,
# which would feed a paused device silence, is gone (the CPU it then uses is
# printed). In English the window's title and the menu's speech are English.
# It prints what it measured: the resident memory with and without speech,
# and the delay from the menu's wait to the first sample of its speech.
#
#   tests/window/essai_fenetre_voix.sh [BUILD_DIR]
# Needs: xvfb xdotool, libespeak-ng1 and espeak-ng-data.
set -eu
cd "$(dirname "$0")/../.."

. scripts/xvfb_prive.sh
xvfb_construits "${1:-build}" boulier
TMP=$(mktemp -d)
[ -n "${GARDER:-}" ] && echo "$TMP"
PID=
nettoyer() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null || true
  xvfb_arreter
  [ -n "${GARDER:-}" ] || rm -rf "$TMP"
}
trap nettoyer EXIT
xvfb_demarrer "$TMP"
echecs=0
echouer() { echo "ÉCHEC : $*"; echecs=$((echecs + 1)); }

# lancer NAME ARGS…: the program with its trace in $TMP/NAME.trace and its
# sound in $TMP/NAME.raw (44100 Hz, signed 16 bits, mono); Esc once its
# window is shown skips the title.
lancer() {
  _nom=$1
  shift
  TRACE=$TMP/$_nom.trace SON=$TMP/$_nom.raw
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$SON "$BOULIER" --mute --speed=0 --trace="$TRACE" "$@" \
    2>"$TMP/$_nom.err" &
  PID=$!
  FENETRE=$(xvfb_fenetre "$PID")
  [ -n "$FENETRE" ] || { echouer "$_nom : pas de fenêtre"; cat "$TMP/$_nom.err"; return 1; }
  xdotool windowfocus --sync "$FENETRE"
  xdotool key Escape
}

# Waits (10 s at most) until the trace holds n events of the kind given.
attendre() {
  for _ in $(seq 200); do
    [ "$(grep -c "\"ev\":\"$1\"" "$TRACE" 2>/dev/null || true)" -ge "$2" ] && return 0
    kill -0 "$PID" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

memoire() { awk '/^VmRSS:/ { print $2 }' "/proc/$PID/status"; }
fils() { ls "/proc/$PID/task" | wc -l; }
espeak_charge() { grep -q libespeak-ng "/proc/$PID/maps"; }

# ---- Without --voice: no library, no thread of speech
lancer muet
attendre wait 1 || echouer "muet : le menu n'attend pas de touche"
if espeak_charge; then echouer "sans --voice, libespeak-ng est chargée"; fi
grep -q '"ev":"say"' "$TRACE" && echouer "sans --voice, la trace a des « say »"
memoire_muet=$(memoire) fils_muet=$(fils)
kill "$PID"; wait "$PID" || true; PID=

# ---- With --voice: the menu is heard, the farewell finishes
lancer voix --voice
attendre say 1 || echouer "avec --voice, le menu n'est pas dit"
espeak_charge || echouer "avec --voice, libespeak-ng n'est pas chargée"
sleep 2  # two seconds of the menu's speech in the sound file
memoire_voix=$(memoire) fils_voix=$(fils)
cp "$SON" "$TMP/menu.raw"  # the next word opens the device again, and the file anew
# The sound starts when the device opens, at the menu's first word (--mute:
# no tone opened it before); speech is where its level first rises.
mesure=$(python3 - "$TMP/menu.raw" <<'PY'
import array, math, sys
a = array.array("h", open(sys.argv[1], "rb").read())
n = 441  # 10 ms
blocs = [math.sqrt(sum(x * x for x in a[i:i + n]) / n) for i in range(0, len(a) - n, n)]
parlant = [i for i, b in enumerate(blocs) if b > 300]
premier = next((i for i, x in enumerate(a) if abs(x) > 100), -1)
print(len(parlant) * 10, round(premier / 44.1) if premier >= 0 else -1)
PY
)
parole_ms=${mesure% *} delai_ms=${mesure#* }
[ "$parole_ms" -ge 500 ] || echouer "avec --voice, $parole_ms ms de parole dans les 2 s du menu"
xdotool key Escape  # the main menu's Esc: the farewell
statut=0
for _ in $(seq 400); do kill -0 "$PID" 2>/dev/null || break; sleep 0.05; done
wait "$PID" || statut=$?
PID=
[ "$statut" = 0 ] || { echouer "avec --voice, fin du programme : statut $statut"; cat "$TMP/voix.err"; }
[ "$(grep -c '"ev":"say"' "$TRACE")" -ge 2 ] || echouer "avec --voice, l'adieu n'est pas dit"

# ---- A bead moved during the first exercise's instruction: then rest
lancer repos --voice
attendre wait 1 && xdotool key 4 && attendre wait 2 && xdotool key 1 && attendre wait 3 &&
  xdotool key Return && attendre wait 4 || echouer "repos : pas d'exercice"
attendre say 4 || echouer "repos : la consigne n'est pas dite"
sleep 0.5
xdotool key Up  # a bead moves; nothing new to say
attendre wait 5 || echouer "repos : la perle n'a pas bougé"
sleep 1.5
audio_repos=$(cat /proc/"$PID"/task/*/comm | grep -c SDLAudio || true)
[ "$audio_repos" = 0 ] || echouer "repos : le fil audio de SDL est encore là"
tops() { awk '{ print $14 + $15 }' "/proc/$PID/stat"; }
avant=$(tops)
sleep 2
repos=$(( $(tops) - avant ))
kill -TERM "$PID"
statut=0
wait "$PID" || statut=$?
PID=
[ "$statut" = 0 ] || { echouer "repos : fin par SIGTERM, statut $statut"; cat "$TMP/repos.err"; }

# ---- In English: the window's title and the menu said in English, heard
lancer anglais --voice --language=en
attendre say 1 || echouer "en anglais, le menu n'est pas dit"
titre=$(xdotool getwindowname "$FENETRE")
[ "$titre" = "LE CALCULIN — Chinese abacus" ] || echouer "en anglais, la fenêtre s'appelle « $titre »"
grep '"ev":"say"' "$TRACE" | head -1 | grep -q '"s":"Main menu\. 1 : Meet the abacus\.' ||
  echouer "en anglais, le menu est dit : $(grep '"ev":"say"' "$TRACE" | head -1)"
sleep 2
parole_anglaise=$(python3 - "$SON" <<'PY'
import array, math, sys
a = array.array("h", open(sys.argv[1], "rb").read())
n = 441  # 10 ms
print(10 * sum(1 for i in range(0, len(a) - n, n) if math.sqrt(sum(x * x for x in a[i:i + n]) / n) > 300))
PY
)
[ "$parole_anglaise" -ge 500 ] || echouer "en anglais, $parole_anglaise ms de parole dans les 2 s du menu"
kill "$PID"; wait "$PID" || true; PID=

echo "      mémoire résidente au menu : $((memoire_muet / 1024)) Mio sans voix, $((memoire_voix / 1024)) Mio avec ;" \
  "fils : $fils_muet sans voix, $fils_voix avec"
echo "      au repos, une seconde après la parole : $repos tops de CPU en 2 s"
echo "      délai du menu au premier échantillon de sa parole : $delai_ms ms (comptés depuis que le son s'ouvre, à ce premier mot)"
[ $echecs = 0 ] && echo "ok    voix : rien sans --voice ; avec, le menu entendu, l'adieu fini, le repos après la parole ; en anglais, le menu dit en anglais"
exit $((echecs > 0))
