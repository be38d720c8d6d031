// Reads the abacus back from the screen cell by cell.
#include "tests/image_boulier.h"

#include <cstring>
#include <vector>

#include "abacus/abacus.h"
#include "platform/graphics.h"

static bool cellule_avec_bille(int c, int r) {
  if (r < 0) return r != T[0][c] - 1;  // the one empty upper cell
  int m = T[1][c];
  return !(r == m + 1 || r == m + 2);  // the two empty lower cells
}

bool image_conforme(std::string* detail) {
  unsigned n = imagesize(1, 1, BX, BY);
  std::vector<unsigned char> lu(n);
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  for (int c = 0; c <= 12; ++c)
    for (int r = -3; r <= 7; ++r) {
      if (r == 0) continue;
      int px = orx + c * BX;
      int py = r < 0 ? orysup + (r + 3) * BY : oryinf + (r - 1) * BY;
      getimage(px, py, px + BX - 1, py + BY - 1, lu.data());
      const void* attendu = cellule_avec_bille(c, r) ? bille : vide;
      if (std::memcmp(lu.data(), attendu, n) != 0) {
        if (detail) *detail = "tige " + std::to_string(c) + " rang " + std::to_string(r);
        return false;
      }
    }
  return true;
}
