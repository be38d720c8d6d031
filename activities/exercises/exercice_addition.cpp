// The addition series: set the first number, then add the second to it with
// whatever moves and exchanges the learner chooses.
#include "abacus/abacus.h"
#include "activities/exercises/cadre_exo.h"
#include "base/base.h"

// Row 0 the first operands, row 1 the second ones, one column per exercise.
static const int16_t A[2][8] = {{7, 11, 32, 18, 43, 77, 81, 69}, {2, 8, 5, 5, 15, 17, 27, 37}};
// Smallest operands of level 2, before the random offsets: column 0 gives 123 to 323 plus 15 to
// 65. The largest sum, 2656 + 1819 = 4475, fits in int16_t.
static const int16_t B[2][8] = {{123, 243, 951, 87, 267, 741, 1235, 2456},
                                {15, 46, 49, 118, 124, 537, 127, 1769}};

const SerieExo SERIE_ADDITION = {"EXERCICES", N_("SUR L'ADDITION"), "+",
                                        OperationExo::addition};

// Kept at file level because the reset functions take no arguments.
static int16_t nb1, nb2, nb3;

static void REMISE_PREMIER() { VIDER_BOULIER(); }

static void REMISE_SECOND() {
  // This reset runs before CONSIGNE writes the top bar, so it puts the hint there itself.
  BARRE_MENU(BARRE_DEPLACEMENT);
  VIDER_BOULIER();
  AFFICHE_NOMBRE((uint32_t)nb1);
}

void EXERCICE_ADDITION() {
  int16_t i = exo.i;
  if (exo.impose) {
    nb1 = (int16_t)exo.impose->nb1;
    nb2 = (int16_t)exo.impose->nb2;
  } else if (exo.niveau == 1) {
    nb1 = (int16_t)(A[0][i] + HASARD(20));
    nb2 = (int16_t)(A[1][i] + HASARD(10));
  } else {
    nb1 = (int16_t)(B[0][i] + HASARD(200));
    nb2 = (int16_t)(B[1][i] + HASARD(50));
  }
  // Given operands must keep this sum within int16_t, at most 32767.
  nb3 = (int16_t)(nb1 + nb2);
  AFFICHE_OPERATION((uint32_t)nb1, (uint32_t)nb2);

  EtapeExo premier =
      ETAPE_EXO(PARTIE_NOMBRE(GenreEtape::premier_nombre, N_("Affichez le 1er nombre :"), nullptr, nullptr, 1, nb1, 0), nb1);
  premier.remise = REMISE_PREMIER;
  premier.quand = MomentRemise::apres_barre;
  ETAPE_TESTEE(premier);

  // The whole sum is expected, not the number added: for 43 and 15 the rods must show 58, whatever
  // moves led there. On "r" the first number is set again.
  EtapeExo second = ETAPE_EXO(
      PARTIE_NOMBRE(GenreEtape::ajout_du_second_nombre, N_("Ajoutez maintenant le 2ème nombre"), nullptr, nullptr, 1, nb2, 0), nb3);
  second.remise = REMISE_SECOND;
  second.quand = MomentRemise::avant_barre;
  ETAPE_TESTEE(second);
  BARRE_MENU("");
}

void EX_ADDITION(int niveau) { SERIE_EXO(SERIE_ADDITION, niveau); }
