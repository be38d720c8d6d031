// The learner's hand on the abacus: a cursor frame moved over the bead cells
// with the arrows, Space to touch the cell, Enter to end.
#include <cstdint>

#include "abacus/abacus.h"
#include "base/base.h"
#include "interaction/interaction.h"
#include "platform/keys/codes_touches.h"
#include "platform/graphics.h"

// Brings a position back onto the abacus. Row 0 is the beam: the cursor
// crossing it lands on the other deck's cell next to it (minus the old row).
static void BORNER(int* x, int* y, int ancien_y) {
  if (*x < 0) *x = 0;
  if (*x >= 13) *x = 12;
  if (*y > 7) *y = 7;
  if (*y < -3) *y = -3;
  if (*y == 0) *y = -ancien_y;
}

// Rows as the Up and Down keys walk them: -3 -2 -1, then 1 to 7 over the beam.
static int INDICE_RANG(int y) { return y < 0 ? y + 3 : y + 2; }

// A tap on a cell types what the learner would: the arrows that bring the
// cursor from (x, y) to it, across then up or down, then Space.
static void ZONES_CELLULES(int x, int y) {
  EFFACE_ZONES_CELLULES();
  for (int c = 0; c <= 12; ++c)
    for (int r = -3; r <= 7; ++r) {
      if (r == 0) continue;
      int codes[2 * (12 + 9) + 1];
      int n = 0;
      for (int dx = c - x; dx != 0; dx += dx > 0 ? -1 : 1) {
        codes[n++] = CODE_ETENDU;
        codes[n++] = dx > 0 ? SCAN_DROITE : SCAN_GAUCHE;
      }
      for (int dy = INDICE_RANG(r) - INDICE_RANG(y); dy != 0; dy += dy > 0 ? -1 : 1) {
        codes[n++] = CODE_ETENDU;
        codes[n++] = dy > 0 ? SCAN_BAS : SCAN_HAUT;
      }
      codes[n++] = TOUCHE_ESPACE;
      ZONE_CELLULE(c, r, codes, n);
    }
}

// Shows the cursor on the cell: the cell is saved first, so that putting
// the saved image back erases the frame. Every cell can then be tapped.
static void MONTRER(int x, int y) {
  SAUVE(x, y);
  DESSIN(x, y, curs, OR_PUT);
  ZONES_CELLULES(x, y);
}

int DEPLACE_CURSEUR(int* curposx, int* curposy) {
  BORNER(curposx, curposy, -1);  // a position off the abacus starts in bounds
  MONTRER(*curposx, *curposy);
  for (;;) {
    int touche = CLAVIER();
    if (touche == TOUCHE_ESPACE || touche == TOUCHE_ENTREE) {
      DESSIN(*curposx, *curposy, sauve, COPY_PUT);
      EFFACE_ZONES_CELLULES();  // the cursor has left the abacus
      return touche;
    }
    int ancienx = *curposx, ancieny = *curposy;
    switch (touche) {
      case SCAN_HAUT: case '8': --*curposy; break;
      case SCAN_BAS: case '2': ++*curposy; break;
      case SCAN_GAUCHE: case '4': --*curposx; break;
      case SCAN_DROITE: case '6': ++*curposx; break;
      default: break;
    }
    BORNER(curposx, curposy, ancieny);
    DESSIN(ancienx, ancieny, sauve, COPY_PUT);  // redrawn even when nothing moved
    MONTRER(*curposx, *curposy);
  }
}

// The touched rod's value, for a learner who listens (rod 12 holds the units).
static void ANNONCE(int tige) { annonce_tige(12 - tige, T[1][tige] - 5 * T[0][tige]); }

void JEU(int curposx, int curposy) {
  if (curposy == 0) curposy = 1;  // no cell on the beam: start just under it
  while (DEPLACE_CURSEUR(&curposx, &curposy) == TOUCHE_ESPACE) {
    EXECUTE_ORDRE(curposx, curposy);
    ANNONCE(curposx);
  }
}
