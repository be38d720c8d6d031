// The multiplication lesson: the multiplier on the left, the multiplicand on
// the right shifted by the multiplier's length; each multiplicand digit,
// from the last, adds its products at the right end and is then taken away.
#include "abacus/abacus.h"
#include "activities/activities.h"
#include "activities/lessons/lecon.h"
#include "base/base.h"
#include "platform/graphics.h"
#include "records/carnet.h"

// Row 0 the multiplicands, row 1 the multipliers, one column per example.
static const int16_t A[2][8] = {{3, 7, 11, 18, 43, 57, 21, 54}, {2, 3, 5, 6, 4, 11, 13, 11}};
static const int16_t B[2][8] = {{123, 118, 251, 67, 167, 341, 935, 2456},
                                {2, 7, 11, 54, 24, 37, 76, 123}};

// One partial product per pair of digits (level 1, or level 2 after "o"),
// else one per multiplicand digit; asked once per lesson.
static bool detaille = true;

// The product added at the right end, the arrows under the two digits used.
static void AJOUTE_PRODUIT(uint32_t nombre, const char* ligne1, int tige1, int tige2) {
  TEXTE(N_("On ajoute ensuite, sans décalage, le produit"), ligne1, DECIMAL((long)nombre).ch);
  AFFICHE_SIGNE(tige1);
  AFFICHE_SIGNE(tige2);
  BARRE_SUIVANT();
  PAUSE();
  AJOUTER(nombre, 1);
  PAUSE();
}

// Digit j of the multiplicand (1 = leftmost): its products, then its removal.
static void CHIFFRE_MULTIPLICANDE(uint32_t nb1, uint32_t nb2, int nc1, int nc2, int j) {
  int tige = 12 - nc1 - nc2 + j;  // where the digit lies
  uint32_t chiffre = (uint32_t)SEPARER_NOMBRE((int)nb1, j);
  if (detaille) {
    for (int l = nc2; l >= 1; --l)
      AJOUTE_PRODUIT(chiffre * (uint32_t)SEPARER_NOMBRE((int)nb2, l), N_("des chiffres courants."),
                     l - 1, tige);
  } else {
    AJOUTE_PRODUIT(chiffre * nb2, N_("du chiffre courant et du multiplicateur."), tige, nc2 - 1);
  }
  TEXTE(N_("On supprime ensuite le chiffre du multiplicande"), N_("qu'on a utilisé dans le calcul"),
        DECIMAL((long)chiffre).ch);
  AFFICHE_SIGNE(tige);
  PAUSE();
  BARRE_SUIVANT();
  SOUSTRAIRE(chiffre * PUISSANCE10(nc2));
  PAUSE();
}

static void EXEMPLE_MULTIPLICATION(int16_t i, int niveau) {
  uint32_t nb1 = (uint32_t)(niveau == 1 ? A[0][i] : B[0][i]);
  uint32_t nb2 = (uint32_t)(niveau == 1 ? A[1][i] : B[1][i]);
  int16_t nc1 = (int16_t)COMPTE_CHIFFRE(nb1);
  int16_t nc2 = (int16_t)COMPTE_CHIFFRE(nb2);
  PAGE_OPERANDES((long)nb1, "x", (long)nb2);
  TEXTE(N_("On place les boules pour afficher"), N_("le multiplicateur à gauche"), DECIMAL((long)nb2).ch);
  BARRE_SUIVANT();
  AFFICHE_NOMBRE_GAUCHE((int)nb2);
  PAUSE();
  TEXTE(N_("On place les boules pour afficher le"), N_("multiplicande à droite, avec le décalage"),
        DECIMAL((long)nb1).ch);
  BARRE_SUIVANT();
  AFFICHE_NOMBRE(nb1 * PUISSANCE10(nc2));
  PAUSE();
  for (int j = nc1; j >= 1; --j) CHIFFRE_MULTIPLICANDE(nb1, nb2, nc1, nc2, j);
  TEXTE(nullptr, N_("On enlève enfin le multiplicateur."), DECIMAL((long)nb2).ch);
  PAUSE();
  BARRE_SUIVANT();
  SUPPRIMER_GAUCHE((int)nb2);
  PAUSE();
  TEXTE(nullptr, N_("Et on obtient le résultat."), DECIMAL((long)(nb1 * nb2)).ch);
  PAUSE();
}

void MULTIPLICATION(int niveau) {
  static const char* const explication[] = {
      N_("     En pratique, la multiplication, à l'aide du"),
      N_("boulier chinois consiste à placer à gauche du bou-"),
      N_("lier le multiplicateur et à droite le multiplicande."),
      N_("     Il faut laisser à droite du boulier autant de"),
      N_("colonnes libres que le multiplicateur comprend de"),
      N_("chiffres."),
      N_("     Les petites flèches indiquent les chiffres"),
      N_("courants.")};
  note_lecon(2, niveau);
  TITRE_LECON(N_("COURS SUR LA"), N_("MULTIPLICATION"), niveau);
  TEXTE(N_("Il est préférable, pour mieux comprendre la"), N_("multiplication, de maîtriser l'addition et"),
        N_("la soustraction."));
  AFFICHE_FLECHE();
  INITIALISATION_BOULIER();
  BARRE_TITRE(N_("LA MULTIPLICATION "));
  PAUSE();
  PAGE_EXPLICATION(0, N_("LA MULTIPLICATION"), 3, explication, 8);
  PREPARE_ECRAN();
  INITIALISATION_BOULIER();
  BARRE_MENU("");
  detaille = true;
  if (niveau != 1) {
    TEXTE(nullptr, N_("Voulez-vous que les calculs soient détaillés ?"), N_("(o/n)"));
    int reponse = CARACTERE();  // an extended key gives 0: a "no"
    detaille = OUI(reponse);
  }
  EXEMPLES(EXEMPLE_MULTIPLICATION, niveau);
}
