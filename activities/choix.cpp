// What the course menu and the exercise menu share: the eight choices of an
// operation and a level, and the prompt that closes an example or an
// exercise.
#include "platform/graphics.h"
#include "activities/activities.h"
#include "base/base.h"

int CHOIX_OPERATION(signed char touche) {
  switch (touche) {
    case '1': case 79: return 1;  // End, keypad 1
    case '2': case 80: return 2;  // Down
    case '3': case 81: return 3;  // PgDn
    case '4': case 75: return 4;  // Left
    case '5': case 76: return 5;  // keypad 5
    case '6': case 77: return 6;  // Right
    case '7': case 71: return 7;  // Home
    case '8': case 72: return 8;  // Up
    default: return 0;
  }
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
