// Sharp-bilinear scaling: each source pixel is first enlarged by a whole
// number to a block at least as large as the final pixels, and the enlarged
// picture is then reduced linearly to the final size, each final pixel the
// mean of what it covers. Only the final pixels on a block's edge mix two
// colours, so every stroke keeps the same width wherever it stands, and a
// whole multiple is a plain nearest-pixel copy.
#include "platform/core/agrandissement.h"

#include <algorithm>
#include <cstring>

namespace plat {

Rect rectangle_ecran(int w, int h) {
  Rect r;
  r.w = w, r.h = h;
  if (r.w * 3 > r.h * 4) r.w = r.h * 4 / 3;
  else r.h = r.w * 3 / 4;
  r.x = (w - r.w) / 2;
  r.y = (h - r.h) / 2;
  return r;
}

Rect taille_fenetre(int bureau_w, int bureau_h) {
  if (bureau_w <= 0 || bureau_h <= 0) return Rect{0, 0, 640, 480};
  Rect r = rectangle_ecran(bureau_w * 9 / 10, bureau_h * 9 / 10);
  r.x = r.y = 0;
  return r;
}

Rect taille_a_l_echelle(int n, int bureau_w, int bureau_h, double largeur_image, int& echelle) {
  const bool inconnu = bureau_w <= 0 || bureau_h <= 0;
  for (echelle = n; echelle >= 1; --echelle)
    if (inconnu || (640 * echelle / largeur_image <= bureau_w && 480 * echelle <= bureau_h))
      return Rect{0, 0, 640 * echelle, 480 * echelle};
  echelle = 0;
  return taille_fenetre((int)(bureau_w * largeur_image), bureau_h);
}

// Destination pixel x covers [x, x + 1) * source / cible of the source, in
// units of 1/cible of a source pixel: [x * source, (x + 1) * source). The
// enlarged picture's pixels it covers all come from one or two source pixels
// (two at most while the picture is not shrunk), and it takes their colours
// in proportion to the part of it each one covers: so each source pixel
// weighs exactly cible / source destination pixels in all, wherever it is.
void Axe::preparer(int source, int cible) {
  a.assign((size_t)cible, 0);
  b.assign((size_t)cible, 0);
  poids.assign((size_t)cible, 0);
  premier.assign((size_t)source, cible);
  dernier.assign((size_t)source, -1);
  entier = true;
  for (int x = 0; x < cible; ++x) {
    const long debut = (long)x * source, fin = debut + source;
    int pa = (int)(debut / cible), pb = std::min(pa + 1, (int)((fin - 1) / cible));
    // pb's part of the pixel, rounded to 256ths
    int w = pb == pa ? 0 : (int)(((fin - (long)pb * cible) * 256 + source / 2) / source);
    if (w >= 256) pa = pb;
    if (w <= 0 || w >= 256) pb = pa, w = 0;
    a[x] = pa, b[x] = pb, poids[x] = (uint16_t)w;
    entier = entier && w == 0;
    for (int p : {pa, pb}) {
      premier[p] = std::min(premier[p], x);
      dernier[p] = std::max(dernier[p], x);
    }
  }
}

void Agrandisseur::preparer(int sw, int sh, int dw, int dh) {
  sw_ = sw, sh_ = sh, dw_ = dw, dh_ = dh;
  x_.preparer(sw, dw);
  y_.preparer(sh, dh);
}

// The destination span [debut, fin) that source pixels [s0, s1) reach.
static void etendue(const Axe& axe, int s0, int s1, int& debut, int& fin) {
  debut = (int)axe.a.size(), fin = 0;
  for (int p = std::max(s0, 0); p < s1 && p < (int)axe.premier.size(); ++p) {
    debut = std::min(debut, axe.premier[p]);
    fin = std::max(fin, axe.dernier[p] + 1);
  }
}

Rect Agrandisseur::cible(const Rect& s) const {
  int x0, x1, y0, y1;
  etendue(x_, s.x, s.x + s.w, x0, x1);
  etendue(y_, s.y, s.y + s.h, y0, y1);
  if (x0 >= x1 || y0 >= y1) return Rect{};
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// p and q mixed, q weighing w 256ths, channel by channel (four 8-bit lanes,
// two at a time).
static inline uint32_t melange(uint32_t p, uint32_t q, uint32_t w) {
  const uint32_t v = 256 - w;
  uint32_t rb = (((p & 0x00FF00FFu) * v + (q & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  uint32_t ga = (((p >> 8) & 0x00FF00FFu) * v + ((q >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ga;
}

// One destination row from one source row, r.x to r.x + r.w.
void Agrandisseur::rang(const uint8_t* src, const uint32_t* teintes, int x0, int x1, uint32_t* o) const {
  const int* a = x_.a.data();
  if (x_.entier) {
    for (int x = x0; x < x1; ++x) o[x] = teintes[src[a[x]]];
    return;
  }
  const int* b = x_.b.data();
  const uint16_t* w = x_.poids.data();
  // Most neighbours are of one colour, which mixed with itself stays itself.
  for (int x = x0; x < x1; ++x) {
    const uint8_t p = src[a[x]], q = src[b[x]];
    o[x] = p == q ? teintes[p] : melange(teintes[p], teintes[q], w[x]);
  }
}

void Agrandisseur::dessiner(const uint8_t* source, const uint32_t* teintes, const Rect& r,
                            uint32_t* dest, int pas) const {
  peindre(source, teintes, r, dest + (size_t)r.y * pas + r.x, pas);
}

void Agrandisseur::dessiner_seul(const uint8_t* source, const uint32_t* teintes, const Rect& r,
                                 uint32_t* dest) const {
  peindre(source, teintes, r, dest, r.w);
}

void Agrandisseur::peindre(const uint8_t* source, const uint32_t* teintes, const Rect& r,
                           uint32_t* coin, int pas) const {
  // Each source row is widened once, into one of two rows kept for the
  // destination rows that copy it or mix it with the next.
  int vu[2] = {-1, -1};
  for (auto& l : lignes_) l.resize((size_t)dw_);
  auto large = [&](int sy) -> const uint32_t* {
    const int k = vu[0] == sy ? 0 : vu[1] == sy ? 1 : -1;
    if (k >= 0) return lignes_[k].data();
    const int libre = vu[0] == sy - 1 ? 1 : 0;  // keep the row just above, the next mixes with it
    rang(source + (size_t)sy * sw_, teintes, r.x, r.x + r.w, lignes_[libre].data());
    vu[libre] = sy;
    return lignes_[libre].data();
  };
  for (int y = r.y; y < r.y + r.h; ++y) {
    uint32_t* o = coin + (size_t)(y - r.y) * pas;
    const uint32_t* haut = large(y_.a[y]) + r.x;
    const uint32_t wy = y_.poids[y];
    if (!wy) {
      std::memcpy(o, haut, (size_t)r.w * sizeof(uint32_t));
      continue;
    }
    const uint32_t* bas = large(y_.b[y]) + r.x;
    haut = large(y_.a[y]) + r.x;  // still there: the two rows are kept
    for (int x = 0; x < r.w; ++x) o[x] = haut[x] == bas[x] ? haut[x] : melange(haut[x], bas[x], wy);
  }
}

}  // namespace plat
