// The addition lesson: at level 1 three commented examples if the learner
// wants them, then eight examples of four pages each, paged forward with
// any key and back with "p".
#include "abacus/abacus.h"
#include "activities/activities.h"
#include "activities/lessons/lecon.h"
#include "base/base.h"
#include "platform/graphics.h"
#include "records/carnet.h"

static const char* const PAGES = N_("écran suivant : une touche   précédent : p");

// A step whose bead move the learner first reads about: the text, a key,
// the hint in the top bar, the move, a key.
static void LIRE_PUIS_VOIR(const char* ligne1, const char* ligne2, void (*mouvement)()) {
  TEXTE(nullptr, ligne1, ligne2);
  PAUSE();
  BARRE_SUIVANT();
  mouvement();
  PAUSE();
}

// 16 + 12: one digit on each rod, no exchange.
static void SEIZE_PLUS_DOUZE() {
  TEXTE(nullptr, N_("Pour commencer, voici un exemple élémentaire,"), N_("sans retenue."));
  PAUSE();
  TEXTE(nullptr, N_("Effectuons : 16 + 12 "), N_("on affiche tout d'abord 16"));
  BARRE_SUIVANT();
  AFFICHE_NOMBRE(16);
  PAUSE();
  LIRE_PUIS_VOIR(N_("On ajoute ensuite 1 dans la colonne des dizaines."), nullptr, [] { AJOUTER(10, 1); });
  TEXTE(nullptr, N_("Puis on ajoute 2 dans la colonne des unités."));
  BARRE_SUIVANT();
  PAUSE();
  AJOUTER(2, 0);
  PAUSE();
  TEXTE(nullptr, N_("On obtient bien "), "16 + 12 = 28 !");
  BARRE_SUIVANT();
  PAUSE();
}

// 53 + 13: the units rod fills its five lower beads, which are exchanged
// for an upper one before the last bead is added.
static void CINQUANTE_TROIS_PLUS_TREIZE() {
  TEXTE(N_("Effectuons maintenant "), "53 + 13", N_("on affiche donc 53."));
  BARRE_SUIVANT();
  AFFICHE_NOMBRE(53);
  PAUSE();
  LIRE_PUIS_VOIR(N_("On ajoute 1 dans la colonne des dizaines."), nullptr, [] { AJOUTER(10, 1); });
  LIRE_PUIS_VOIR(N_("Puis pour ajouter 3 aux unités il faut monter"), N_("les 2 boules du bas restantes "),
                 [] { EXECUTE_ORDRE(12, 7); });
  TEXTE(nullptr, N_("On obtient 5 que l'on affiche en haut"), N_("par le transfert habituel."));
  BARRE_SUIVANT();
  RETENUE_INF(12);  // a key, then the exchange
  PAUSE();
  LIRE_PUIS_VOIR(N_("Il reste alors à ajouter 1."), nullptr, [] { AJOUTER(1, 1); });
  TEXTE(nullptr, N_("On obtient bien 66 !"));
  PAUSE();
}

// 19 + 9: the units rod reaches ten and carries to the tens, then 8 goes
// in as 5 and 3 with no key between.
static void DIX_NEUF_PLUS_NEUF() {
  TEXTE(N_("Effectuons un exemple avec retenue : 19 + 9 "), N_("On affiche tout d'abord 19."));
  BARRE_SUIVANT();
  AFFICHE_NOMBRE(19);
  PAUSE();
  LIRE_PUIS_VOIR(N_("Pour ajouter 9 dans la colonne des unités"), N_("il faut d'abord ajouter 1."),
                 [] { EXECUTE_ORDRE(12, 7); });
  TEXTE(nullptr, N_("Puis effectuer la retenue."));
  BARRE_SUIVANT();
  RETENUE(12);  // a key before each of its two exchanges
  PAUSE();
  TEXTE(nullptr, N_("Il reste alors à ajouter 8."));
  BARRE_SUIVANT();
  PAUSE();
  AJOUTER(5, 1);
  delay(300);
  AJOUTER(3, 1);
  TEXTE(nullptr, N_("et on obtient 28."));
  PAUSE();
}

