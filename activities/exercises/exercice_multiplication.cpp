// The multiplication series: the multiplier at the left end, the multiplicand
// at the right followed by as many empty rods as the multiplier has digits;
// from the units digit up, the product of each digit with the multiplier is
// added without shift and the digit is taken away. Level 2 multiplies by the
// whole multiplier at once, level 1 by its digits one by one.
#include "abacus/abacus.h"
#include "activities/exercises/cadre_exo.h"
#include "base/base.h"

// Row 0 the multiplicands, row 1 the multipliers, one column per exercise.
static const int16_t A[2][8] = {{3, 7, 11, 18, 43, 57, 21, 54}, {2, 3, 5, 6, 4, 11, 13, 11}};
static const int16_t B[2][8] = {{123, 118, 251, 67, 167, 341, 935, 2456},
                                {2, 7, 11, 54, 24, 37, 76, 123}};

const SerieExo SERIE_MULTIPLICATION = {N_("EXERCICES SUR"), N_("LA MULTIPLICATION"), "x",
                                              OperationExo::multiplication};

static uint32_t nb1, nb2;
static int nc1, nc2;
static uint32_t nombre1;  // what rods 3 to 12 showed before the current step
static uint32_t nombre2;  // what they must show after it

static void REMISE_MULTIPLICANDE() {
  BARRE_MENU(BARRE_SUIVANT_EXO);
  AFFICHE_NOMBRE_GAUCHE((int)nb2);
}

static void REMISE_SUPPRESSION() {
  BARRE_MENU(BARRE_SUIVANT_EXO);
  AFFICHE_NOMBRE(nombre1);
  AFFICHE_NOMBRE_GAUCHE((int)nb2);
}

static void REMISE_PRODUIT() {
  REDESSINE_GAUCHE((int16_t)nb2);
  REMISE_SUPPRESSION();
}

static void MULTIPLICATEUR_VIDE() { VIDER_BOULIER(); }

// The multiplier redrawn after a solution display, which may have damaged it.
static void APRES_ETAPE(const EtapeExo& e) {
  if (ETAPE_TESTEE(e) == 1) REDESSINE_GAUCHE((int16_t)nb2);
}

// The product of digit j: one check at level 2, one per multiplier digit at
// level 1. "r" takes the whole group up again from the value before it, and
// each check expects its own running total.
static void PRODUIT(int j, uint32_t dj) {
  int16_t tige = (int16_t)(12 - nc1 - nc2 + j);
  EtapeExo e = ETAPE_EXO(PARTIE_EXO(GenreEtape::produit, nullptr), 0);
  e.remise = REMISE_PRODUIT;
  e.quand = MomentRemise::avant_consigne;
  nombre1 = nombre2;  // the value before the group, to which a reset returns
  if (exo.niveau == 1) {
    e.nb_parties = (int16_t)nc2;
    for (int l = nc2; l >= 1; --l) {
      const uint32_t chiffre = (uint32_t)SEPARER_NOMBRE((int)nb2, l);
      uint32_t nombre = dj * chiffre;  // below 1000
      PartieExo& p = e.parties[nc2 - l];
      const Competences competences = competences_nombre(nombre2, Geste{SorteGeste::multiplie, dj, chiffre, 0});
      nombre2 += nombre;
      p = PARTIE_NOMBRE(GenreEtape::produit, N_("Ajoutez ensuite, sans décalage, le produit"), N_("des chiffres courants."),
                        nullptr, 2, nombre, nombre2);
      p.competences = competences;
      p.marques[0] = tige;
      p.marques[1] = (int16_t)(l - 1);
    }
  } else {
    uint32_t nombre = dj * nb2;
    const Competences competences = competences_nombre(nombre2, Geste{SorteGeste::multiplie, dj, nb2, 0});
    nombre2 += nombre;
    e.parties[0] = PARTIE_NOMBRE(GenreEtape::produit, N_("Ajoutez ensuite, sans décalage, le produit du"),
                                 N_("chiffre courant et du multiplicateur."), nullptr, 2, nombre,
                                 nombre2);
    e.parties[0].competences = competences;
    e.parties[0].marques[0] = tige;
    e.parties[0].marques[1] = (int16_t)(nc2 - 1);
  }
  APRES_ETAPE(e);
}

static void SUPPRESSION(int j, uint32_t dj) {
  uint32_t nombre = dj * PUISSANCE10(nc2);
  nombre1 = nombre2;
  nombre2 -= nombre;
  EtapeExo e = ETAPE_EXO(PARTIE_NOMBRE(GenreEtape::chiffre_utilise, N_("Supprimez ensuite le chiffre de M"),
                                       N_("que vous avez utilisé dans le calcul"), nullptr, 2, dj, 0),
                         nombre2);
  e.parties[0].marques[0] = (int16_t)(12 - nc1 - nc2 + j);
  e.remise = REMISE_SUPPRESSION;
  e.quand = MomentRemise::avant_consigne;
  APRES_ETAPE(e);
}

void EXERCICE_MULTIPLICATION() {
  int16_t i = exo.i;
  if (exo.impose) {
    nb1 = (uint32_t)exo.impose->nb1;
    nb2 = (uint32_t)exo.impose->nb2;
  } else if (exo.niveau == 1) {
    nb1 = (uint32_t)(A[0][i] + HASARD(20));
    nb2 = (uint32_t)(A[1][i] + HASARD(5));
  } else {
    nb1 = (uint32_t)(B[0][i] + HASARD(200));
    nb2 = (uint32_t)(B[1][i] + HASARD(50));
  }
  nc1 = COMPTE_CHIFFRE(nb1);
  nc2 = COMPTE_CHIFFRE(nb2);
  AFFICHE_OPERATION(nb1, nb2);

  EtapeExo multiplicateur = ETAPE_EXO(
      PARTIE_NOMBRE(GenreEtape::multiplicateur, N_("Affichez le multiplicateur à gauche"), nullptr, nullptr, 1, nb2, 0), nb2);
  multiplicateur.depart = 0;
  multiplicateur.code = (int16_t)nb2;
  multiplicateur.remise = MULTIPLICATEUR_VIDE;
  multiplicateur.quand = MomentRemise::apres_barre;
  multiplicateur.toujours = true;
  ETAPE_TESTEE(multiplicateur);

  nombre2 = nb1 * PUISSANCE10(nc2);
  EtapeExo multiplicande =
      ETAPE_EXO(PARTIE_NOMBRE(GenreEtape::multiplicande, N_("Affichez maintenant le multiplicande"),
                              N_("à droite, avec  le décalage"), nullptr, 2, nb1, 0),
                nombre2);
  multiplicande.code = 1;  // the shifted value is not given away
  multiplicande.remise = REMISE_MULTIPLICANDE;
  multiplicande.quand = MomentRemise::avant_consigne;
  APRES_ETAPE(multiplicande);
  nombre1 = nombre2;

  for (int j = nc1; j >= 1; --j) {
    uint32_t dj = (uint32_t)SEPARER_NOMBRE((int)nb1, j);
    PRODUIT(j, dj);
    SUPPRESSION(j, dj);
  }

  ENLEVE_GAUCHE(GenreEtape::multiplicateur_enleve, N_("Enlevez enfin le multiplicateur."), (int16_t)nb2, "", nb1 * nb2);
  BARRE_MENU("");
  TEXTE(N_("Voici le résultat final"), DECIMAL(nb1 * nb2).ch);
  AFFICHE_FLECHE();
  PAUSE();
}

void EX_MULTIPLICATION(int niveau) { SERIE_EXO(SERIE_MULTIPLICATION, niveau); }
