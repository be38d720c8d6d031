// Entry 2 of the main menu: the usage guide, ten pages that show how the
// abacus on screen is read and worked, paged forward with any key, back with
// p, left with Esc; the last page lets the learner try.
#include "activities/presentation/utilisation.h"

#include "abacus/abacus.h"
#include "activities/activities.h"
#include "activities/common/pages.h"
#include "base/base.h"
#include "interaction/interaction.h"
#include "platform/graphics.h"
#include "records/carnet.h"

static const LigneTitre TITRE[] = {{3, N_("UTILISATION")}, {5, N_("DU")}, {7, N_("BOULIER")}};
static const LigneTitre FERMETURE[] = {
    {3, N_("MAINTENANT")}, {5, N_("VOUS SAVEZ UTILISER")}, {7, N_("LE CALCULIN ...")}};

static bool en_arriere(char k) { return k == 'p' || k == 'P'; }

// A heading in the bar with the previous-page hint at its right.
static void BARRE_PREC(const char* titre) {
  BARRE_TITRE(titre);
  ECRAN(0, 3, "prec:p");
}

// Images put straight on a lower cell: they change the picture, not T.
static void IMAGE_BASSE(int x, int y, void* image, int mode) {
  putimage(orx + x * BX, oryinf + (y - 1) * BY, image, mode);
}

static void JETER_TOUCHES() {
  while (kbhit()) getch();
}

static void PAGE_1() {
  INITIALISATION_BOULIER();
  BARRE_TITRE(N_("UTILISATION DU BOULIER"));
  TEXTE(N_("Page suivante : tapez sur           "), N_("Page précédente :  "),
        N_("Vous pouvez quitter le programme en tapant    "));
  SURIMPRESSION(12, N_("                          une touche"), N_("                  p"),
                N_("                                           esc"));
}

static void PAGE_2(char k) {
  BARRE_TITRE(N_("POSITION DE DEPART"));
  if (en_arriere(k)) VIDER_BOULIER();  // the 123 of page 3
  ECRAN(0, 3, "prec:p");
  TEXTE(N_("Voici la position neutre du boulier."),
        N_("La valeur représentée est alors zéro."));
  AFFICHE_FLECHE();
}

static void PAGE_3(char k) {
  TEXTE(N_("Les colonnes représentent, de droite à gauche,"),
        N_("les unités, dizaines, centaines ..."), N_("Ici, on a affiché 123."));
  AFFICHE_FLECHE();
  BARRE_TITRE(N_("VALEUR DES COLONNES"));
  if (en_arriere(k)) VIDER_BOULIER();  // the 2705 of page 4
  ECRAN(0, 3, "prec:p");
  AFFICHE_NOMBRE(123);
}

static void PAGE_4() {
  TEXTE(N_("Chaque boule du haut 'baissée' vaut 5."),
        N_("Chaque boule du bas 'montée' vaut 1."), N_("Ici, on a représenté 2705."));
  AFFICHE_FLECHE();
  BARRE_TITRE(N_("VALEUR DES BOULES"));
  VIDER_BOULIER();
  ECRAN(0, 3, "prec:p");
  AFFICHE_NOMBRE(2705);
}

// Pages 5 and 6: an overfull units rod is set, then exchanged after a key.
static void ECHANGE(int rangee) {
  VIDER_BOULIER();
  EXECUTE_ORDRE(12, rangee);
  RETENUE(12);
  ECRAN(0, 3, "prec:p");
  TEXTE(nullptr, N_("Comme ceci !"));
  AFFICHE_FLECHE();
}

static void PAGE_5() {
  TEXTE(N_("deux boules du haut abaissées dans une"),
        N_("colonne équivalent à une boule du bas"),
        N_("montée dans la colonne de gauche suivante."));
  AFFICHE_FLECHE();
  BARRE_TITRE(N_("LES RETENUES"));
  ECHANGE(-3);  // both five-beads down, then one bead up on rod 11
}

