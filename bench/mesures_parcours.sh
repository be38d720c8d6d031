#!/bin/sh
# Whole headless runs of a build of the program, for the table of docs/mesures.md: the
# least wall time of ten runs of the whole course and of the whole exercise
# run (bench/parcours), their instruction counts under callgrind when
# valgrind is there, and the peak resident memory of a run of about 1,000
# keys and of one of about 100,000 (the course's lessons again and again).
# Any build of the program will do, an older one included, to compare.
# Needs GNU time (/usr/bin/time); valgrind if there.
#
#   bench/mesures_parcours.sh [BOULIER]      (build/boulier by default)
set -eu
# The clock is bash's, read without starting a program: a run's time is then
# the run's own (reading it with date(1), once before and once after, added
# some 2 ms to every run, and counted whole milliseconds only).
[ -n "${BASH_VERSION:-}" ] || exec bash "$0" "$@"
ICI=$(cd "$(dirname "$0")" && pwd)
BOULIER=${1:-$ICI/../build/boulier}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

for s in cours exercices; do
  meilleur=
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    t0=${EPOCHREALTIME/[.,]/}  # microseconds
    "$BOULIER" --headless --seed=1 --keys="$ICI/parcours/$s.txt" >/dev/null
    t=$((${EPOCHREALTIME/[.,]/} - t0))
    if [ -z "$meilleur" ] || [ "$t" -lt "$meilleur" ]; then meilleur=$t; fi
  done
  ligne="$s : $((meilleur / 1000)).$((meilleur % 1000 / 100)) ms"
  if command -v valgrind >/dev/null; then
    instructions=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$BOULIER" --headless --seed=1 \
      --keys="$ICI/parcours/$s.txt" 2>&1 >/dev/null | sed -n 's/.*refs: *//p')
    ligne="$ligne, $instructions instructions"
  fi
  echo "$ligne"
done

# The course's script: its first two lines reach the course menu, the
# lessons follow, "<Esc> <Esc>" leaves.
grep -v '^#' "$ICI/parcours/cours.txt" | head -n 2 >"$TMP/tete"
grep -v '^#' "$ICI/parcours/cours.txt" | tail -n +3 | grep -v '^<Esc> <Esc>$' >"$TMP/lecons"
for fois in 1 104; do
  { cat "$TMP/tete"; for _ in $(seq "$fois"); do cat "$TMP/lecons"; done; echo "<Esc> <Esc>"; } >"$TMP/touches"
  touches=$(wc -w <"$TMP/touches")
  kio=$(/usr/bin/time -f %M "$BOULIER" --headless --seed=1 --keys="$TMP/touches" 2>&1 >/dev/null | tail -n 1)
  echo "$touches touches : $((kio / 1024)).$((kio % 1024 * 10 / 1024)) MiB au plus"
done
