#!/bin/sh
# The mouse in the window, under a private Xvfb server, with real clicks
# (xdotool): a click turns a title page as a key does; a click on a menu line
# chooses it as its digit; on "n" of "(o/n)" it answers n; on a bead cell it
# moves the cursor frame straight there and touches it, as Space; on a
# key word of the hints it is that key. The mouse cursor is the hand over
# what a click would type. A child's finger: a click just off a key word
# is that key, on the beam the nearer cell; anywhere on an end prompt it
# goes on; the second click of a double click that turned a page touches
# no bead; the learners are listed as a French reader sorts them. With
# --soft-keys the strip beside the screen types its keys. The trace says
# what each read of the program returned, and where the program placed what
# it drew.
#
#   tests/window/essai_fenetre_pointeur.sh [BUILD_DIR]
# Needs: xvfb xdotool python3-xlib. The display is a free one (see
# scripts/xvfb_prive.sh; BOULIER_ECRANS=N-M to choose).
set -eu
cd "$(dirname "$0")/../.."
. scripts/xvfb_prive.sh
xvfb_construits "${1:-build}" boulier outil_pointeur
OUTIL=$BUILD_DIR/outil_pointeur
xvfb_python_xlib
xvfb_seance 1280x1024x24 || exit 2
export SDL_AUDIODRIVER=dummy
TRACE=$TMP/trace
. scripts/codes_lus.sh

# lancer [--soft-keys]: the program, waiting for real input in its window,
# instant (VITESSE=1: at the designed pace).
lancer() {
  : >"$TRACE"
  BANDE=0
  case " $* " in *" --soft-keys "*) BANDE=1 ;; esac
  "$BOULIER" --mute --speed="${VITESSE:-0}" --trace="$TRACE" "$@" 2>"$TMP/err" &
  PID=$!
  FENETRE=$(xvfb_fenetre_reelle "$PID")
  [ -n "$FENETRE" ] || { echo "ÉCHEC : pas de fenêtre"; cat "$TMP/err"; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$FENETRE")"  # WIDTH, HEIGHT
  codes_lus_nouvelle_seance
}