// The three commented examples, then the announcement of the others; the
// abacus keeps 28 until the first example page empties it.
static void EXEMPLES_DETAILLES() {
  SEIZE_PLUS_DOUZE();
  CINQUANTE_TROIS_PLUS_TREIZE();
  DIX_NEUF_PLUS_NEUF();
  setcolor(11);
  TEXTE(nullptr, N_("Voici maintenant d'autres exemples"), N_("moins détaillés."));
  setcolor(15);
  PAUSE();
}

// Row 0 the first numbers, row 1 the numbers added, one column per example.
static const int16_t A[2][8] = {{7, 11, 32, 18, 43, 77, 81, 69}, {2, 8, 5, 5, 15, 17, 27, 37}};
static const int16_t B[2][8] = {{123, 243, 951, 87, 267, 741, 1235, 2456},
                                {15, 46, 49, 118, 124, 537, 127, 1769}};

// Page p of example i, reached with key k (0 for the first page): 0 the
// operands, 1 the first number set, 2 the second announced, 3 the sum.
// Going back rebuilds the abacus from the first number.
static void COURS_PAGES_ADDITION(int p, int i, int niveau, signed char k) {
  int16_t nb1 = niveau == 1 ? A[0][i] : B[0][i];
  int16_t nb2 = niveau == 1 ? A[1][i] : B[1][i];
  int16_t nb3 = (int16_t)(nb1 + nb2);
  bool retour = k == 'p' || k == 'P';
  switch (p) {
    case 0:
      OPERANDES(nb1, "+", nb2);
      break;
    case 1:
      TEXTE(N_("on place les boules pour afficher le 1er nombre"), DECIMAL(nb1).ch);
      BARRE_MENU(PAGES);
      AFFICHE_NOMBRE((uint32_t)nb1);
      break;
    case 2:
      if (retour) {
        BARRE_MENU(PAGES);
        VIDER_BOULIER();
        AFFICHE_NOMBRE((uint32_t)nb1);
      }
      TEXTE(N_("on ajoute le 2ème nombre"), DECIMAL(nb2).ch);
      break;
    case 3:
      BARRE_MENU("écran suivant : ENTREE   précédent : p");
      if (retour) {
        VIDER_BOULIER();
        AFFICHE_NOMBRE((uint32_t)nb1);
      }
      AJOUTER((uint32_t)nb2, 1);
      TEXTE(N_("et on obtient le résultat !"), DECIMAL(nb3).ch);
      break;
    default:
      break;
  }
}

// One example, paged until Enter from page 3 on.
static void EXEMPLE_ADDITION(int16_t i, int niveau) {
  int16_t page = 0;
  COURS_PAGES_ADDITION(page, i, niveau, 0);
  int k = CLAVIER();
  for (;;) {
    if (k == 'p' || k == 'P') {
      if (page > 0) COURS_PAGES_ADDITION(--page, i, niveau, (signed char)k);
    } else {
      COURS_PAGES_ADDITION(++page, i, niveau, (signed char)k);
    }
    k = CLAVIER();
    if (k == TOUCHE_ENTREE && page >= 3) return;
  }
}

void ADDITION(int niveau) {
  static const char* const explication[] = {
      N_("L'addition est l'opération la plus simple sur un"),
      N_("boulier. Il suffit d'inscrire le premier nombre"),
      N_("et de rajouter les boules correspondant au second"),
      N_("nombre. Il est préférable d'effectuer cette opé-"),
      N_("ration de la gauche vers la droite.")};
  note_lecon(0, niveau);
  TITRE_LECON("COURS", N_("SUR L'ADDITION"), niveau);
  PAGE_EXPLICATION(1, N_("L'ADDITION"), 4, explication, 5);
  INITIALISATION_BOULIER();
  if (niveau == 1) {
    TEXTE(nullptr, N_("Voulez-vous des exemples détaillés ?"), N_("(o/n)"));
    BARRE_SUIVANT();
    int k = CLAVIER();
    if (OUI(k)) EXEMPLES_DETAILLES();
  }
  EXEMPLES(EXEMPLE_ADDITION, niveau);
}
