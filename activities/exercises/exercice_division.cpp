// The division series: the divisor at the left end, the dividend at the
// right, taken up rod by rod from its leading digit. A rod holding at least
// the divisor gets its quotient on the rod to its left and keeps the
// remainder; a smaller one is read as tens: it takes the quotient of ten
// times its number and passes the remainder to the next rod.
#include "abacus/abacus.h"
#include "activities/exercises/cadre_exo.h"
#include "base/base.h"

// Row 0 the dividends, row 1 the divisors, one column per exercise.
static const int16_t A[2][8] = {{10, 12, 20, 27, 61, 126, 115, 277}, {2, 4, 6, 6, 5, 6, 7, 8}};
static const int32_t B[2][8] = {{202, 1192, 2580, 5187, 9600, 11739, 10542, 74277},
                                {2, 7, 8, 5, 8, 3, 7, 8}};

const SerieExo SERIE_DIVISION = {"EXERCICES", N_("SUR LA DIVISION"), "/",
                                        OperationExo::division};

static uint32_t nb1;
static int16_t nb2;
static uint32_t nombre;   // what rods 3 to 12 must show after the current step
static uint32_t nombre1;  // what they showed before it
static int16_t ajout;     // a remainder set on the next rod without exchange, still there

// The most a rod can show and still be set without exchange by the
// solution display.
static const int16_t PLEIN = 14;

// The method run on the rods of the dividend alone: true when no rod ever
// has to hold more than PLEIN, so that every step can be done and shown.
bool FAISABLE(uint32_t dividende, int16_t diviseur) {
  int16_t v[13] = {0};
  int nc = COMPTE_CHIFFRE(dividende);
  for (int r = 12; r >= 13 - nc; --r, dividende /= 10) v[r] = (int16_t)(dividende % 10);
  int j = 13 - nc;
  while (j <= 12) {
    int16_t quot = (int16_t)(v[j] / diviseur), rest = (int16_t)(v[j] % diviseur);
    if (quot > 0) {
      v[j - 1] = (int16_t)(v[j - 1] + quot);
      v[j] = rest;
      if (v[j - 1] > PLEIN) return false;
      if (j == 12) return true;
    } else if (v[j] == 0 || j == 12) {
      ++j;
    } else {
      int16_t dix = (int16_t)(v[j] * 10);
      v[j] = (int16_t)(dix / diviseur);
      v[j + 1] = (int16_t)(v[j + 1] + dix % diviseur);
      if (v[j + 1] > PLEIN) return false;
      ++j;
    }
  }
  return true;
}

static void TIRAGE() {
  if (exo.impose) {  // made feasible by whoever gave them
    nb1 = exo.impose->nb1;
    nb2 = (int16_t)exo.impose->nb2;
    return;
  }
  int16_t i = exo.i;
  do {
    if (exo.niveau == 1) {
      nb1 = (uint32_t)(A[0][i] + HASARD(20));
      nb2 = (int16_t)(A[1][i] + HASARD(2));
    } else {
      nb1 = (uint32_t)(B[0][i] + HASARD(200));
      nb2 = (int16_t)(B[1][i] + HASARD(2));
    }
  } while (!FAISABLE(nb1, nb2));
}

static void REMISE_DIVIDENDE() { REDESSINE_GAUCHE(nb2); }

static void DIVISEUR_VIDE() { VIDER_BOULIER(); }

// The position before the step, with a pending remainder on its rod as the
// solution display shows it.
static void REMISE() {
  REDESSINE_GAUCHE(nb2);
  AFFICHE_NOMBRE(nombre1 - (uint32_t)ajout);
  AJOUTER((uint32_t)ajout, 0);
}

// A step on rod j: its lines, the mark under the rod, the reset of the steps
// of the method; the divisor is redrawn after a solution display.
static int16_t ETAPE_TIGE(int j, GenreEtape genre, const char* l0, const char* l1, int16_t chiffre,
                          int16_t ajout_solution, Competences competences = 0) {
  EtapeExo e = ETAPE_EXO(PARTIE_NOMBRE(genre, l0, l1, nullptr, 2, (uint32_t)chiffre, 0), nombre);
  e.parties[0].marques[0] = (int16_t)j;
  e.parties[0].competences = competences;
  e.ajout = ajout_solution;
  e.remise = REMISE;
  e.quand = MomentRemise::avant_consigne;
  int verdict = ETAPE_TESTEE(e);
  if (verdict == 1) REDESSINE_GAUCHE(nb2);
  return (int16_t)verdict;
}

// An explanation on line 1 with rod j marked; it needs only a key.
static void MONTRE_TIGE(int j, const char* ligne) {
  TEXTE(nullptr, ligne);
  AFFICHE_SIGNE(j);
}

// The rod holds at least the divisor: the quotient goes to the rod on the
// left, the remainder replaces the rod's number.
static void QUOTIENT_A_GAUCHE(int j, int16_t quot, int16_t rest) {
  nombre1 = nombre;
  nombre += (uint32_t)quot * PUISSANCE10(13 - j);
  DECODE_BOULIER();
  const Competences competences = competences_geste(DECODE, Geste{SorteGeste::divise, 0, (uint32_t)nb2, j});
  ETAPE_TIGE(j, GenreEtape::quotient, N_("Ajoutez le quotient du chiffre courant"), N_("et du diviseur dans la colonne de gauche"),
             quot, ajout, competences);
  nombre1 = nombre;
  nombre = nombre - (uint32_t)VALEUR_TIGE(j) * PUISSANCE10(12 - j) +
           (uint32_t)rest * PUISSANCE10(12 - j);
  ETAPE_TIGE(j, GenreEtape::reste, N_("Annulez la colonne courante."), N_("Mettez y le reste de chiffre / d"), rest, 0);
  ajout = 0;
}

