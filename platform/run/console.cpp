// The console calls of the program: keys, time, the speaker and the random
// generator of the old C library.
#include <ctime>

#include "platform/run/attente.h"
#include "platform/graphics.h"
#include "platform/keys/touches.h"

// Both reads wait the same way; they differ only on the digit-row keys.
static plat::Code lire_code() {
  plat::attendre_touche();
  return plat::file_retirer();
}

int getch() {
  int code = lire_code().code;
  plat::touche_lue(code);
  return code;
}

int lire_caractere() {
  int code = lire_code().caractere;
  plat::touche_lue(code);
  return code;
}

int lire_code_et_caractere(int& caractere) {
  const plat::Code c = lire_code();
  plat::touche_lue(c.code);
  caractere = c.caractere;
  return c.code;
}

int kbhit() {
  plat::sonder();
  return plat::file_vide() ? 0 : 1;
}

void delay(unsigned ms) { plat::attendre_ms(ms); }
void pc_sleep(unsigned s) { plat::attendre_ms(1000.0 * s); }
long pc_time() { return (long)std::time(nullptr); }

void sound(unsigned hz) { plat::haut_parleur(hz); }
void nosound() { plat::haut_parleur(0); }

// The generator of the old compilers, 15 bits out of a 32-bit state.
static uint32_t suivant = 1;

void pc_srand(unsigned graine) {
  uint32_t imposee;
  suivant = plat::graine_imposee(&imposee) ? imposee : (uint32_t)graine;
}

int pc_rand() {
  suivant = suivant * 1103515245u + 12345u;
  return (int)((suivant / 65536u) % 32768u);
}
