// The learner's hand on the abacus: a cursor frame moved over the bead cells
// with the arrows, Space to touch the cell, Enter to end.
#include <cstdint>

#include "abacus/abacus.h"
#include "interaction/interaction.h"
#include "base/base.h"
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

// Shows the cursor on the cell: the cell is saved first, so that putting
// the saved image back erases the frame.
static void MONTRER(int x, int y) {
  SAUVE(x, y);
  DESSIN(x, y, curs, 2);
}

int DEPLACE_CURSEUR(int* curposx, int* curposy) {
  BORNER(curposx, curposy, -1);  // a position off the abacus starts in bounds
  MONTRER(*curposx, *curposy);
  for (;;) {
    int touche = CLAVIER();
    if (touche == 32 || touche == 13) {
      DESSIN(*curposx, *curposy, sauve, 0);
      return touche;
    }
    int ancienx = *curposx, ancieny = *curposy;
    switch (touche) {
      case 72: case 56: --*curposy; break;  // up, or 8
      case 80: case 50: ++*curposy; break;  // down, or 2
      case 75: case 52: --*curposx; break;  // left, or 4
      case 77: case 54: ++*curposx; break;  // right, or 6
      default: break;
    }
    BORNER(curposx, curposy, ancieny);
    DESSIN(ancienx, ancieny, sauve, 0);  // redrawn even when nothing moved
    MONTRER(*curposx, *curposy);
  }
}

// The touched rod's value, for a learner who listens (rod 12 holds the units).
static void ANNONCE(int tige) { annonce_tige(12 - tige, T[1][tige] - 5 * T[0][tige]); }

void JEU(int curposx, int curposy) {
  if (curposy == 0) curposy = 1;  // no cell on the beam: start just under it
  while (DEPLACE_CURSEUR(&curposx, &curposy) == 32) {
    EXECUTE_ORDRE(curposx, curposy);
    ANNONCE(curposx);
  }
}
