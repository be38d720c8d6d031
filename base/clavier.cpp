// Keyboard and waiting: every key the program reads comes through here, and
// the dotted-border animation that closes a title page.
#include <cstdint>

#include "base/base.h"
#include "platform/graphics.h"

int CLAVIER() {
  int code = getch();
  if (code == CODE_ETENDU) code = getch();  // an extended key: its scan code alone
  return code;
}

// The character the layout typed, where CLAVIER gives digits for the digit
// row; an extended key is taken whole and gives 0.
int CARACTERE() {
  int code = lire_caractere();
  if (code == CODE_ETENDU) getch();
  return code;
}

int CLAVIER_ET_CARACTERE(int& caractere) {
  int code = lire_code_et_caractere(caractere);
  if (code == CODE_ETENDU) {
    code = getch();
    caractere = 0;
  }
  return code;
}

int CHIFFRE_CHOISI(int touche) {
  static const int PAVE[9] = {SCAN_FIN,     SCAN_BAS,    SCAN_PAGE_BAS,
                              SCAN_GAUCHE,  SCAN_CENTRE, SCAN_DROITE,
                              SCAN_ORIGINE, SCAN_HAUT,   SCAN_PAGE_HAUT};
  if (touche >= '1' && touche <= '9') return touche - '0';
  for (int i = 0; i < 9; ++i)
    if (touche == PAVE[i]) return i + 1;
  return 0;
}

// One key press, whatever it is: an extended key's second code does not
// answer the next wait. A tap anywhere is a key here.
void PAUSE() {
  setanykey(TOUCHE_ESPACE);
  CLAVIER();
}

// Colours of the closing animation at the end of the run: six passes each.
static const int16_t C[36] = {14, 14, 14, 14, 14, 14, 13, 13, 13, 13, 13, 13,
                              12, 12, 12, 12, 12, 12, 11, 11, 11, 11, 11, 11,
                              10, 10, 10, 10, 10, 10, 9,  9,  9,  9,  9,  9};

// The top and bottom dot rows are placed with 100 / H. A layout taller than
// 100 rows would make that 0; it counts as 1 there, so the dots sit as on
// VGA: 20 rows above the bottom edge and 10 above the top one.
static int16_t DIVISEUR_BORDS() {
  int16_t d = H > 0 ? (int16_t)(100 / H) : 1;
  return d == 0 ? 1 : d;
}

void ATTENDRE(int couleur) {
  const int16_t d = DIVISEUR_BORDS();
  int16_t k = 0, l = 0, c = 0;
  settextstyle(2, 0, 0);
  setcolor(couleur);
  while (k / 65 < 10) {
    if (couleur == 20) setcolor(C[c]);
    outtextxy(k, MAXY - 20 / d, ".");          // bottom edge, left to right
    outtextxy(MAXX - k, -10 / d, ".");         // top edge, right to left
    if (((2 * k) / 3) % 2 == 0) {              // the sides, two passes in three
      outtextxy(0, l - 10, ".");
      outtextxy(MAXX - 4, MAXY - l, ".");
      l = (int16_t)(l + (4 * H) / 40);
    }
    delay(30);
    c = (int16_t)(c == 35 ? 0 : c + 1);
    k = (int16_t)(k + 7);
  }
  delay(300);
  while (kbhit()) getch();  // keys typed during the animation are dropped
  setcolor(15);
  PREPARE_ECRAN();
}