# mot TEXT [WORD]: the screen point in the middle of WORD (the whole text by
# default) in the latest drawing of TEXT; the small font's letters all have
# the same width.
mot() {
  "$PYTHON" - "$TRACE" "$1" "${2:-$1}" <<'EOF'
import json, sys
trace, texte, mot = sys.argv[1:]
t = [e for e in map(json.loads, open(trace)) if e["ev"] == "text" and e["s"] == texte][-1]
p = texte.rfind(mot)
print(t["x"] + t["w"] * (2 * p + len(mot)) // (2 * len(texte)), t["y"] + t["h"] // 2)
EOF
}

# cliquer X Y: a left click at a point of the emulated screen (vga).
cliquer() {
  set -- $("$OUTIL" fenetre "$WIDTH" "$HEIGHT" vga "$BANDE" "$1" "$2")
  xdotool mousemove --window "$FENETRE" "$1" "$2" click 1
}
cliquer_mot() { cliquer $(mot "$@"); }
# apres TEXT D: D screen pixels right of the latest drawing of TEXT, at its
# middle height.
apres() {
  "$PYTHON" - "$TRACE" "$1" "$2" <<'EOF'
import json, sys
trace, texte, d = sys.argv[1:]
t = [e for e in map(json.loads, open(trace)) if e["ev"] == "text" and e["s"] == texte][-1]
print(t["x"] + t["w"] - 1 + int(d), t["y"] + t["h"] // 2)
EOF
}
cliquer_cellule() { cliquer $("$OUTIL" cellule vga "$1" "$2"); }
# passer_le_titre NAME: a click once the title rises skips it, as Esc.
passer_le_titre() {
  for _ in $(seq 200); do grep -q '"ev":"text"' "$TRACE" && break; sleep 0.05; done
  cliquer 320 240
  etape "$1 : un clic pendant le titre le passe" 27
}
cliquer_touche() {
  set -- $("$OUTIL" touche "$WIDTH" "$HEIGHT" "$1")
  xdotool mousemove --window "$FENETRE" "$1" "$2" click 1
}

# curseur X Y: the mouse moved over a point of the emulated screen, the
# cursor's image then (its size and hot spot, as the X server has it).
curseur() {
  set -- $("$OUTIL" fenetre "$WIDTH" "$HEIGHT" vga "$BANDE" "$1" "$2")
  xdotool mousemove --window "$FENETRE" "$1" "$2"
  sleep 0.2
  "$PYTHON" -c "
from Xlib import display
from Xlib.ext import xfixes
d = display.Display()
d.xfixes_query_version()
c = d.xfixes_get_cursor_image(d.screen().root)
print(c.width, c.height, c.xhot, c.yhot)"
}


# ---- The mouse on the screen
lancer
attendre 0
cliquer 320 240
etape "un clic tourne la première page du titre, comme une touche" 32
cliquer 320 240
etape "un clic tourne la seconde" 32
fleche=$(curseur 320 2)
main=$(curseur $(mot "3-   Cours"))
if [ "$main" != "$fleche" ] && [ "$(curseur 320 2)" = "$fleche" ]; then
  echo "ok    la main sur une ligne de menu, la flèche ailleurs"
else
  echo "ÉCHEC le curseur : $fleche hors des zones, $main sur une ligne de menu"
  ECHECS=$((ECHECS + 1))
fi
cliquer_mot "3-   Cours"
etape "un clic sur la ligne 3- ouvre les cours" 51
cliquer_mot "esc- Retour au menu principal" "principal"
etape "un clic sur la ligne esc- revient au menu" 27
cliquer 320 2
etape "un clic hors de toute zone ne tape rien" 
cliquer_mot "5-   Utilisation libre du boulier"
etape "un clic sur la ligne 5- ouvre l'utilisation libre" 53
cliquer_mot "(o/n)" "n"
cliquer_mot "(o/n)" "n"
etape "deux clics sur n répondent aux deux questions" 110 110
# The cursor starts on rod 12's bottom row: a click two rods left and four
# rows up takes it straight there (rod 10: "K", 75; row 3: "g", 103), then
# touches the cell.
cliquer_cellule 10 3
etape "un clic sur une cellule : le cadre y va d'un coup, puis Espace" 0 1 75 103 32
cliquer_cellule 10 3
etape "un clic sur la cellule du curseur : la même touche" 0 1 75 103 32
cliquer_mot "déplacement : ESPACE    pour arrêter : ENTREE" "ENTREE"
etape "un clic sur ENTREE de la barre du haut" 13
cliquer_mot "      ESC              " "ESC"
etape "un clic sur ESC en rouge clair" 27
cliquer_mot "esc- Quitter le programme" "Quitter"
etape "un clic sur esc- Quitter" 27
fin_du_programme

# ---- A child's finger
lancer
passer_le_titre doigt
cliquer_mot "5-   Utilisation libre du boulier"
etape "doigt : l'utilisation libre" 53
# A finger's least target is 44 pixels of the window: "n" is smaller, and
# reaches past its drawn edge where nothing else is.
cliquer $(apres "(o/n)" 3)
etape "doigt : un clic juste à droite de « n » est n" 110
cliquer 600 "$(apres "(o/n)" 0 | cut -d' ' -f2)"
etape "doigt : un clic loin de « n » ne répond pas à la question"
cliquer $(apres "(o/n)" 3)
etape "doigt : la seconde question" 110
# On the beam under rod 4, where no cell is drawn: the nearer cell.
set -- $("$OUTIL" poutre vga 4)
cliquer "$1" "$2"
etape "doigt : le haut de la poutre est la cellule du dessus" 0 1 69 99 32
cliquer "$1" "$3"
etape "doigt : le bas de la poutre est la cellule du dessous" 0 1 69 101 32
cliquer_mot "déplacement : ESPACE    pour arrêter : ENTREE" "ENTREE"
etape "doigt : ENTREE" 13
cliquer 320 60
etape "doigt : un clic n'importe où sur l'invite de fin est « une autre touche »" 32
cliquer $(apres "(o/n)" 3)
cliquer $(apres "(o/n)" 3)
etape "doigt : un nouveau calcul" 110 110
cliquer_mot "déplacement : ESPACE    pour arrêter : ENTREE" "ENTREE"
etape "doigt : ENTREE encore" 13
cliquer_mot "      ESC              " "ESC"
etape "doigt : ESC" 27
cliquer_mot "esc- Quitter le programme" "Quitter"
etape "doigt : esc- Quitter" 27
fin_du_programme

# A double click at the designed pace on the operation page of an
# exercise: the first click turns the page, the second, over rod 6's cells
# of the step, touches nothing. A click the child means then does.
VITESSE=1 lancer
passer_le_titre "double clic"
cliquer_mot "4-   Exercices"
etape "double clic : les exercices" 52
cliquer_mot "  1- Addition niveau 1"
etape "double clic : l'addition niveau 1" 49
set -- $("$OUTIL" fenetre "$WIDTH" "$HEIGHT" vga 0 320 300)
# xdotool returns once both clicks are sent: the window has them, in order,
# before the next click.
xdotool mousemove --window "$FENETRE" "$1" "$2" click --repeat 2 --delay 300 1
etape "double clic : le premier tourne la page" 32
cliquer_cellule 0 -3
etape "double clic : le second n'a touché aucune bille, un clic voulu sur une cellule bouge les siennes" 0 1 65 97 32
kill "$PID" 2>/dev/null || true
wait "$PID" 2>/dev/null || true
PID=

# ---- The learners in a French reader's order, chosen with a click
BASE=$TMP/eleves.sqlite
for nom in Zoé Lucas Élodie Léo; do
  "$BOULIER" --headless --base="$BASE" --eleve="$nom" --keys=/dev/null
done
lancer --base="$BASE"
passer_le_titre élèves
lignes=$("$PYTHON" - "$TRACE" <<'EOF'
import json, re, sys
print(" | ".join(e["s"] for e in map(json.loads, open(sys.argv[1]))
                 if e["ev"] == "text" and re.match(r"[1-9]-   ", e["s"])))
EOF
)
if [ "$lignes" = "1-   Élodie | 2-   Léo | 3-   Lucas | 4-   Zoé" ]; then
  echo "ok    élèves : QUI ETES-VOUS ? les range comme un lecteur français"
else
  echo "ÉCHEC élèves : rangés $lignes"
  ECHECS=$((ECHECS + 1))
fi
cliquer_mot "1-   Élodie"
etape "élèves : un clic sur la première ligne choisit Élodie" 49
if grep '"ev":"text"' "$TRACE" | grep -F '"s":"MENU PRINCIPAL"' -A3 | grep -qF '"s":"Élodie"'; then
  echo "ok    élèves : le menu principal nomme Élodie"
else
  echo "ÉCHEC élèves : le menu principal ne nomme pas Élodie"
  ECHECS=$((ECHECS + 1))
fi
cliquer_mot "esc- Quitter le programme" "Quitter"
etape "élèves : esc- Quitter" 27
fin_du_programme

# ---- The soft keys beside the screen
lancer --soft-keys
attendre 0
cliquer_touche Échap
etape "touches de l'écran : Échap passe le titre" 27
cliquer_touche 3
etape "touches de l'écran : 3 ouvre les cours" 51
cliquer_touche Échap
etape "touches de l'écran : Échap revient au menu" 27
# Each key once the program waits for it: a key typed during a page's
# drawing is dropped, on the keyboard as here.
for t in "5 53" "n 110" "n 110" "haut 0 72" "Entrée 13" "Échap 27"; do
  set -- $t
  cliquer_touche "$1"
  shift
  etape "touches de l'écran : $t" "$@"
done
# A tall window: the strip goes under the screen.
xdotool windowsize "$FENETRE" 600 900
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$FENETRE")"
cliquer_touche 3
etape "fenêtre haute, touches sous l'écran : 3 ouvre les cours" 51
cliquer_touche Échap
etape "fenêtre haute : Échap revient au menu" 27
cliquer_mot "esc- Quitter le programme" "Quitter"
etape "avec la bande, un clic sur l'écran tombe toujours sur sa ligne" 27
fin_du_programme

[ "$ECHECS" -eq 0 ] && echo "pointeur : tout va bien" || echo "pointeur : $ECHECS échec(s)"
[ "$ECHECS" -eq 0 ]
