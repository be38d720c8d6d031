// The subtraction series: set the first number, then take the digits of the
// second away from left to right, each on its own rod; where a rod holds too
// little the program explains the exchange with the rod on its left and
// prepares it, and the learner borrows one bead and adds the complement.
#include "abacus/abacus.h"
#include "activities/exercises/cadre_exo.h"
#include "base/base.h"
#include "platform/graphics.h"

// Row 0 the first operands, row 1 the second ones, one column per exercise.
static const int16_t A[2][8] = {{12, 13, 32, 18, 43, 77, 81, 69}, {2, 3, 5, 5, 15, 17, 27, 37}};
static const int16_t B[2][8] = {{29, 24, 951, 87, 267, 741, 1235, 2456},
                                {4, 2, 49, 18, 124, 537, 127, 1769}};

const SerieExo SERIE_SOUSTRACTION = {N_("EXERCICES SUR"), N_("LA SOUSTRACTION"), "-",
                                            OperationExo::soustraction};

static int16_t nb1, nb2, nb3;
static int16_t nb1m;   // the value the abacus must show after the last step
static int16_t nb1nm;  // the value before the current step, to which "r" returns

static int16_t PUISSANCE(int p) { return (int16_t)PUISSANCE10(p); }

// The value before the step, in ordinary form.
static void REMISE() {
  BARRE_MENU(BARRE_DEPLACEMENT);
  AFFICHE_NOMBRE((uint32_t)nb1nm);
}

static void EXPLIQUE(const char* l0, const char* l1, const char* l2, int marque) {
  TEXTE(l0, l1, l2);
  if (marque >= 0) AFFICHE_SIGNE(marque);
  PAUSE();
}

// A rod holding fives but no lower bead gives one five-bead back for five
// lower beads, so that a lower bead can be taken from it; its value stays.
static void DESCEND_LE_5(int tige) {
  BARRE_MENU(BARRE_SUIVANT_EXO);
  CINQ_EN_UNITES(tige);
  PAUSE();
}

// The nearest rod left of rod i - 1 that holds a bead, or -1 when none does
// down to rod 0.
static int PRETEUR(int i) {
  for (int k = i - 2; k >= 0; --k)
    if (!TIGE_VIDE(k)) return k;
  return -1;
}

// Rod i - 1 is empty: a bead is brought from the nearest rod that has one,
// each empty rod on the way receiving ten. The value shown never changes.
static void DEMONSTRATION_EMPRUNT(int i, int k) {
  EXPLIQUE(N_("Il n'y a pas de boules dans la colonne précédente"), N_("donc on en met par le système"),
           N_("''1 boule en vaut 10 dans la colonne suivante''."), -1);
  if (T[1][k] == 0) {
    EXPLIQUE(N_("Il faut descendre le 5 pour pouvoir enlever"), N_("une boule dans la colonne courante"),
             nullptr, k);
    DESCEND_LE_5(k);
  }
  EXPLIQUE(N_("c'est-à-dire enlever une boule dans la colonne "),
           N_("i puis ajouter 10 dans la colonne i+1, jusqu'à"),
           N_("ce que la colonne désirée ne soit plus vide."), -1);
  for (int z = k; z <= i - 2; ++z) {
    BARRE_MENU(BARRE_SUIVANT_EXO);
    EXECUTE_ORDRE(z, T[1][z]);
    PAUSE();
    BARRE_MENU(BARRE_SUIVANT_EXO);
    DIX_EN_TIGE(z + 1);
    PAUSE();
  }
  EXPLIQUE(nullptr, N_("Comme ceci !"), nullptr, -1);
}

// A tested step that puts chiffre on rod i or takes it away ("Enlevez" or
// "puis rajoutez" with chiffre on line 1, then ligne2): the abacus must
// then show the value before the step plus ecart.
static void ETAPE_CHIFFRE(int i, GenreEtape genre, const char* verbe, int16_t chiffre, const char* ligne2,
                          int16_t ecart, MomentRemise quand, Competences competences = 0) {
  nb1nm = nb1m;
  nb1m = (int16_t)(nb1nm + ecart);
  EtapeExo e = ETAPE_EXO(PARTIE_NOMBRE(genre, verbe, nullptr, ligne2, 1, (uint32_t)chiffre, 0), (uint32_t)nb1m);
  e.parties[0].marques[0] = (int16_t)i;
  e.parties[0].competences = competences;
  e.remise = REMISE;
  e.quand = quand;
  ETAPE_TESTEE(e);
}

static void ENLEVE_DIRECTEMENT(int i, int16_t chiffre2) {
  ETAPE_CHIFFRE(i, GenreEtape::retrait_direct, N_("Enlevez"), chiffre2, N_("de la colonne courante."),
                (int16_t)(-chiffre2 * PUISSANCE(12 - i)), MomentRemise::avant_consigne);
}

