// The division lesson: a one-digit divisor on the left, the dividend on the
// right; the rods are divided from left to right, each quotient digit going
// to the rod on the left, and rod 12 keeps the remainder.
#include "abacus/abacus.h"
#include "activities/activities.h"
#include "activities/lessons/lecon.h"
#include "base/base.h"
#include "platform/graphics.h"
#include "records/carnet.h"

// Row 0 the dividends, row 1 the divisors, one column per example.
static const int16_t A[2][8] = {{6, 12, 20, 27, 61, 126, 115, 277}, {2, 4, 6, 6, 5, 6, 7, 9}};
static const int32_t B[2][8] = {{238, 1192, 2580, 5187, 9600, 11739, 10542, 74277},
                                {3, 7, 8, 5, 9, 3, 7, 9}};

// The bead moves of a step: the hint in the top bar, then `AJOUTER` without
// exchanges (a rod may go above nine until it is divided), then a key.
static void AJOUTE_SUR(int tige, int16_t valeur) {
  AJOUTER((uint32_t)valeur * PUISSANCE10(12 - tige), 0);
  PAUSE();
}

// The rod's value is at least the divisor: the quotient goes to the rod on
// the left and the remainder stays. Returns what the rod then holds.
static int16_t DIVISE_TIGE(int j, int16_t chiffre, int16_t nb2) {
  int16_t quot = (int16_t)(chiffre / nb2), rest = (int16_t)(chiffre % nb2);
  TEXTE(N_("On ajoute le quotient du chiffre courant"), N_("et du diviseur dans la colonne de gauche"),
        DECIMAL(quot).ch);
  AFFICHE_SIGNE(j);
  BARRE_SUIVANT();
  PAUSE();
  AJOUTE_SUR(j - 1, quot);
  TEXTE(N_("On annule la colonne courante."), N_("On y met le reste de chiffre / d"), DECIMAL(rest).ch);
  AFFICHE_SIGNE(j);
  BARRE_SUIVANT();
  VIDER_COLONNE(j);
  PAUSE();
  AJOUTE_SUR(j, rest);
  return VALEUR_TIGE(j);
}

// The rod's value is smaller than the divisor: ten times it is divided in
// the head, the rod takes the quotient and the next rod the remainder.
// Returns what the next rod then holds.
static int16_t DIX_FOIS(int j, int16_t chiffre, int16_t nb2) {
  chiffre = (int16_t)(chiffre * 10);
  TEXTE(N_("On ne peut pas diviser le chiffre courant par"), DECIMAL(nb2).ch,
        N_("on le multiplie donc mentalement par 10."));
  AFFICHE_SIGNE(j);
  int16_t quot = (int16_t)(chiffre / nb2), rest = (int16_t)(chiffre % nb2);
  PAUSE();
  TEXTE(N_("On vide la colonne courante."), N_("On y affiche le quotient :"), DECIMAL(quot).ch);
  AFFICHE_SIGNE(j);
  BARRE_SUIVANT();
  VIDER_COLONNE(j);
  PAUSE();
  AJOUTE_SUR(j, quot);
  int16_t suivant = (int16_t)(VALEUR_TIGE(j + 1) + rest);
  TEXTE(N_("On ajoute le reste dans la colonne"), N_("suivante (de droite)"), DECIMAL(rest).ch);
  AFFICHE_SIGNE(j);
  BARRE_SUIVANT();
  PAUSE();
  AJOUTE_SUR(j + 1, rest);
  return suivant;
}

// From the dividend's first rod to the units rod.
static void DIVISE_CHIFFRES(int16_t nc1, int16_t nb2) {
  int j = 13 - nc1;
  int16_t chiffre = VALEUR_TIGE(j);
  while (j <= 12) {
    if (chiffre >= nb2) {
      chiffre = DIVISE_TIGE(j, chiffre, nb2);
      if (j == 12) break;
    } else if (chiffre == 0) {
      if (j == 12) break;  // an empty units rod is a remainder of zero
      TEXTE(nullptr, N_("La colonne est vide, on passe donc à la suivante."));
      AFFICHE_SIGNE(j);
      BARRE_SUIVANT();
      PAUSE();
      ++j;
      chiffre = VALEUR_TIGE(j);
    } else if (j < 12) {
      chiffre = DIX_FOIS(j, chiffre, nb2);
      ++j;
    } else {
      break;  // the units rod keeps the remainder
    }
  }
}

