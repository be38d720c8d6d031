// Subtraction by bead moves, with borrows from the rods to the left, and the
// digit helpers of the multiplication and division work.
#include "abacus/abacus.h"
#include "base/base.h"

static bool NORMALE(int c) { return T[0][c] >= -1 && T[0][c] <= 0 && T[1][c] >= 0 && T[1][c] <= 4; }

// The subtraction touches the rods of nb2 and, for its borrows, the rods up
// to the nearest non-empty one on their left: all of them must be in normal
// form, and the abacus must hold at least nb2.
static bool SOUSTRACTION_POSSIBLE(uint32_t nb2) {
  const int debut = 13 - COMPTE_CHIFFRE(nb2);
  int gauche = debut;
  for (int c = debut - 1; c >= 3; --c)
    if (!TIGE_VIDE(c)) {
      gauche = c;
      break;
    }
  for (int c = gauche; c <= 12; ++c)
    if (!NORMALE(c)) {
      ERREUR_INTERNE("SOUSTRAIRE", "tige hors de la forme normale");
      return false;
    }
  if (VALEUR_TIGES(3, 12) < nb2) {  // exact, so that any picture compares rightly
    ERREUR_INTERNE("SOUSTRAIRE", "nombre plus grand que celui du boulier");
    return false;
  }
  return true;
}

// Rod i - 1 gives up one bead for rod i; empty rods on its way pass through
// ten and keep nine.
static void EMPRUNTER(int i) {
  if (TIGE_VIDE(i - 1)) {
    int k = i - 2;
    while (TIGE_VIDE(k)) --k;  // stops on rod 3 at the latest: the abacus holds enough
    if (T[1][k] == 0) CINQ_EN_UNITES(k);
    for (int z = k; z <= i - 2; ++z) {
      EXECUTE_ORDRE(z, T[1][z]);
      DIX_EN_TIGE(z + 1);
    }
  }
  if (T[1][i - 1] == 0) CINQ_EN_UNITES(i - 1);
  EXECUTE_ORDRE(i - 1, T[1][i - 1]);
}

void SOUSTRAIRE(uint32_t nb2) {
  if (!SOUSTRACTION_POSSIBLE(nb2)) return;
  for (int i = 13 - COMPTE_CHIFFRE(nb2); i <= 12; ++i) {
    const uint32_t poids = PUISSANCE10(12 - i);
    const int16_t chiffre2 = (int16_t)(nb2 / poids);
    const int16_t totalinf = T[1][i], totalsup = T[0][i];
    const int16_t chiffre = (int16_t)(totalinf - 5 * totalsup);
    if (chiffre >= chiffre2) {
      if (totalinf >= chiffre2) {
        EXECUTE_ORDRE(i, totalinf - chiffre2 + 1);
      } else {  // the five-bead is needed
        VIDER_COLONNE(i);
        EXECUTE_ORDRE(i, totalinf + 5 - chiffre2 + 2);
      }
    } else {
      EMPRUNTER(i);
      AJOUTER((uint32_t)(10 - chiffre2) * poids, 1);
    }
    nb2 -= (uint32_t)chiffre2 * poids;
  }
}

// Each rod from rod 0 must hold its digit of nombre: the five-bead if the
// digit needs one, and enough raised one-beads.
static bool RETRAIT_POSSIBLE(int nombre) {
  if (nombre < 0 || nombre > 9999) {
    ERREUR_INTERNE("SUPPRIMER_GAUCHE", "nombre negatif ou de plus de quatre chiffres");
    return false;
  }
  const int nc = COMPTE_CHIFFRE((uint32_t)nombre);
  for (int j = 0; j < nc; ++j) {
    const int chiffre = nombre / (int)PUISSANCE10(nc - 1 - j) % 10;
    const bool cinq = chiffre >= 5;
    if ((cinq && T[0][j] >= 0) || (chiffre % 5) > T[1][j] || T[1][j] > 5 || T[0][j] < -2) {
      ERREUR_INTERNE("SUPPRIMER_GAUCHE", "les tiges ne portent pas ce nombre");
      return false;
    }
  }
  return true;
}

void SUPPRIMER_GAUCHE(int nombre) {
  if (!RETRAIT_POSSIBLE(nombre)) return;
  const int limite = COMPTE_CHIFFRE((uint32_t)nombre) - 1;
  for (int j = 0; j <= limite; ++j) {
    const int poids = (int)PUISSANCE10(limite - j);
    const int16_t chiffre = (int16_t)(nombre / poids);
    int16_t nouvchiffre = chiffre;
    if (chiffre >= 5) {
      EXECUTE_ORDRE(j, -1);
      nouvchiffre = (int16_t)(chiffre - 5);
    }
    EXECUTE_ORDRE(j, T[1][j] - nouvchiffre + 1);
    nombre -= chiffre * poids;
  }
}

int SEPARER_NOMBRE(int nombre, int ind) {
  if (nombre < 0) {
    ERREUR_INTERNE("SEPARER_NOMBRE", "nombre negatif");
    return 0;
  }
  const int nc = COMPTE_CHIFFRE((uint32_t)nombre);
  if (ind < 1 || ind > nc) {
    ERREUR_INTERNE("SEPARER_NOMBRE", "rang de chiffre hors du nombre");
    return 0;
  }
  int partie = 0;
  for (int i = 1; i <= ind; ++i) {
    const int poids = (int)PUISSANCE10(nc - i);
    partie = nombre / poids * poids;
    nombre -= partie;
  }
  return partie;
}
