// What the course menu and the exercise menu share: the eight choices of an
// operation and a level, and the prompt that closes an example or an
// exercise.
#include "activities/activities.h"
#include "base/base.h"
#include "platform/graphics.h"

// Choices 1 to 8: addition, subtraction, multiplication, division, each at
// level 1 then 2.
void LANCE_CHOIX(signed char touche, void (*const activite[4])(int niveau)) {
  const int choix = CHIFFRE_CHOISI(touche);
  if (choix < 1 || choix > 8) return;
  activite[(choix - 1) / 2]((choix - 1) % 2 + 1);
}

void LISTE_OPERATIONS() {
  ECRAN(3, 1, "  1- Addition niveau 1");
  ECRAN(4, 1, "  2- Addition niveau 2");
  ECRAN(5, 1, "  3- Soustraction niveau 1");
  ECRAN(6, 1, "  4- Soustraction niveau 2");
  ECRAN(7, 1, "  5- Multiplication niveau 1");
  ECRAN(8, 1, "  6- Multiplication niveau 2");
  ECRAN(9, 1, "  7- Division niveau 1");
  ECRAN(10, 1, "  8- Division niveau 2");
}

// The light-red key names are written over the white lines, centred the same
// way, so that they fill the gaps left for them.
void INVITE_FIN(const char* fin) {
  PREPARE_AFFICHE();
  setcolor(2);
  AFFICHE(0, fin);
  setcolor(15);
  AFFICHE(1, "Tapez     pour quitter");
  AFFICHE(2, "une              pour continuer.");
  setcolor(12);
  AFFICHE(1, "      ESC             ");
  AFFICHE(2, "    autre touche                ");
  setcolor(15);
}
