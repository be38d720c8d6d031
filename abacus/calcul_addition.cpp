// Setting numbers on the abacus and adding with animated carries, always by
// touching cells as the learner would.
//
// The addition and its carries first run dry, on a copy of T with no bead
// drawn and no key awaited: a broken precondition (a third five-bead, a carry
// into a rod with its five one-beads up, a carry out of rod 0) is found there
// and the call refused before any bead moves.
#include <cstring>

#include "abacus/abacus.h"
#include "base/base.h"

// ---- The state the carries work on: T itself, or the dry run's copy
static int16_t (*E)[13] = T;
static bool essai = false;         // dry run: nothing drawn, no key read
static const char* refus = nullptr;  // the first precondition found broken

static bool ETAT_CORRECT(int x) {
  return E[0][x] >= -2 && E[0][x] <= 0 && E[1][x] >= 0 && E[1][x] <= 5;
}

static void REFUSER(const char* raison) {
  if (!refus) refus = raison;
}

// Touch of cell (x, y), on screen or in the dry run by the same table.
static void ORDRE(int x, int y) {
  if (refus) return;
  if (x < 0 || x > 12 || y < -3 || y > 7 || !ETAT_CORRECT(x)) {
    REFUSER("tige, rang ou etat hors du boulier");
    return;
  }
  if (!essai) {
    EXECUTE_ORDRE(x, y);
    return;
  }
  const int i = y < 0 ? 0 : 1;
  E[i][x] = (int16_t)(E[i][x] + CODE[y + 3][E[i][x] + 2]);
}

static void ATTENTE() {
  if (!essai && !refus) PAUSE();
}

// One more five-bead comes down on rod j; there are only two.
static void CINQ_DE_PLUS(int j) {
  if (E[0][j] <= -2) REFUSER("pas de troisieme bille de cinq");
  ORDRE(j, E[0][j] - 2);
}

static void RETENUE_SUP_SUR(int i) {
  if (refus || E[0][i] != -2) return;
  if (i == 0) REFUSER("retenue a gauche de la tige 0");
  else if (E[1][i - 1] >= 5) REFUSER("retenue sur une tige aux cinq billes basses levees");
  ATTENTE();
  ORDRE(i, -1);
  if (i > 0) ORDRE(i - 1, E[1][i - 1] + 3);
}

static void RETENUE_INF_SUR(int i) {
  if (refus || E[1][i] != 5) return;
  if (E[0][i] <= -2) REFUSER("pas de troisieme bille de cinq");
  ATTENTE();
  ORDRE(i, 1);
  ORDRE(i, E[0][i] - 2);
}

static void RETENUE_SUR(int k) {
  for (int j = k; j >= 0; --j) {
    RETENUE_SUP_SUR(j);
    RETENUE_INF_SUR(j);
    RETENUE_SUP_SUR(j);
  }
}

static void AJOUTER_SUR(uint32_t nombre, int code) {
  if (nombre == 0) return;
  for (int j = 13 - COMPTE_CHIFFRE(nombre); j <= 12; ++j) {
    const uint32_t poids = PUISSANCE10(12 - j);
    const int16_t chiffre = (int16_t)(nombre / poids);
    const int16_t nouvchiffre = (int16_t)(chiffre >= 5 ? chiffre - 5 : chiffre);
    if (chiffre >= 5) {
      CINQ_DE_PLUS(j);
      if (code != 0) RETENUE_SUR(j);
    }
    int16_t total = (int16_t)(E[1][j] + nouvchiffre);
    if (total >= 5) {
      total = (int16_t)(total - 5);
      CINQ_DE_PLUS(j);  // the five first, then the ones come down
      if (code != 0) RETENUE_SUR(j);
      ORDRE(j, 1);
    }
    ORDRE(j, total + 2);
    if (code != 0) RETENUE_SUR(j);
    nombre -= (uint32_t)chiffre * poids;
  }
}

// Runs the bead moves of corps dry on a copy of T; true when nothing was
// refused, else the refusal is reported under the procedure's name.
template <class Corps>
static bool POSSIBLE(const char* procedure, Corps corps) {
  int16_t copie[2][13];
  std::memcpy(copie, T, sizeof copie);
  E = copie;
  essai = true;
  refus = nullptr;
  corps();
  E = T;
  essai = false;
  const char* raison = refus;
  refus = nullptr;
  if (raison) ERREUR_INTERNE(procedure, raison);
  return raison == nullptr;
}

// Runs corps on the abacus once its dry run went through.
template <class Corps>
static void EXECUTER(const char* procedure, Corps corps) {
  if (!POSSIBLE(procedure, corps)) return;
  corps();
  refus = nullptr;
}

static bool TIGE_VALIDE(const char* procedure, int i) {
  if (i >= 0 && i <= 12) return true;
  ERREUR_INTERNE(procedure, "tige hors du boulier");
  return false;
}

// ---- The procedures

int COMPTE_CHIFFRE(uint32_t nombre) {
  int n = 1;
  while (nombre >= 10) {
    nombre /= 10;
    ++n;
  }
  return n;
}

// Digit `chiffre` on a cleared rod j: the five-bead, then the one-beads.
static void POSER_CHIFFRE(int j, int16_t chiffre) {
  if (chiffre >= 5) EXECUTE_ORDRE(j, -2);
  EXECUTE_ORDRE(j, (chiffre >= 5 ? chiffre - 5 : chiffre) + 2);
}

void AFFICHE_NOMBRE(uint32_t nombre) {
  for (int c = 3; c <= 12; ++c) VIDER_COLONNE(c);
  if (nombre == 0) return;
  for (int j = 13 - COMPTE_CHIFFRE(nombre); j <= 12; ++j) {
    const uint32_t poids = PUISSANCE10(12 - j);
    const int16_t chiffre = (int16_t)(nombre / poids);
    POSER_CHIFFRE(j, chiffre);
    nombre -= (uint32_t)chiffre * poids;
  }
}

void AFFICHE_NOMBRE_GAUCHE(int nombre) {
  if (nombre < 0 || nombre > 9999) {
    ERREUR_INTERNE("AFFICHE_NOMBRE_GAUCHE", "nombre negatif ou de plus de quatre chiffres");
    return;
  }
  const int nc = COMPTE_CHIFFRE((uint32_t)nombre);
  for (int c = 0; c <= 3; ++c) VIDER_COLONNE(c);
  for (int j = 0; j < nc; ++j) {
    const int poids = (int)PUISSANCE10(nc - 1 - j);
    const int16_t chiffre = (int16_t)(nombre / poids);
    POSER_CHIFFRE(j, chiffre);
    nombre -= chiffre * poids;
  }
}

void AJOUTER(uint32_t nombre, int code) {
  EXECUTER("AJOUTER", [=] { AJOUTER_SUR(nombre, code); });
}

void RETENUE(int k) {
  if (TIGE_VALIDE("RETENUE", k)) EXECUTER("RETENUE", [=] { RETENUE_SUR(k); });
}

void RETENUE_SUP(int i) {
  if (TIGE_VALIDE("RETENUE_SUP", i)) EXECUTER("RETENUE_SUP", [=] { RETENUE_SUP_SUR(i); });
}

void RETENUE_INF(int i) {
  if (TIGE_VALIDE("RETENUE_INF", i)) EXECUTER("RETENUE_INF", [=] { RETENUE_INF_SUR(i); });
}
