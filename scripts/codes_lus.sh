# The codes a windowed run read, from its trace, step by step: sourced by the
# window checks that drive the program with real input events.
#
#   . scripts/codes_lus.sh     then, with TRACE (the run's --trace file) and
#                              PID (the program) set:
#   etape NAME CODES…          waits until the program has read as many codes
#                              in all and waits again, then checks them; ECHECS
#                              counts the failed steps
#   attendre N                 only the wait: N codes read, the program waiting
#   lus                        the codes read so far
#   codes_lus_nouvelle_seance  for a new run: no code expected yet
#   fin_du_programme [ERR]     waits (10 s at most) for the program to end, else
#                              stops it; that or a status other than 0 is a
#                              failed step, shown with the start of ERR (the
#                              program's error output)

ECHECS=0
attendus=""

lus() { grep '"ev":"key"' "$TRACE" 2>/dev/null | sed 's/.*"code":\([0-9-]*\).*/\1/' | tr '\n' ' '; }
combien() { grep -c '"ev":"key"' "$TRACE" 2>/dev/null || true; }
codes_lus_nouvelle_seance() { attendus=""; }

attendre() {
  for _ in $(seq 400); do
    if [ "$(combien)" -ge "$1" ] && tail -1 "$TRACE" | grep -q '"ev":"wait"'; then return 0; fi
    kill -0 "$PID" 2>/dev/null || return 0  # the program has ended: what it read is all
    sleep 0.05
  done
}

etape() {
  _nom=$1
  shift
  # shellcheck disable=SC2086 # split on purpose: one blank between codes
  attendus=$(echo $attendus "$@")
  attendre "$(echo "$attendus" | wc -w)"
  # shellcheck disable=SC2046
  if [ "$(echo $(lus))" = "$attendus" ]; then
    echo "ok    $_nom"
  else
    echo "ÉCHEC $_nom : lu    $(lus)"
    echo "            attendu $attendus"
    ECHECS=$((ECHECS + 1))
    # shellcheck disable=SC2046
    attendus=$(echo $(lus))
  fi
}

fin_du_programme() {
  for _ in $(seq 200); do kill -0 "$PID" 2>/dev/null || break; sleep 0.05; done
  # Still running (a key went to another screen than the check meant): a
  # failed step, not a check that hangs until its timeout.
  if kill -0 "$PID" 2>/dev/null; then
    echo "ÉCHEC le programme ne s'est pas arrêté en 10 s"
    ECHECS=$((ECHECS + 1))
    kill "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
    PID=
    return 0
  fi
  _statut=0
  wait "$PID" || _statut=$?
  PID=
  if [ "$_statut" -ne 0 ]; then
    echo "ÉCHEC fin du programme : statut $_statut"
    [ -z "${1:-}" ] || head -20 "$1"
    ECHECS=$((ECHECS + 1))
  fi
}
