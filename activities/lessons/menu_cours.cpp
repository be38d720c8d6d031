// The course menu: the eight lessons, one per operation and level.
#include "activities/activities.h"
#include "base/base.h"
#include "platform/graphics.h"

void (*const LECONS[4])(int niveau) = {ADDITION, SOUSTRACTION, MULTIPLICATION, DIVISION};

static void DESSINE_MENU_COURS(int code) {
  PREPARE_ECRAN();
  setcolor(9);
  settextstyle(1, 0, 12 / taille);
  ECRAN(0, 0, "COURS");
  setcolor(15);
  coin_eleve((MAXX + textwidth("COURS")) / 2);
  LISTE_OPERATIONS();
  ECRAN(11, 1, code == 1 ? "esc- Retour au menu principal" : N_("esc- Retour à l'utilisation libre"));
}

void MENU_COURS(int code) {
  signed char k = 0;  // codes above 127 start no lesson
  for (;;) {
    LANCE_CHOIX(k, LECONS);
    DESSINE_MENU_COURS(code);
    k = (signed char)CLAVIER();
    if (k == TOUCHE_ECHAP) return;
  }
}
