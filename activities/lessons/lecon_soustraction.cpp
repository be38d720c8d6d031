// The subtraction lesson: the minuend is set, then the digits of the
// subtrahend are taken away from left to right; level 1 without borrowing,
// level 2 borrowing from the rods on the left.
#include "abacus/abacus.h"
#include "activities/activities.h"
#include "activities/lessons/lecon.h"
#include "base/base.h"
#include "records/carnet.h"

// Row 0 the minuends, row 1 the subtrahends, one column per example.
static const int16_t A[2][8] = {{8, 18, 27, 8, 49, 377, 2588, 8768},
                                {2, 3, 12, 6, 35, 225, 1355, 6424}};
static const int16_t B[2][8] = {{23, 43, 267, 741, 989, 2432, 154, 1004},
                                {5, 16, 124, 537, 872, 876, 7, 7}};

// One step on rod `tige`: the text, the arrow under the rod, a key.
static void ETAPE_TIGE(int tige, const char* l0, const char* l1, const char* l2 = nullptr) {
  TEXTE(l0, l1, l2);
  AFFICHE_SIGNE(tige);
  PAUSE();
}

// Then the bead move itself: the hint in the top bar, the move, a key.
static void MOUVEMENT(int tige, int rang) {
  BARRE_SUIVANT();
  EXECUTE_ORDRE(tige, rang);
  PAUSE();
}

// A rod holding only its five-bead shows it as five lower beads.
static void DESCEND_LE_5(int tige) {
  ETAPE_TIGE(tige, nullptr, N_("On descend le 5"));
  BARRE_SUIVANT();
  CINQ_EN_UNITES(tige);
  PAUSE();
}

// Level 1: the rod always holds at least the digit.
static void CHIFFRE_SIMPLE(int i, int16_t chiffre2) {
  int16_t totalinf = T[1][i];
  if (totalinf >= chiffre2) {
    ETAPE_TIGE(i, N_("Il y a assez de boules dans la colonne"), N_("donc on retire en bas"),
               DECIMAL(chiffre2).ch);
    MOUVEMENT(i, totalinf - chiffre2 + 1);
    return;
  }
  ETAPE_TIGE(i, nullptr, N_("Il y a assez de boules dans la colonne"), N_("donc on retire 5 en haut"));
  MOUVEMENT(i, -1);
  int16_t chif = (int16_t)(chiffre2 - 5);
  if (chif > 0) {
    ETAPE_TIGE(i, N_("puis on retire "), DECIMAL(chif).ch, N_("en bas"));
    MOUVEMENT(i, totalinf - chif + 1);
  } else if (chif < 0) {
    chif = (int16_t)(5 - chiffre2);
    ETAPE_TIGE(i, N_("puis on rajoute"), DECIMAL(chif).ch, N_("en bas"));
    MOUVEMENT(i, totalinf + chif + 2);
  }
}

// Level 2, rod i - 1 empty: the nearest rod on the left that holds beads
// gives one, and every empty rod on the way passes through ten.
static void EMPRUNT_LOINTAIN(int i) {
  ETAPE_TIGE(i, N_("Il n'y a pas de boule dans la colonne"), N_("précédente donc on en met par le système"),
             N_("''1 boule en vaut 10 dans la colonne suivante''"));
  int k = i - 2;
  while (k >= 0 && TIGE_VIDE(k)) --k;
  if (k < 0) {
    ERREUR_INTERNE("SOUSTRACTION", "aucune boule a emprunter a gauche");
    return;
  }
  if (T[1][k] == 0) DESCEND_LE_5(k);
  for (int z = k; z <= i - 2; ++z) {
    ETAPE_TIGE(z, nullptr, N_("On enlève une boule dans la colonne courante"));
    MOUVEMENT(z, T[1][z]);
    ETAPE_TIGE(z + 1, nullptr, N_("puis on ajoute 10 dans la colonne suivante"));
    BARRE_SUIVANT();
    DIX_EN_TIGE(z + 1);
    PAUSE();
  }
}

