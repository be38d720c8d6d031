// The bead movement engine: touching a cell moves the beads a finger would,
// one at a time on screen, and keeps T in step with the picture.
#include "abacus/abacus.h"
#include "base/base.h"
#include "platform/graphics.h"

// Signed number of one-bead steps a touch of row y causes with the deck in
// state t: row index y + 3, column t + 2.
const int16_t CODE[11][8] = {
    {0, -1, -2, 0, 0, 0, 0, 0},   // -3
    {1, 0, -1, 0, 0, 0, 0, 0},    // -2
    {2, 1, 0, 0, 0, 0, 0, 0},     // -1
    {0, 0, 0, 0, 0, 0, 0, 0},     //  0, the beam
    {0, 0, 0, -1, -2, -3, -4, -5},  // 1
    {0, 0, 0, 0, -1, -2, -3, -4},   // 2
    {0, 0, 1, 0, 0, -1, -2, -3},    // 3
    {0, 0, 2, 1, 0, 0, -1, -2},     // 4
    {0, 0, 3, 2, 1, 0, 0, -1},      // 5
    {0, 0, 4, 3, 2, 1, 0, 0},       // 6
    {0, 0, 5, 4, 3, 2, 1, 0},       // 7
};

static bool TIGE_VALIDE(int x) { return x >= 0 && x <= 12; }
static bool RANG_VALIDE(int y) { return y >= -3 && y <= 7; }

static bool ETAT_VALIDE(int x) {
  return T[0][x] >= -2 && T[0][x] <= 0 && T[1][x] >= 0 && T[1][x] <= 5;
}

int DECODE_CURSEUR(int t, int y) {
  if (!RANG_VALIDE(y) || t < -2 || t > 5) {
    ERREUR_INTERNE("DECODE_CURSEUR", "etat ou rang hors de la table");
    return 0;
  }
  return CODE[y + 3][t + 2];
}

static int16_t X_CELLULE(int x) { return (int16_t)(orx + x * BX); }
static int16_t Y_CELLULE(int y) {
  return (int16_t)(y < 0 ? orysup + (y + 3) * BY : oryinf + (y - 1) * BY);
}

void (*OBSERVE_DESSIN)(int x, int y, void* image) = nullptr;
void (*APRES_ORDRE)(int x, int y) = nullptr;

void DESSIN(int x, int y, void* image, int mode) {
  if (OBSERVE_DESSIN) OBSERVE_DESSIN(x, y, image);
  putimage(X_CELLULE(x), Y_CELLULE(y), image, mode);
}

// A cell's zone reaches over what holds no other target: the edge rods to
// the screen's sides, the outer rows to the rails, the rows by the beam to
// its middle, so that a finger that misses a cell lands on the nearest one.
void ZONE_CELLULE(int x, int y, const int* codes, int n) {
  const int milieu_poutre = (Y_CELLULE(-1) + BY + oryinf) / 2;
  const int gauche = x == 0 ? 0 : X_CELLULE(x), droite = x == 12 ? MAXX - 1 : X_CELLULE(x) + BX - 1;
  const int haut = y == -3 ? haut_barre : y == 1 ? milieu_poutre : Y_CELLULE(y);
  const int bas = y == 7 ? bas_cadre : y == -1 ? milieu_poutre - 1 : Y_CELLULE(y) + BY - 1;
  setzone(gauche, haut, droite, bas, codes, n);
}

void EFFACE_ZONES_CELLULES() {
  clearzones(X_CELLULE(0), Y_CELLULE(-3), X_CELLULE(12) + BX - 1, Y_CELLULE(7) + BY - 1);
}

void SAUVE(int x, int y) {
  int16_t px = X_CELLULE(x), py = Y_CELLULE(y);
  getimage(px, py, px + BX - 1, py + BY - 1, sauve);
}

// The cell y becomes empty and its bead is drawn one cell further in the
// upper deck, two cells further (over the gap) in the lower deck.
void COULISSE(int x, int y, int sens) {
  DESSIN(x, y, vide, COPY_PUT);
  if (y < 0)
    DESSIN(x, y - sens, bille, COPY_PUT);
  else
    DESSIN(x, y - 2 * sens, bille, COPY_PUT);
}

void EXECUTE_ORDRE(int x, int y) {
  if (!TIGE_VALIDE(x) || !RANG_VALIDE(y)) {
    ERREUR_INTERNE("EXECUTE_ORDRE", "tige ou rang hors du boulier");
    return;
  }
  if (!ETAT_VALIDE(x)) {
    ERREUR_INTERNE("EXECUTE_ORDRE", "etat de la tige hors de ses bornes");
    return;
  }
  const int partie = y < 0 ? 0 : 1;  // the deck: 0 the five-beads, 1 the one-beads
  int16_t etat = T[partie][x];
  int16_t pas = (int16_t)DECODE_CURSEUR(etat, y);
  const int16_t sens = pas < 0 ? -1 : 1;
  if (pas < 0) pas = (int16_t)-pas;
  // The bead that moves: towards the beam (etat and sens of one sign) the
  // resting bead nearest it, 2 rows farther out than row etat in the upper
  // deck and 3 in the lower; away from the beam the bead at row etat itself.
  int16_t decalage = 0;
  if (etat * sens >= 0) decalage = (int16_t)(partie == 0 ? 2 * sens : 3 * sens);
  while (pas != 0) {
    COULISSE(x, etat + decalage, sens);
    etat = (int16_t)(etat + sens);
    --pas;
  }
  T[partie][x] = etat;
  if (APRES_ORDRE) APRES_ORDRE(x, y);
}

void VIDER_COLONNE(int colonne) {
  if (!TIGE_VALIDE(colonne)) {
    ERREUR_INTERNE("VIDER_COLONNE", "tige hors du boulier");
    return;
  }
  EXECUTE_ORDRE(colonne, 1);   // the raised one-beads fall back
  EXECUTE_ORDRE(colonne, -1);  // the lowered five-beads go back up
}

void VIDER_BOULIER() {
  for (int i = 0; i <= 12; ++i) VIDER_COLONNE(i);
}

// Touching the lowest lowered five-bead's row lifts it alone (row -1 for a
// single five, -2 for the second of two); then all five one-beads go up.
void CINQ_EN_UNITES(int tige) {
  EXECUTE_ORDRE(tige, T[0][tige]);
  EXECUTE_ORDRE(tige, 7);
}

void DIX_EN_TIGE(int tige) {
  EXECUTE_ORDRE(tige, -2);
  EXECUTE_ORDRE(tige, 7);
}
