// Showing the emulated screen at any size: where the 4:3 picture stands in a
// window, the default window size, and the "sharp bilinear" scaling of the
// palette framebuffer (a whole-multiple nearest-pixel enlargement, then a
// linear reduction to the final size), done rectangle by rectangle.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool vide() const { return w <= 0 || h <= 0; }
};

// The largest 4:3 rectangle centred in an area w x h (the rest: black bands).
Rect rectangle_ecran(int w, int h);

// The default window: the largest 4:3 size within about 90 % of the usable
// desktop, never under the 640x480 of the emulated screen when it fits.
Rect taille_fenetre(int bureau_w, int bureau_h);

// The window of --scale=N: N times 640x480 when that fits in the usable
// desktop, else the largest whole multiple that fits, else the default
// window (a desktop smaller than 640x480). largeur_image is the share of the
// window's width the picture takes (1 alone, 2/3 beside the soft keys);
// echelle gets the scale kept, 0 for the default window. A desktop of
// unknown size (0) keeps N.
Rect taille_a_l_echelle(int n, int bureau_w, int bureau_h, double largeur_image, int& echelle);

// One axis of the scaling: for each destination pixel, the two source pixels
// it mixes and the second one's weight in 256ths (0: a plain copy).
struct Axe {
  std::vector<int> a, b;
  std::vector<uint16_t> poids;
  std::vector<int> premier, dernier;  // per source pixel: the destination pixels it reaches
  bool entier = true;                 // a whole multiple: no pixel mixes two
  void preparer(int source, int cible);
};

class Agrandisseur {
 public:
  // A source sw x sh shown at dw x dh.
  void preparer(int sw, int sh, int dw, int dh);
  bool pret(int sw, int sh, int dw, int dh) const {
    return sw == sw_ && sh == sh_ && dw == dw_ && dh == dh_;
  }
  // The destination rectangle that a changed source rectangle reaches, with
  // the neighbours the filter mixes it into.
  Rect cible(const Rect& source) const;
  // Writes the destination rectangle r from the source's palette indices,
  // through teintes (each index's colour as a 32-bit pixel with 8-bit
  // channels in any order), into dest (pas pixels a row, r's origin at
  // dest's origin plus r.x, r.y).
  void dessiner(const uint8_t* source, const uint32_t* teintes, const Rect& r, uint32_t* dest,
                int pas) const;
  // The same into a buffer of its own, r.w x r.h pixels.
  void dessiner_seul(const uint8_t* source, const uint32_t* teintes, const Rect& r,
                     uint32_t* dest) const;

 private:
  void rang(const uint8_t* src, const uint32_t* teintes, int x0, int x1, uint32_t* o) const;
  // r into rows pas pixels apart, coin the place of r's first pixel.
  void peindre(const uint8_t* source, const uint32_t* teintes, const Rect& r, uint32_t* coin,
               int pas) const;
  int sw_ = 0, sh_ = 0, dw_ = 0, dh_ = 0;
  Axe x_, y_;
  mutable std::vector<uint32_t> lignes_[2];  // source rows widened to the destination
};

}  // namespace plat
