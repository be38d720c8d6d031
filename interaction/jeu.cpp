// The learner's hand on the abacus: a cursor frame moved over the bead cells
// with the arrows, Space to touch the cell, Enter to end.
#include <cstdint>

#include "abacus/abacus.h"
#include "base/base.h"
#include "interaction/interaction.h"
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

// A tap on a cell brings the cursor straight to it, then touches it as
// Space does: the same touch, checked and recorded as the keys' one.
static void ZONES_CELLULES() {
  EFFACE_ZONES_CELLULES();
  for (int c = 0; c <= 12; ++c)
    for (int r = -3; r <= 7; ++r) {
      if (r == 0) continue;
      const int codes[] = {CODE_ETENDU, SCAN_CELLULE, CELLULE_TIGE + c, CELLULE_RANG + r + 3, TOUCHE_ESPACE};
      ZONE_CELLULE(c, r, codes, 5);
    }
}

// The cell a tap names, after SCAN_CELLULE; false when the codes name none
// (the position is then left as it was).
static bool CELLULE_TAPEE(int* x, int* y) {
  const int tige = getch() - CELLULE_TIGE, rang = getch() - CELLULE_RANG - 3;
  if (tige < 0 || tige > 12 || rang < -3 || rang > 7 || rang == 0) return false;
  *x = tige;
  *y = rang;
  return true;
}

// Shows the cursor on the cell: the cell is saved first, so that putting
// the saved image back erases the frame.
static void MONTRER(int x, int y) {
  SAUVE(x, y);
  DESSIN(x, y, curs, OR_PUT);
}

int DEPLACE_CURSEUR(int* curposx, int* curposy) {
  BORNER(curposx, curposy, -1);  // a position off the abacus starts in bounds
  MONTRER(*curposx, *curposy);
  ZONES_CELLULES();  // while the cursor is on the abacus, every cell can be tapped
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
      case SCAN_CELLULE: CELLULE_TAPEE(curposx, curposy); break;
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