static void EMPRUNTE(int i, int16_t chiffre2, int k) {
  nb1nm = nb1m;
  // Both steps are the one subtraction of the digit, by its ten-complement.
  const Competences competences = competences_nombre(
      (uint64_t)nb1nm, Geste{SorteGeste::retire, (uint32_t)(chiffre2 * PUISSANCE(12 - i)), 0, 0});
  bool passe_par_la = false;
  Decimal chiffre = DECIMAL((uint32_t)chiffre2);
  EXPLIQUE(N_("Enlevez"), chiffre.ch, N_("de la colonne courante."), i);
  EXPLIQUE(N_("On ne peut pas soustraire directement"), chiffre.ch, N_("de la colonne courante."), i);
  if (TIGE_VIDE(i - 1)) {
    passe_par_la = true;
    DEMONSTRATION_EMPRUNT(i, k);
  } else if (T[1][i - 1] == 0) {
    EXPLIQUE(nullptr, N_("Il faut descendre le 5 pour pouvoir enlever"),
             N_("une boule dans la colonne courante."), i - 1);
    DESCEND_LE_5(i - 1);
  }

  nb1m = (int16_t)(nb1nm - PUISSANCE(13 - i));
  EtapeExo emprunt = ETAPE_EXO(passe_par_la ? PARTIE_EXO(GenreEtape::emprunt, N_("Effectuer le même travail"),
                                                         N_("puis enlevez 1 boule"),
                                                         N_("dans la colonne courante."))
                                            : PARTIE_EXO(GenreEtape::emprunt, nullptr, N_("Donc enlevez 1 boule"),
                                                         N_("dans la colonne courante.")),
                               (uint32_t)nb1m);
  emprunt.parties[0].marques[0] = (int16_t)(i - 1);
  emprunt.parties[0].competences = competences;
  emprunt.remise = REMISE;
  emprunt.quand = MomentRemise::apres_barre;
  emprunt.premiere_sans_remise = passe_par_la;  // the demonstrated position stays
  ETAPE_TESTEE(emprunt);

  const int16_t chif = (int16_t)(10 - chiffre2);
  ETAPE_CHIFFRE(i, GenreEtape::complement, N_("puis rajoutez"), chif, N_("dans la colonne courante."), (int16_t)(chif * PUISSANCE(12 - i)),
                MomentRemise::avant_barre, competences);
}

// Rod i takes the digit chiffre2 away, directly or by an exchange. When the
// learner's beads show the right value in a form that leaves no bead left of
// the rod to borrow, the value is first shown in ordinary form, where there
// always is one since nb1m is at least what is left of nb2, and the rod is
// taken up again.
static void COLONNE(int i, int16_t chiffre2, bool forme_ordinaire) {
  if (chiffre2 == 0) return;
  if (VALEUR_TIGE(i) >= chiffre2) {
    ENLEVE_DIRECTEMENT(i, chiffre2);
    return;
  }
  int k = PRETEUR(i);
  if (TIGE_VIDE(i - 1) && k < 0) {
    if (forme_ordinaire) return;  // nothing to borrow from even so
    AFFICHE_NOMBRE((uint32_t)nb1m);
    COLONNE(i, chiffre2, true);
    return;
  }
  EMPRUNTE(i, chiffre2, k);
}

void EXERCICE_SOUSTRACTION() {
  int16_t ii = exo.i;
  if (exo.impose) {
    nb1 = (int16_t)exo.impose->nb1;
    nb2 = (int16_t)exo.impose->nb2;
  } else if (exo.niveau == 1) {
    nb1 = (int16_t)(A[0][ii] + HASARD(20));
    nb2 = (int16_t)(A[1][ii] + HASARD(10));
  } else {
    nb1 = (int16_t)(B[0][ii] + HASARD(200));
    nb2 = (int16_t)(B[1][ii] + HASARD(20));
  }
  nb3 = (int16_t)(nb1 - nb2);
  AFFICHE_OPERATION((uint32_t)nb1, (uint32_t)nb2);

  ETAPE_TESTEE(ETAPE_EXO(PARTIE_NOMBRE(GenreEtape::premier_nombre, N_("Affichez le 1er nombre :"), nullptr, nullptr, 1,
                                       (uint32_t)nb1, 0),
                         (uint32_t)nb1));
  nb1m = nb1;
  int nbc2 = COMPTE_CHIFFRE((uint32_t)nb2);
  int16_t reste = nb2;  // what is left of nb2, digits taken from the most significant
  for (int i = 13 - nbc2; i <= 12; ++i) {
    int16_t poids = PUISSANCE(12 - i);
    int16_t chiffre2 = (int16_t)(reste / poids);
    reste = (int16_t)(reste - chiffre2 * poids);
    COLONNE(i, chiffre2, false);
  }

  TEXTE(N_("On obtient bien"), DECIMAL((uint32_t)nb3).ch);
  PAUSE();
  BARRE_MENU("");
}

void EX_SOUSTRACTION(int niveau) { SERIE_EXO(SERIE_SOUSTRACTION, niveau); }