static void PAGE_6(char k) {
  TEXTE(N_("Cinq boules du bas montées dans une"),
        N_("colonne équivalent à une boule du haut"),
        N_("baissée dans cette même colonne."));
  AFFICHE_FLECHE();
  if (en_arriere(k)) INITIALISATION_BOULIER();  // the cursor frames of page 7
  BARRE_TITRE(N_("LES RETENUES (suite)"));
  ECHANGE(7);  // five lower beads up, then one five-bead down
}

static void PAGE_7() {
  BARRE_TITRE(N_("POUR DEPLACER LES BOULES"));
  VIDER_BOULIER();
  IMAGE_BASSE(12, 7, curs, OR_PUT);
  ECRAN(0, 3, "prec:p");
  TEXTE(N_("On déplace le curseur avec les flèches"));
  pc_sleep(1);
  setcolor(2);
  AFFICHE(1, "<---");
  AFFICHE(1, "---");  // thickens the shaft
  setcolor(15);
  pc_sleep(1);
  AFFICHE(2, "comme ceci !");
  BARRE_PREC(N_("POUR DEPLACER LES BOULES"));
  IMAGE_BASSE(12, 7, bille, COPY_PUT);  // the cursor leaves rod 12...
  IMAGE_BASSE(11, 7, curs, OR_PUT);     // ...for rod 11
  AFFICHE_FLECHE();
  JETER_TOUCHES();
}

static void PAGE_8() {
  TEXTE(N_("On tape ensuite        pour déplacer les boules"),
        N_("à partir de la position du curseur"));
  SURIMPRESSION(2, N_("                ESPACE                         "));
  delay(1800);
  AFFICHE(2, "comme ceci !");
  BARRE_PREC(N_("POUR DEPLACER LES BOULES"));
  EXECUTE_ORDRE(11, 7);  // what Space does with the cursor there
  IMAGE_BASSE(11, 7, curs, OR_PUT);
  AFFICHE_FLECHE();
  JETER_TOUCHES();
}

// For a learner who taps, the trial's way of touching the beads.
static const char* const AU_DOIGT = N_("Au doigt : touchez les boules à déplacer.");

static void PAGE_9() {
  TEXTE(N_("Vous avez compris ?"), N_("Alors à vous de jouer !"), au_doigt() ? AU_DOIGT : nullptr);
  AFFICHE_FLECHE();
  BARRE_TITRE(N_("ESSAI"));
  VIDER_BOULIER();
  ECRAN(0, 3, "prec:p");
}

static void PAGE_10() {
  PREPARE_AFFICHE();
  BARRE_MENU("déplacement : ESPACE    pour arrêter : ENTREE");
  JEU(12, 7);
  BARRE_MENU("");
  PREPARE_AFFICHE();
  SURIMPRESSION(2, N_("Vous avez terminé."));
  AFFICHE(1, "Tapez     pour quitter");
  AFFICHE(2, "ou '  ' pour retourner à l'étape précédente.");
  SURIMPRESSION(12, nullptr, "      ESC             ",
                N_("     p                                      "));
}

void U_PAGES(int p, char k) {
  switch (p) {
    case 1: PAGE_1(); break;
    case 2: PAGE_2(k); break;
    case 3: PAGE_3(k); break;
    case 4: PAGE_4(); break;
    case 5: PAGE_5(); break;
    case 6: PAGE_6(k); break;
    case 7: PAGE_7(); break;
    case 8: PAGE_8(); break;
    case 9: PAGE_9(); break;
    case 10: PAGE_10(); break;
    default: break;
  }
}

void UTILISATION() {
  note_visite(true);
  PAGE_TITRE(14, TITRE, 3, 9);
  int16_t page = 1;
  char k = 0;
  U_PAGES(page, k);
  for (;;) {
    k = static_cast<char>(CLAVIER());
    if (k == TOUCHE_ECHAP) break;
    if (en_arriere(k)) {
      if (page > 1) U_PAGES(--page, k);
    } else if (page < 10) {
      U_PAGES(++page, k);
    }
  }
  note_fin_visite();
  PAGE_TITRE(12, FERMETURE, 3, 12);
}