// The rod holds less than the divisor: read as tens, it takes the quotient,
// and the remainder is added to the next rod. Returns what that rod then holds.
static int16_t DIX_FOIS(int j, int16_t chiffre) {
  chiffre = (int16_t)(chiffre * 10);
  BARRE_MENU(BARRE_SUIVANT_EXO);
  MONTRE_TIGE(j, N_("Multipliez mentalement le chiffre courant par 10"));
  PAUSE();
  int16_t quot = (int16_t)(chiffre / nb2), rest = (int16_t)(chiffre % nb2);

  nombre1 = nombre;
  nombre = nombre - (uint32_t)VALEUR_TIGE(j) * PUISSANCE10(12 - j) +
           (uint32_t)quot * PUISSANCE10(12 - j);
  ETAPE_TIGE(j, GenreEtape::quotient_par_dix, N_("Videz la colonne courante. Affichez y le"),
             N_("quotient du nombre obtenu et du diviseur:"), quot, 0, bit_competence(QUOTIENT));
  ajout = 0;

  int16_t suivant = (int16_t)(VALEUR_TIGE(j + 1) + rest);
  uint32_t report = (uint32_t)rest * PUISSANCE10(11 - j);
  nombre1 = nombre;
  nombre += report;
  // The remainder is shown on its rod without exchange when the rod can
  // hold it that way; a learner's own form of the rods may not allow it.
  int16_t chiffre_suivant = (int16_t)((nombre1 / PUISSANCE10(11 - j)) % 10);
  int16_t ajout_solution = chiffre_suivant + rest <= PLEIN ? (int16_t)report : 0;
  ETAPE_TIGE(j, GenreEtape::report_du_reste, N_("Ajoutez le reste dans la colonne"), N_("suivante (de droite)"), rest, ajout_solution);
  ajout = ajout_solution;
  return suivant;
}

static void METHODE() {
  ajout = 0;
  nombre = nombre1 = nb1;
  int j = 13 - COMPTE_CHIFFRE(nb1);
  int16_t chiffre = VALEUR_TIGE(j);
  while (j <= 12) {
    int16_t quot = (int16_t)(chiffre / nb2), rest = (int16_t)(chiffre % nb2);
    if (RECOMMENCER_DEMANDE()) REDESSINE_GAUCHE(nb2);
    if (quot > 0) {
      QUOTIENT_A_GAUCHE(j, quot, rest);
      if (j == 12) return;
      chiffre = VALEUR_TIGE(j);  // taken up again: normally the remainder just set
    } else if (chiffre == 0) {
      MONTRE_TIGE(j, N_("La colonne est vide, on passe donc à la suivante."));
      BARRE_MENU(BARRE_SUIVANT_EXO);  // the hint comes after the text here
      PAUSE();
      if (j == 12) return;
      chiffre = VALEUR_TIGE(++j);
    } else if (j == 12) {
      return;  // the remainder stays on the units rod
    } else {
      chiffre = DIX_FOIS(j, chiffre);
      ++j;
    }
  }
}

void EXERCICE_DIVISION() {
  TIRAGE();
  uint32_t quotient = nb1 / (uint32_t)nb2, reste = nb1 % (uint32_t)nb2;
  AFFICHE_OPERATION(nb1, (uint32_t)nb2);

  EtapeExo diviseur = ETAPE_EXO(
      PARTIE_NOMBRE(GenreEtape::diviseur, N_("Affichez le diviseur à gauche"), nullptr, nullptr, 1, (uint32_t)nb2, 0),
      (uint32_t)nb2);
  diviseur.depart = 0;
  diviseur.code = nb2;
  diviseur.remise = DIVISEUR_VIDE;
  diviseur.quand = MomentRemise::apres_barre;
  diviseur.toujours = true;
  ETAPE_TESTEE(diviseur);

  EtapeExo dividende = ETAPE_EXO(
      PARTIE_NOMBRE(GenreEtape::dividende, N_("Affichez maintenant le dividende"), N_("à droite"), nullptr, 2, nb1, 0), nb1);
  dividende.remise = REMISE_DIVIDENDE;
  dividende.quand = MomentRemise::avant_consigne;
  if (ETAPE_TESTEE(dividende) == 1) REDESSINE_GAUCHE(nb2);

  METHODE();

  ENLEVE_GAUCHE(GenreEtape::diviseur_enleve, N_("Enlevez enfin le diviseur."), nb2, BARRE_DEPLACEMENT, quotient * 10 + reste);
  BARRE_MENU("");
  TEXTE(N_("Voici le résultat final (quotient et reste)"), DECIMAL(quotient).ch, DECIMAL(reste).ch);
  AFFICHE_FLECHE();
  PAUSE();
  BARRE_MENU("");
}

void EX_DIVISION(int niveau) { SERIE_EXO(SERIE_DIVISION, niveau); }
