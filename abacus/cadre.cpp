// The frame of the abacus, the four cell images and the fresh abacus every
// activity starts from.
#include <cstdlib>
#include <initializer_list>

#include "abacus/abacus.h"
#include "base/base.h"
#include "platform/graphics.h"

void CADRE() {
  const int16_t v = 10;               // width of the posts
  const int16_t h = (int16_t)(10 * R);  // thickness of the bars, as thick as the posts look
  BX = (int16_t)((MAXX - 4 * v) / 14);
  BY = (int16_t)(((2 * MAXY) / 3 - 4 * h) / 10);
  const int16_t k = (int16_t)(BY * 1.3);  // room kept for the top bar
  const int16_t droite = (int16_t)(MAXX - v - 12);
  bar(v + 2, h + k, droite, 2 * h + k - 1);                                // top rail
  bar(v + 2, 2 * h + 3 * BY + k, droite, 3 * h + 3 * BY + k);              // beam
  bar(v + 2, 3 * h + 10 * BY + k, droite, 4 * h + 10 * BY + k + 1);        // bottom rail
  bar(v, h + k, 2 * v, 4 * h + 10 * BY + k);                               // left post
  bar(MAXX - 2 * v - 12, h + k, droite, 4 * h + 10 * BY + k);              // right post
  for (int i = 0; i <= 12; ++i) {
    moveto((i + 1) * BX + 2 * v, 2 * h + k);
    linerel(0, 2 * h + 10 * BY);
  }
  orx = (int16_t)(2 * v + BX / 2);
  orysup = (int16_t)(2 * h + k);
  haut_barre = k;
  bas_cadre = (int16_t)(4 * h + 10 * BY + k + 1);
  oryinf = (int16_t)(3 * h + 3 * BY + 1 + k);
}

// The images are captured one pixel right of and below a cell's corner and
// always put back on the corner itself.
static void CAPTURE(int16_t x, int16_t y, void* image) { getimage(x + 1, y + 1, x + BX, y + BY, image); }

void BILLE() {
  unsigned taille_image = imagesize(1, 1, BX, BY);
  bille = std::malloc(taille_image);
  vide = std::malloc(taille_image);
  curs = std::malloc(taille_image);
  sauve = std::malloc(taille_image);
  if (BX <= 0 || BY <= 0) return;  // before the first frame: buffers only
  const int16_t x = orx;
  CAPTURE(x, orysup, vide);  // the top upper cell of rod 0 shows only its rod
  fillellipse(x + BX / 2, orysup + BY / 2, BX / 3, BY / 2);
  CAPTURE(x, orysup, bille);
  setcolor(2);
  setlinestyle(0, 0, 3);
  rectangle(x + 1, oryinf + 1, x + BX, oryinf + BY);
  setlinestyle(0, 0, 1);
  CAPTURE(x, oryinf, curs);
  setcolor(15);
}

// The zero state: upper beads against the top rail, lower beads against the
// bottom rail.
void LES_BILLES() {
  for (int c = 0; c <= 12; ++c) {
    DESSIN(c, -3, bille, COPY_PUT);
    DESSIN(c, -2, bille, COPY_PUT);
    DESSIN(c, -1, vide, COPY_PUT);
    DESSIN(c, 1, vide, COPY_PUT);
    DESSIN(c, 2, vide, COPY_PUT);
    for (int r = 3; r <= 7; ++r) DESSIN(c, r, bille, COPY_PUT);
  }
}

void LIBERE_IMAGES() {
  for (void** image : {&bille, &vide, &curs, &sauve}) {
    std::free(*image);
    *image = nullptr;
  }
}

void CADRE_NEUF() {
  LIBERE_IMAGES();
  PREPARE_BOULIER();
  CADRE();
  BILLE();
  for (int c = 0; c <= 12; ++c) T[0][c] = T[1][c] = 0;
}

void INITIALISATION_BOULIER() {
  CADRE_NEUF();
  LES_BILLES();
}