// Level 2: when the rod holds less than the digit, ten is taken from the
// rod on the left and the difference added to this one.
static void CHIFFRE_EMPRUNT(int i, int16_t chiffre2) {
  int16_t chiffre = VALEUR_TIGE(i);
  if (chiffre2 == 0) return;
  if (chiffre >= chiffre2) {
    ETAPE_TIGE(i, N_("Il y a assez de boules dans la colonne"), N_("donc on retire"), DECIMAL(chiffre2).ch);
    BARRE_SUIVANT();
    SOUSTRAIRE(chiffre2 * PUISSANCE10(12 - i));
    PAUSE();
    return;
  }
  int16_t chif = (int16_t)(10 - chiffre2);
  if (TIGE_VIDE(i - 1)) {
    EMPRUNT_LOINTAIN(i);
    ETAPE_TIGE(i, N_("Maintenant on peut retirer"), DECIMAL(chiffre2).ch, N_("dans la colonne courante."));
  }
  if (T[1][i - 1] == 0) DESCEND_LE_5(i - 1);
  ETAPE_TIGE(i - 1, nullptr, N_("On enlève 10"));
  MOUVEMENT(i - 1, T[1][i - 1]);
  ETAPE_TIGE(i, nullptr, N_("puis on rajoute la différence :"), DECIMAL(chif).ch);
  BARRE_SUIVANT();
  AJOUTER(chif * PUISSANCE10(12 - i), 1);
  PAUSE();
}

static void EXEMPLE_SOUSTRACTION(int16_t ii, int niveau) {
  int16_t nb1 = niveau == 1 ? A[0][ii] : B[0][ii];
  int16_t nb2 = niveau == 1 ? A[1][ii] : B[1][ii];
  int16_t nb3 = (int16_t)(nb1 - nb2);
  int16_t nbc2 = (int16_t)COMPTE_CHIFFRE((uint32_t)nb2);
  PAGE_OPERANDES(nb1, "-", nb2);
  TEXTE(nullptr, N_("on place les boules pour afficher le 1er nombre"), DECIMAL(nb1).ch);
  BARRE_SUIVANT();
  AFFICHE_NOMBRE((uint32_t)nb1);
  PAUSE();
  for (int i = 13 - nbc2; i <= 12; ++i) {
    uint32_t poids = PUISSANCE10(12 - i);
    int16_t chiffre2 = (int16_t)(nb2 / poids);  // what is left begins with this digit
    ETAPE_TIGE(i, N_("on doit enlever"), DECIMAL(chiffre2).ch, N_("dans la colonne courante."));
    if (niveau == 1)
      CHIFFRE_SIMPLE(i, chiffre2);
    else
      CHIFFRE_EMPRUNT(i, chiffre2);
    nb2 = (int16_t)(nb2 - chiffre2 * poids);
  }
  TEXTE(nullptr, N_("On obtient bien"), DECIMAL(nb3).ch);
  PAUSE();
}

void SOUSTRACTION(int niveau) {
  static const char* const simple[] = {
      N_("     Ce niveau correspond à la soustraction"),
      N_("simple, c'est-à-dire lorsqu'il y a toujours assez"),
      N_("de boules dans la colonne courante pour enlever le"),
      N_("chiffre du nombre à soustraire."),
      N_("     La petite flèche indique le chiffre courant.")};
  static const char* const emprunt[] = {
      N_("     Ce niveau correspond aux soustractions plus"),
      N_("difficiles, c'est à dire lorsqu'on doit retirer à"),
      N_("un chiffre établi sur le boulier, un chiffre plus"),
      N_("grand. Il faut alors, enlever une dizaine, puis"),
      N_("rajouter la différence."),
      N_("     La petite flèche indique le chiffre courant.")};
  note_lecon(1, niveau);
  TITRE_LECON(N_("COURS SUR LA"), N_("SOUSTRACTION"), niveau);
  if (niveau == 1)
    PAGE_EXPLICATION(1, N_("LA SOUSTRACTION"), 4, simple, 5);
  else
    PAGE_EXPLICATION(1, N_("LA SOUSTRACTION"), 4, emprunt, 6);
  INITIALISATION_BOULIER();
  EXEMPLES(EXEMPLE_SOUSTRACTION, niveau);
}
