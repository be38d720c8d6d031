// The course menu: the eight lessons, one per operation and level.
#include "activities/activities.h"
#include "platform/graphics.h"
#include "shell/shell.h"

// Each lesson is its digit or the scan code of the keypad key in the same
// place with Num Lock off (the capitals O P Q K L M G H share those codes).
static void LANCE_LECON(signed char touche) {
  switch (touche) {
    case '1': case 79: ADDITION(1); break;
    case '2': case 80: ADDITION(2); break;
    case '3': case 81: SOUSTRACTION(1); break;
    case '4': case 75: SOUSTRACTION(2); break;
    case '5': case 76: MULTIPLICATION(1); break;
    case '6': case 77: MULTIPLICATION(2); break;
    case '7': case 71: DIVISION(1); break;
    case '8': case 72: DIVISION(2); break;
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
  ECRAN(3, 1, "  1- Addition niveau 1");
  ECRAN(4, 1, "  2- Addition niveau 2");
  ECRAN(5, 1, "  3- Soustraction niveau 1");
  ECRAN(6, 1, "  4- Soustraction niveau 2");
  ECRAN(7, 1, "  5- Multiplication niveau 1");
  ECRAN(8, 1, "  6- Multiplication niveau 2");
  ECRAN(9, 1, "  7- Division niveau 1");
  ECRAN(10, 1, "  8- Division niveau 2");
  ECRAN(11, 1, code == 1 ? "esc- Retour au menu principal" : "esc- Retour à l'utilisation libre");
}

void MENU_COURS(int code) {
  signed char k = 0;  // codes above 127 start no lesson
  for (;;) {
    LANCE_LECON(k);
    DESSINE_MENU_COURS(code);
    k = (signed char)CLAVIER();
    if (k == 27) return;
  }
}
