// The course menu: the eight lessons, one per operation and level.
#include "activities/activities.h"
#include "base/base.h"
#include "platform/codes_touches.h"
#include "platform/graphics.h"

// Choices 1 to 8: addition, subtraction, multiplication, division, each at
// level 1 then 2.
static void LANCE_LECON(signed char touche) {
  const int choix = CHOIX_OPERATION(touche);
  const int niveau = (choix + 1) % 2 + 1;
  switch ((choix + 1) / 2) {
    case 1: ADDITION(niveau); break;
    case 2: SOUSTRACTION(niveau); break;
    case 3: MULTIPLICATION(niveau); break;
    case 4: DIVISION(niveau); break;
    default: break;
  }
}

static void DESSINE_MENU_COURS(int code) {
  PREPARE_ECRAN();
  setcolor(9);
  settextstyle(1, 0, 12 / taille);
  ECRAN(0, 0, "COURS");
  setcolor(15);
  settextstyle(2, 0, 0);
  LISTE_OPERATIONS();
  ECRAN(11, 1, code == 1 ? "esc- Retour au menu principal" : "esc- Retour à l'utilisation libre");
}

void MENU_COURS(int code) {
  signed char k = 0;  // codes above 127 start no lesson
  for (;;) {
    LANCE_LECON(k);
    DESSINE_MENU_COURS(code);
    k = (signed char)CLAVIER();
    if (k == TOUCHE_ECHAP) return;
  }
}
