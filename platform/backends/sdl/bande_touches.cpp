// The window's strip of soft keys: their layout in the band, and their
// drawing in the program's colours and triplex font (the keys themselves
// are in platform/keys/touches_ecran.cpp).
#include "platform/backends/sdl/bande_touches.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/keys/codes_touches.h"
#include "platform/core/police.h"

namespace plat {
namespace {

const uint32_t NOIR = 0xFF000000u, BLANC = 0xFFFFFFFFu;
const uint32_t BLEU_CLAIR = 0xFF5555FFu, BLEU = 0xFF0000AAu;
const int MARGE = 4;  // between buttons, and around the strip
const int COLONNES = 7;

// A square of the given side at a pixel, clipped to the rectangle.
struct Toile {
  uint32_t* pixels;
  int pitch;
  Rect coupe;
  void point(int x, int y, uint32_t c, int epais = 1) const {
    for (int j = 0; j < epais; ++j)
      for (int i = 0; i < epais; ++i)
        if (contient(coupe, x + i, y + j)) pixels[(size_t)(y + j) * pitch + x + i] = c;
  }
  void ligne(int x0, int y0, int x1, int y1, uint32_t c, int epais = 1) const {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    for (int err = dx + dy;;) {
      point(x0, y0, c, epais);
      if (x0 == x1 && y0 == y1) return;
      int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
  void remplir(const Rect& r, uint32_t c) const {
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) point(x, y, c);
  }
};

Style style_de_taille(int taille) { return style_police(1, taille, 1, 1, 1, 1); }

// The largest triplex size at which the label fits the button.
int taille_pour(const char* texte, const Rect& r) {
  for (int taille = 10; taille > 1; --taille) {
    Style st = style_de_taille(taille);
    if (largeur_texte(st, texte) <= r.w - 8 && hauteur_texte(st) <= r.h * 3 / 5) return taille;
  }
  return 1;
}

bool mot(const char* texte) { return std::strlen(texte) > 1; }

void etiquette(const Toile& t, const char* texte, const Rect& r, int taille) {
  Style st = style_de_taille(taille);
  int x0 = r.x + (r.w - largeur_texte(st, texte)) / 2;
  int y0 = r.y + (r.h - hauteur_texte(st)) / 2;
  traits_texte(st, texte, [&](int xa, int ya, int xb, int yb) {
    t.ligne(x0 + xa, y0 + ya, x0 + xb, y0 + yb, BLANC);
  });
}

// An arrow across the middle of the button: a shaft and a head.
void fleche(const Toile& t, Fleche f, const Rect& r) {
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  const int l = std::max(4, std::min(r.w, r.h) / 4), e = std::max(1, l / 5);
  int dx = 0, dy = 0;
  switch (f) {
    case Fleche::haut: dy = -1; break;
    case Fleche::bas: dy = 1; break;
    case Fleche::gauche: dx = -1; break;
    case Fleche::droite: dx = 1; break;
    case Fleche::aucune: return;
  }
  const int px = cx + dx * l, py = cy + dy * l;  // the point
  t.ligne(cx - dx * l, cy - dy * l, px, py, BLANC, e);
  t.ligne(px, py, px - dx * l / 2 + dy * l / 2, py - dy * l / 2 + dx * l / 2, BLANC, e);
  t.ligne(px, py, px - dx * l / 2 - dy * l / 2, py - dy * l / 2 - dx * l / 2, BLANC, e);
}

// Rows of `colonnes` cells; a wide key that would not fit the rest of a row
// starts the next. Returns the number of rows.
int ranger(int colonnes, std::vector<std::pair<int, int>>* cases) {
  int rang = 0, col = 0;
  for (const ToucheEcran& k : touches_ecran()) {
    int n = std::min(k.colonnes, colonnes);
    if (col + n > colonnes) ++rang, col = 0;
    if (cases) cases->push_back({rang, col});
    col += n;
  }
  return rang + 1;
}

}  // namespace

Disposition disposer(int largeur, int hauteur, bool avec_bande) {
  Disposition d{{0, 0, largeur, hauteur}, {}};
  if (avec_bande) {
    // Room for buttons a finger can hit: 40 pixels a column or a row at
    // least, as long as the screen keeps half the window.
    if (largeur * 3 >= hauteur * 4) {  // wide: beside, at least a quarter of the width
      int b = std::max({largeur - hauteur * 4 / 3, largeur / 4, std::min(largeur / 2, COLONNES * 40)});
      d.bande = {largeur - b, 0, b, hauteur};
      d.ecran.w = largeur - b;
    } else {  // tall: under, at least a third of the height
      int b = std::max({hauteur - largeur * 3 / 4, hauteur / 3, std::min(hauteur / 2, 5 * 40)});
      d.bande = {0, hauteur - b, largeur, b};
      d.ecran.h = hauteur - b;
    }
  }
  Rect dedans = rectangle_ecran(d.ecran.w, d.ecran.h);
  d.ecran = {d.ecran.x + dedans.x, d.ecran.y + dedans.y, dedans.w, dedans.h};
  return d;
}

void BandeTouches::placer(const Rect& bande) {
  bande_ = bande;
  places_.clear();
  if (bande.w <= 2 * MARGE || bande.h <= 2 * MARGE) return;
  std::vector<std::pair<int, int>> cases;
  const int rangs = ranger(COLONNES, &cases);
  const int cw = (bande.w - MARGE) / COLONNES, ch = (bande.h - MARGE) / rangs;
  for (size_t i = 0; i < cases.size(); ++i) {
    int n = std::min(touches_ecran()[i].colonnes, COLONNES);
    places_.push_back({bande.x + MARGE + cases[i].second * cw, bande.y + MARGE + cases[i].first * ch,
                       n * cw - MARGE, ch - MARGE});
  }
  // One size for the single characters and one for the words, the largest
  // that fits them all, so that the strip reads evenly, as a keyboard does.
  tailles_[0] = tailles_[1] = 10;
  for (size_t i = 0; i < places_.size(); ++i)
    if (const char* t = etiquette_touche(touches_ecran()[i]))
      tailles_[mot(t)] = std::min(tailles_[mot(t)], taille_pour(t, places_[i]));
}

int BandeTouches::touche_sous(int x, int y) const {
  for (size_t i = 0; i < places_.size(); ++i)
    if (contient(places_[i], x, y)) return (int)i;
  return -1;
}

void BandeTouches::dessiner(uint32_t* pixels, int pitch, int largeur, int hauteur, int enfoncee) const {
  Rect fenetre{0, 0, largeur, hauteur};
  Toile t{pixels, pitch, fenetre};
  t.remplir(bande_, NOIR);
  for (size_t i = 0; i < places_.size(); ++i) {
    const Rect& r = places_[i];
    const ToucheEcran& k = touches_ecran()[i];
    Toile dedans{pixels, pitch, r};
    if ((int)i == enfoncee) dedans.remplir(r, BLEU);
    for (int b = 0; b < 2; ++b) {  // a frame two pixels thick
      Rect c{r.x + b, r.y + b, r.w - 2 * b, r.h - 2 * b};
      t.ligne(c.x, c.y, c.x + c.w - 1, c.y, BLEU_CLAIR);
      t.ligne(c.x, c.y + c.h - 1, c.x + c.w - 1, c.y + c.h - 1, BLEU_CLAIR);
      t.ligne(c.x, c.y, c.x, c.y + c.h - 1, BLEU_CLAIR);
      t.ligne(c.x + c.w - 1, c.y, c.x + c.w - 1, c.y + c.h - 1, BLEU_CLAIR);
    }
    if (const char* t = etiquette_touche(k)) etiquette(dedans, t, r, tailles_[mot(t)]);
    else fleche(dedans, k.fleche, r);
  }
}

}  // namespace plat
