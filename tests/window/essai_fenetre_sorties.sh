#!/bin/sh
# An output that fails in the middle of a run in a window does not stop the
# learner: the failure is told once on stderr, the program goes on answering
# keys, and when the learner leaves (Esc at the main menu) it ends with
# status 1. Two cases, each under its own Xvfb server, side by side: the
# trace on a full disk, and screenshots on a full disk.
#
#   tests/window/essai_fenetre_sorties.sh [BUILD_DIR]   (build by default)
# Needs: xvfb xdotool.
set -eu
cd "$(dirname "$0")/../.."
. scripts/xvfb_prive.sh
xvfb_construits "${1:-build}" boulier
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
export SDL_AUDIODRIVER=dummy

# How far the run has gone: key waits seen in the trace, or screenshots made.
attentes() { grep -c '"ev":"wait"' "$1" 2>/dev/null || true; }
images() { find "$1" -name '*.png' -type f 2>/dev/null | wc -l; }

# jusqu_a N COMMAND ARG: waits (up to 30 s) until COMMAND ARG counts N.
jusqu_a() {
  _t0=$(ms)
  while [ "$($2 "$3")" -lt "$1" ]; do
    [ $(( $(ms) - _t0 )) -gt 30000 ] && return 1
    sleep 0.05
  done
}

# essai NAME WHAT_FAILS OPTIONS COUNTER ON: runs the program in a window with
# OPTIONS; COUNTER ON tells how many key waits it has reached. The learner
# skips the title (Esc), opens the lessons' menu (3), goes back (Esc) and
# leaves at the main menu (Esc).
essai() {
  nom=$1 fichier=$2 options=$3 compteur=$4 sur=$5 err=$TMP/$1.err
  # shellcheck disable=SC2086 # the options are words
  "$BOULIER" --speed=0 --mute $options 2>"$err" &
  pid=$!
  probleme=
  [ -n "$(xvfb_fenetre "$pid")" ] || probleme="pas de fenêtre"
  etape=0
  for touche in Escape 3 Escape Escape; do
    [ -n "$probleme" ] && break
    if [ "$etape" -gt 0 ]; then
      jusqu_a "$etape" "$compteur" "$sur" || { probleme="arrêté avant l'attente $etape"; break; }
    fi
    if ! kill -0 "$pid" 2>/dev/null; then probleme="sorti avant l'attente $etape"; break; fi
    # SDL's first window is short-lived: ask for the one shown now.
    xdotool windowfocus --sync "$(xvfb_fenetre "$pid" 0)" key "$touche" 2>/dev/null ||
      probleme="touche refusée"
    etape=$((etape + 1))
  done
  t0=$(ms)
  while kill -0 "$pid" 2>/dev/null && [ $(( $(ms) - t0 )) -lt 20000 ]; do sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; probleme="${probleme:-ne part pas}"; }
  statut=0
  wait "$pid" || statut=$?
  dits=$(grep -c "^boulier: écriture impossible : $fichier " "$err" || true)
  autres=$(grep -vc "^boulier: écriture impossible : $fichier " "$err" || true)
  if [ -z "$probleme" ] && [ "$statut" -eq 1 ] && [ "$dits" -eq 1 ] && [ "$autres" -eq 0 ]; then
    echo "ok    $nom : dit une fois, la séance continue, statut 1"
  else
    echo "ÉCHEC $nom : ${probleme:-fin} ; statut $statut ; $dits ligne(s) pour $fichier ; autres : $(head -3 "$err")"
  fi
}

# isole NAME ARGS…: one case under a server of its own, side by side.
isole() { xvfb_isole "$TMP/ecran-$1" "$TMP/r-$1" essai "$@"; }

# The trace on a full disk: progress shows in the screenshots.
isole journal_plein /dev/full "--trace=/dev/full --shots=$TMP/vues" images "$TMP/vues"
# Screenshots on a full disk: progress shows in the trace.
mkdir "$TMP/pleines"
for n in 1 2 3 4; do ln -s /dev/full "$TMP/pleines/shot-000$n.png"; done
isole images_pleines "$TMP/pleines/shot-0001.png" \
  "--trace=$TMP/t.jsonl --shots=$TMP/pleines" attentes "$TMP/t.jsonl"
wait

# The trace that could be written says how the run ended.
if tail -1 "$TMP/t.jsonl" 2>/dev/null | grep -q '"reason":"write-error"'; then
  echo "ok    images_pleines : le journal finit par write-error" >"$TMP/r-z"
else
  echo "ÉCHEC images_pleines : fin du journal : $(tail -1 "$TMP/t.jsonl" 2>/dev/null)" >"$TMP/r-z"
fi
cat "$TMP"/r-*
ECHECS=$(cat "$TMP"/r-* | grep -c '^ÉCHEC' || true)
[ "$ECHECS" -eq 0 ] && echo "sorties : tout va bien" || echo "sorties : $ECHECS échec(s)"
[ "$ECHECS" -eq 0 ]
