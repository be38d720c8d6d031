#!/bin/sh
# The window at rest, for the README's table: after the title's tones, while
# the first page waits for a key, how often the process's threads wake in
# 10 s (the context switches of every thread, /proc/PID/task/*/status), and
# its CPU ticks, with and without --voice. SDL's disk audio driver stands for
# a sound card (it writes what is played, in real time, to a file).
# Any build of the program will do, an older one included, to compare.
#
#   bench/mesures_repos.sh [BOULIER]      (build/boulier by default)
set -eu
cd "$(dirname "$0")/.."
BOULIER=$(cd "$(dirname "${1:-build/boulier}")" && pwd)/$(basename "${1:-build/boulier}")
. scripts/xvfb_prive.sh
xvfb_seance

# Each thread of process $1 with its context switches so far, a line each.
releve() {
  for _fil in /proc/"$1"/task/*; do
    awk -v t="${_fil##*/}" '/ctxt_switches/ { n += $2 } END { print t, n + 0 }' "$_fil/status" 2>/dev/null || true
  done
}
# The wake-ups between two readings: a thread's growth, or all of a new
# thread's (a thread gone meanwhile is counted up to the first reading only).
reveils() {
  awk 'NR == FNR { avant[$1] = $2; next } { n += $2 - ($1 in avant ? avant[$1] : 0) } END { print n + 0 }' "$1" "$2"
}
tics() { awk '{ print $14 + $15 }' /proc/"$1"/stat; }

for voix in "" --voice; do
  trace=$TMP/trace$voix.jsonl
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$TMP/son.raw "$BOULIER" $voix --trace="$trace" >/dev/null 2>&1 &
  PID=$!
  # The first key wait comes after the title sequence and its tones.
  depart=$(ms)
  until grep -q '"ev":"wait"' "$trace" 2>/dev/null; do
    [ $(( $(ms) - depart )) -lt 60000 ] || { echo "pas d'attente de touche" >&2; exit 1; }
    sleep 0.2
  done
  # The page's words said (with --voice), the device's second of rest over.
  if [ -n "$voix" ]; then sleep 20; else sleep 3; fi
  releve "$PID" >"$TMP/avant" && t=$(tics "$PID")
  sleep 10
  releve "$PID" >"$TMP/apres" && u=$(tics "$PID")
  echo "au repos ${voix:-sans voix} : $(reveils "$TMP/avant" "$TMP/apres") réveils en 10 s, $((u - t)) tics," \
    "$(wc -l <"$TMP/apres") fils"
  kill "$PID"
  wait "$PID" 2>/dev/null || true
  PID=
done
