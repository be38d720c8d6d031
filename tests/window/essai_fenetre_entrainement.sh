#!/bin/sh
# A learner's own practice in the window, with real keys on a French
# keyboard under a private Xvfb server: the main menu offers "7-" and "8-"
# to the learner named; the 8 key (_) opens mental calculation, a key goes
# past its explanation, a total typed on the top row (à for 0) and Enter is
# judged and kept in the learner's records, Esc goes back to the menu; the 7
# key (è) opens the series made for the learner. The keys are X events
# (xdotool); the trace says what the program read and drew.
#
#   tests/window/essai_fenetre_entrainement.sh [BUILD_DIR]
# Needs: xvfb xdotool python3-xlib.
set -eu
cd "$(dirname "$0")/../.."
. scripts/xvfb_prive.sh
xvfb_seance_francaise "${1:-build}"

TRACE=$TMP/trace
SDL_AUDIODRIVER=dummy "$BOULIER" --mute --speed=0 --eleve=Ana --base="$TMP/r.sqlite" --trace="$TRACE" \
  2>"$TMP/err" &
PID=$!
fen=$(xvfb_fenetre_reelle "$PID")
[ -n "$fen" ] || { echo "ÉCHEC : pas de fenêtre"; cat "$TMP/err"; exit 1; }
xdotool windowfocus --sync "$fen"

. scripts/codes_lus.sh

# vu NAME TEXT: the program drew TEXT since it started.
vu() {
  if grep '"ev":"text"' "$TRACE" | grep -qF "\"s\":\"$2\""; then
    echo "ok    $1"
  else
    echo "ÉCHEC $1 : « $2 » jamais dessiné"
    ECHECS=$((ECHECS + 1))
  fi
}

touches Escape
etape "Échap pendant le titre mène au menu" 27
vu "le menu offre 7- et 8- à Ana" "8-   Calcul mental"
touches underscore
etape "la touche 8 (_) ouvre le calcul mental" 56
touches x
etape "une touche après l'explication, les nombres montrés" 120
vu "la question du total" "Quel est le total ?"
touches agrave Return
etape "le total 0 (à) et Entrée" 48 13
vu "le total 0 jugé faux" "Ce n'est pas le bon total :"
touches Escape
etape "Échap revient au menu" 27
touches egrave
etape "la touche 7 (è) ouvre l'entraînement" 55
vu "la série de départ d'Ana" "DE DEPART"
kill "$PID" 2>/dev/null || true
wait "$PID" 2>/dev/null || true
PID=

garde=$("$PYTHON" - "$TMP/r.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect("file:%s?mode=ro" % sys.argv[1], uri=True)
print(db.execute("SELECT count(*) FROM activites a JOIN eleves e ON e.id = a.eleve WHERE e.nom = 'Ana'"
                 " AND a.genre = 'calcul' AND a.calcul LIKE 'calcul mental niveau 1 : %, réponse 0'"
                 " AND a.juste = 0").fetchone()[0])
PY
)
if [ "$garde" = 1 ]; then
  echo "ok    la réponse est gardée dans les résultats d'Ana"
else
  echo "ÉCHEC la réponse n'est pas gardée ($garde)"
  ECHECS=$((ECHECS + 1))
fi
[ "$ECHECS" -eq 0 ] && echo "entraînement en fenêtre : tout va bien" || echo "entraînement en fenêtre : $ECHECS échec(s)"
[ "$ECHECS" -eq 0 ]