// The words quotient and reste, each in the colour of its number below,
// fill the two gaps of the white sentence (the three strings have the same
// length and the same centring).
static void RESULTAT(int16_t quotient, int16_t reste) {
  TEXTE(N_("Et on obtient le résultat. (         et       )"));
  SURIMPRESSION(11, N_("                            quotient           "));
  SURIMPRESSION(10, N_("                                        reste  "));
  SURIMPRESSION(11, nullptr, DECIMAL(quotient).ch);
  SURIMPRESSION(10, nullptr, nullptr, DECIMAL(reste).ch);
  PAUSE();
}

static void EXEMPLE_DIVISION(int16_t i, int niveau) {
  uint32_t nb1 = (uint32_t)(niveau == 1 ? A[0][i] : B[0][i]);
  int16_t nb2 = (int16_t)(niveau == 1 ? A[1][i] : B[1][i]);
  int16_t nc1 = (int16_t)COMPTE_CHIFFRE(nb1);
  int16_t quotient = (int16_t)(nb1 / (uint32_t)nb2);
  int16_t reste = (int16_t)(nb1 % (uint32_t)nb2);
  PAGE_OPERANDES((long)nb1, "/", nb2);
  TEXTE(N_("On place les boules pour afficher"), N_("le diviseur à gauche"), DECIMAL(nb2).ch);
  BARRE_SUIVANT();
  AFFICHE_NOMBRE_GAUCHE(nb2);
  PAUSE();
  TEXTE(N_("On place les boules pour afficher le"), N_("dividende à droite"), DECIMAL((long)nb1).ch);
  BARRE_SUIVANT();
  AFFICHE_NOMBRE(nb1);
  PAUSE();
  DIVISE_CHIFFRES(nc1, nb2);
  TEXTE(nullptr, N_("On enlève enfin le diviseur."), DECIMAL(nb2).ch);
  BARRE_SUIVANT();
  SUPPRIMER_GAUCHE(nb2);
  PAUSE();
  RESULTAT(quotient, reste);
}

void DIVISION(int niveau) {
  static const char* const explication[] = {
      N_("   Il faut être attentif à la position des boules."),
      N_("   Pour un diviseur inférieur à 10, le calcul ter-"),
      N_("miné, le quotient aura pris la place du dividende,"),
      N_("la dernière colonne de droite représentera le"),
      N_("reste (on n'étudiera que la division entière)."),
      N_("   Plus généralement, une division avec un divi-"),
      N_("seur à n chiffres donnera un quotient décalé de n"),
      N_("colonnes, ici les diviseurs n'auront qu'un chiffre."),
      N_("   On notera D, le dividende, et d, le diviseur :"),
      N_("D / d")};
  note_lecon(3, niveau);
  TITRE_LECON("COURS", N_("SUR LA DIVISION"), niveau);
  TEXTE(N_("Le dividende se place à droite"), N_("et le diviseur à gauche"), N_("Ici on a posé 123 / 6"));
  AFFICHE_FLECHE();
  INITIALISATION_BOULIER();
  BARRE_TITRE(N_("LA DIVISION"));
  AFFICHE_NOMBRE(123);
  AFFICHE_NOMBRE_GAUCHE(6);
  PAUSE();
  TEXTE(nullptr, N_("La division s'effectue de gauche à droite."),
        N_("La petite flèche indique le chiffre courant."));
  AFFICHE_SIGNE(10);
  AFFICHE_FLECHE();
  PAUSE();
  PAGE_EXPLICATION(0, N_("LA DIVISION"), 2, explication, 10);
  PREPARE_ECRAN();
  INITIALISATION_BOULIER();
  EXEMPLES(EXEMPLE_DIVISION, niveau);
}
