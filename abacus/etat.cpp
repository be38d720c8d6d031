// The abacus state, its cell images, and the reading of rod values.
#include "abacus/abacus.h"
#include "base/base.h"

// Holds the bead counts and computes rod values from them on each call, so these follow every bead
// move while DECODE keeps its last snapshot.
int16_t T[2][13] = {};
int16_t DECODE[13] = {};

void* bille = nullptr;
void* vide = nullptr;
void* curs = nullptr;
void* sauve = nullptr;

void DECODE_BOULIER() {
  for (int c = 0; c <= 12; ++c) DECODE[c] = VALEUR_TIGE(c);
}

// T[0] is zero or negative, so subtracting adds the fives: -2 and 3 give 3 + 10 = 13.
int16_t VALEUR_TIGE(int tige) { return (int16_t)(T[1][tige] - 5 * T[0][tige]); }

uint64_t VALEUR_TIGES(int premiere, int derniere) {
  uint64_t v = 0;
  // A rod above 9 spills into the higher places: 1 then 12 reads 10 + 12 = 22.
  for (int c = premiere; c <= derniere; ++c) v = 10 * v + (uint64_t)VALEUR_TIGE(c);
  return v;
}

bool TIGE_VIDE(int tige) { return T[0][tige] == 0 && T[1][tige] == 0; }

uint32_t PUISSANCE10(int p) {
  static const uint32_t puissances[10] = {1u, 10u, 100u, 1000u, 10000u, 100000u,
                                          1000000u, 10000000u, 100000000u, 1000000000u};
  // 10^9 is the largest power of ten that fits in 32 bits.
  if (p < 0 || p > 9) {
    ERREUR_INTERNE("PUISSANCE10", "exposant hors de 0 a 9");
    return 0;
  }
  return puissances[p];
}
