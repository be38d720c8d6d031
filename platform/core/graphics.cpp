// The drawing core: the in-memory screen of palette indices and every
// graphics call of the program, drawn portably over it. Backends only show it.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "langue/langue.h"
#include "platform/core/agrandissement.h"
#include "platform/run/attente.h"
#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/run/textes_vus.h"
#include "platform/core/police.h"
#include "platform/core/zones.h"

namespace plat {
std::vector<uint8_t> ecran;
int largeur = 0, hauteur = 0;
int couleurs = 16;

static const uint32_t PALETTE16[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
static const uint32_t PALETTE2[16] = {0x000000, 0xFFFFFF};

const uint32_t* palette() { return couleurs == 2 ? PALETTE2 : PALETTE16; }
}  // namespace plat

// ---- Built-in drivers and fonts: markers that registration recognises
int CGA_driver_far[] = {0x4347};
int EGAVGA_driver[] = {0x4547};
int triplex_font_far[] = {1};
int small_font_far[] = {2};

namespace {

struct Vue {
  int gauche, haut, droite, bas;  // on the screen, inclusive
  bool coupe;                     // clip on
};

Vue vue = {0, 0, -1, -1, true};
int resultat = grOk;
int xasp_mode = 10000, yasp_mode = 10000;
int couleur = 15;                 // modulo 16, as given
int epaisseur = 1;
int police = 0, taille_police = 1;
int mult_x = 1, div_x = 1, mult_y = 1, div_y = 1;
int point_x = 0, point_y = 0;     // current point, viewport-relative
long ecrits = 0;                  // pixels written by the operation under way

// A palette index as the mode stores it: the two-colour mode has only 1 for
// any colour that is not black.
uint8_t indice(int c) {
  c &= 15;
  return (uint8_t)(plat::couleurs == 2 ? (c != 0) : c);
}
uint8_t plus_haute() { return (uint8_t)(plat::couleurs - 1); }

// A clipping rectangle on the screen, inclusive.
struct Bornes {
  int g, h, d, b;
  bool contient(int x, int y) const { return x >= g && x <= d && y >= h && y <= b; }
};

// The rectangle a drawing may touch: the viewport when clip is on, and in
// every case the screen.
Bornes bornes() {
  Bornes l = {0, 0, plat::largeur - 1, plat::hauteur - 1};
  if (vue.coupe) {
    l.g = std::max(l.g, vue.gauche), l.h = std::max(l.h, vue.haut);
    l.d = std::min(l.d, vue.droite), l.b = std::min(l.b, vue.bas);
  }
  return l;
}

// ---- What the drawing changed since the last present: the box of the
// operation under way, then a few rectangles that merge as they come.
const size_t ZONES_MAX = 8;
std::vector<plat::Rect> zones;
Bornes boite = {0, 0, -1, -1};  // empty while g > d

// ---- Where the screen may not be black: on each row, the columns that
// drawing may have touched since they were last cleared, so that a clear
// writes only those (the program clears its text areas again and again,
// most of them still black). Outside its span a row is black.
struct Encre {
  int g, d;  // inclusive; none while g > d
};
const Encre SANS_ENCRE = {INT_MAX, INT_MIN};  // no ink: the first drawing sets both ends
std::vector<Encre> encre;  // a row of the screen each

void tacher(int g, int h, int d, int b) {
  h = std::max(h, 0), b = std::min(b, (int)encre.size() - 1);
  for (int y = h; y <= b; ++y) {
    Encre& e = encre[(size_t)y];
    e.g = std::min(e.g, g), e.d = std::max(e.d, d);
  }
}

// The box of the operation under way grows; the pixels it drew are no
// longer black, but for a clear's.
void etendre_boite(int g, int h, int d, int b) {
  if (boite.g > boite.d) boite = {g, h, d, b};
  else boite = {std::min(boite.g, g), std::min(boite.h, h), std::max(boite.d, d), std::max(boite.b, b)};
}
void etendre(int g, int h, int d, int b) {
  etendre_boite(g, h, d, b);
  tacher(g, h, d, b);
}
// The part of a box within the limits.
void etendre(int g, int h, int d, int b, const Bornes& l) {
  g = std::max(g, l.g), h = std::max(h, l.h), d = std::min(d, l.d), b = std::min(b, l.b);
  if (g <= d && h <= b) etendre(g, h, d, b);
}

plat::Rect unir(const plat::Rect& a, const plat::Rect& b) {
  int g = std::min(a.x, b.x), h = std::min(a.y, b.y);
  return {g, h, std::max(a.x + a.w, b.x + b.w) - g, std::max(a.y + a.h, b.y + b.h) - h};
}
long aire(const plat::Rect& r) { return (long)r.w * r.h; }
bool se_touchent(const plat::Rect& a, const plat::Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// A new rectangle joins any it overlaps or touches; when there are too many,
// it joins the one whose union with it grows the least.
void ajouter_zone(plat::Rect r) {
  for (size_t i = 0; i < zones.size();) {
    if (se_touchent(zones[i], r)) {
      r = unir(zones[i], r);
      zones.erase(zones.begin() + (long)i);
      i = 0;
    } else {
      ++i;
    }
  }
  if (zones.size() == ZONES_MAX) {
    size_t meilleure = 0;
    long moindre = -1;
    for (size_t i = 0; i < zones.size(); ++i) {
      long cout = aire(unir(zones[i], r)) - aire(zones[i]);
      if (moindre < 0 || cout < moindre) moindre = cout, meilleure = i;
    }
    r = unir(zones[meilleure], r);
    zones.erase(zones.begin() + (long)meilleure);
    return ajouter_zone(r);
  }
  zones.push_back(r);
}

void debut_operation() {
  ecrits = 0;
  boite = {0, 0, -1, -1};
}

// Each drawing operation ends here: its time charged, its box kept.
void fin_operation(plat::Cout sorte) {
  if (boite.g <= boite.d) ajouter_zone({boite.g, boite.h, boite.d - boite.g + 1, boite.b - boite.h + 1});
  plat::charger(ecrits, sorte);
}

uint8_t* pixel(int x, int y) { return &plat::ecran[(size_t)y * plat::largeur + x]; }

// One pixel in screen coordinates, kept inside the given limits.
void poser(int x, int y, uint8_t c, const Bornes& l) {
  if (!l.contient(x, y)) return;
  *pixel(x, y) = c;
  ++ecrits;
}

// A run of pixels on one row, clipped once.
void rangee(int x0, int x1, int y, uint8_t c, const Bornes& l) {
  if (y < l.h || y > l.b) return;
  x0 = std::max(x0, l.g), x1 = std::min(x1, l.d);
  if (x0 > x1) return;
  std::memset(pixel(x0, y), c, (size_t)(x1 - x0 + 1));
  etendre(x0, y, x1, y);
  ecrits += x1 - x0 + 1;
}

// Bresenham's walk from one end to the other, each point given to point.
template <class F>
void marcher(int x0, int y0, int x1, int y1, F&& point) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    point(x0, y0);
    if (x0 == x1 && y0 == y1) return;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

// The same walk, with or without a test per pixel: a line whose box lies
// inside the limits needs none.
template <bool TESTE>
void bresenham(int x0, int y0, int x1, int y1, uint8_t c, const Bornes& l) {
  marcher(x0, y0, x1, y1, [&](int x, int y) {
    if (!TESTE) *pixel(x, y) = c, ++ecrits;
    else poser(x, y, c, l);
  });
}

void ligne_ecran(int x0, int y0, int x1, int y1, uint8_t c, const Bornes& l) {
  if (y0 == y1) return rangee(std::min(x0, x1), std::max(x0, x1), y0, c, l);
  etendre(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), l);
  if (l.contient(x0, y0) && l.contient(x1, y1)) return bresenham<false>(x0, y0, x1, y1, c, l);
  bresenham<true>(x0, y0, x1, y1, c, l);
}

// A line in the current colour and thickness, viewport-relative: a thick
// line is three parallel lines across its main direction, centred on it.
void ligne_vue(int x0, int y0, int x1, int y1) {
  const Bornes l = bornes();
  x0 += vue.gauche, x1 += vue.gauche, y0 += vue.haut, y1 += vue.haut;
  uint8_t c = indice(couleur);
  bool plate = std::abs(x1 - x0) >= std::abs(y1 - y0);
  for (int k = epaisseur == 3 ? -1 : 0; k <= (epaisseur == 3 ? 1 : 0); ++k)
    ligne_ecran(x0 + (plate ? 0 : k), y0 + (plate ? k : 0), x1 + (plate ? 0 : k),
                y1 + (plate ? k : 0), c, l);
}

// Black over columns x0 to x1 of row y: only where the row may hold ink,
// which then shrinks by what the clear covers from one of its ends.
void noircir(int x0, int x1, int y) {
  Encre& e = encre[(size_t)y];
  const int g = std::max(x0, e.g), d = std::min(x1, e.d);
  if (g <= d) std::memset(pixel(g, y), 0, (size_t)(d - g + 1));
  if (x0 <= e.g && x1 >= e.d) e = SANS_ENCRE;
  else if (x0 <= e.g && x1 >= e.g) e.g = x1 + 1;
  else if (x1 >= e.d && x0 <= e.d) e.d = x0 - 1;
}

void remplir(int x0, int y0, int x1, int y1, uint8_t c) {
  const Bornes l = bornes();
  x0 = std::max(x0, l.g), x1 = std::min(x1, l.d), y0 = std::max(y0, l.h), y1 = std::min(y1, l.b);
  if (x0 > x1 || y0 > y1) return;
  const bool noir = c == 0 && encre.size() == (size_t)plat::hauteur;
  for (int y = y0; y <= y1; ++y) {
    if (noir) noircir(x0, x1, y);
    else std::memset(pixel(x0, y), c, (size_t)(x1 - x0 + 1));
  }
  ecrits += (long)(x1 - x0 + 1) * (y1 - y0 + 1);
  if (noir) etendre_boite(x0, y0, x1, y1);
  else etendre(x0, y0, x1, y1);
}

// The style of the current font, size and user size, made again only when
// one of them changed since the last text.
plat::Style style_courant() {
  static int demande[6] = {-1};
  static plat::Style st;
  const int maintenant[6] = {police, taille_police, mult_x, div_x, mult_y, div_y};
  if (!std::equal(maintenant, maintenant + 6, demande)) {
    std::copy(maintenant, maintenant + 6, demande);
    st = plat::style_police(police, taille_police, mult_x, div_x, mult_y, div_y);
  }
  return st;
}

}  // namespace

// ---- Registration: the built-in markers are accepted, anything else refused
int registerfarbgidriver(void* driver) {
  return driver == CGA_driver_far ? 1 : driver == EGAVGA_driver ? 3 : -4;
}
int registerbgidriver(void* driver) { return registerfarbgidriver(driver); }
int registerfarbgifont(void* font) {
  return font == triplex_font_far ? 1 : font == small_font_far ? 2 : -13;
}

// ---- Graphics mode

// The new mode's screen, black. Copied whole from memory cleared at once:
// the container's own fill, built for size as the page is, takes a call a
// pixel (some 2 ms before the page's first frame).
static void ecran_noir(size_t pixels) {
  std::unique_ptr<uint8_t[]> noir(new uint8_t[pixels]());
  plat::ecran.assign(noir.get(), noir.get() + pixels);
}

void initgraph(int* graphdriver, int* graphmode, const char*) {
  int w = 0, h = 0, n = 16;
  if (!plat::ouvrir_mode(&w, &h, &xasp_mode, &yasp_mode, &n) || w <= 0 || h <= 0) {
    resultat = grNotDetected;
    if (graphdriver) *graphdriver = grNotDetected;
    return;
  }
  plat::largeur = w, plat::hauteur = h, plat::couleurs = n == 2 ? 2 : 16;
  ecran_noir((size_t)w * h);
  encre.assign((size_t)h, SANS_ENCRE);
  zones.assign(1, plat::Rect{0, 0, w, h});
  plat::zones_vider();
  vue = {0, 0, w - 1, h - 1, true};
  couleur = plus_haute();
  epaisseur = 1;
  police = 0, taille_police = 1;
  mult_x = div_x = mult_y = div_y = 1;
  point_x = point_y = 0;
  resultat = grOk;
  if (graphdriver) *graphdriver = n == 2 ? 1 : h == 480 ? 9 : 3;
  if (graphmode) *graphmode = n == 2 ? 4 : h == 480 ? 2 : 1;
}

int graphresult() {
  int r = resultat;
  resultat = grOk;
  return r;
}

void getaspectratio(int* xasp, int* yasp) {
  if (xasp) *xasp = xasp_mode;
  if (yasp) *yasp = yasp_mode;
}
int getmaxx() { return plat::largeur - 1; }
int getmaxy() { return plat::hauteur - 1; }
void closegraph() { plat::fermer_mode(); }

// ---- Viewports and colours
void setviewport(int left, int top, int right, int bottom, int clip) {
  vue = {left, top, right, bottom, clip != 0};
  point_x = point_y = 0;
}

void getviewsettings(struct viewporttype* v) {
  if (v) *v = {vue.gauche, vue.haut, vue.droite, vue.bas, vue.coupe ? 1 : 0};
}

void clearviewport() {
  debut_operation();
  bool coupe = vue.coupe;
  vue.coupe = true;  // the clear never goes beyond the viewport
  remplir(vue.gauche, vue.haut, vue.droite, vue.bas, 0);
  vue.coupe = coupe;
  point_x = point_y = 0;
  plat::zones_effacer_ecran(vue.gauche, vue.haut, vue.droite, vue.bas);  // what was drawn there is gone
  plat::ecran_nouveau();
  fin_operation(plat::Cout::remplissage);
  plat::textes_vus().effacer(vue.gauche, vue.haut, vue.droite, vue.bas);
  plat::trace_effacement(vue.gauche, vue.haut, vue.droite, vue.bas);
}

void setcolor(int color) { couleur = color & 15; }
int getcolor() { return couleur; }
void setlinestyle(int, unsigned, int thickness) { epaisseur = thickness >= 3 ? 3 : 1; }

// ---- Stroked text
void settextstyle(int font, int, int charsize) {
  police = font >= 0 && font <= 2 ? font : 2;
  taille_police = charsize;
}
void gettextsettings(struct textsettingstype* texttypeinfo) { *texttypeinfo = {police, 0, taille_police}; }
namespace {

// A stroked text laid out once: the pixels its strokes write, as a mask of
// one bit a pixel over their box (the box from the text's origin), the
// writes the pace model counts (a pixel two strokes cross is written twice),
// and the text's width. The program draws the same few hundred texts again
// and again; a mask is drawn eight pixels at a time.
struct TexteDessine {
  int g = 0, h = 0, d = -1, b = -1;  // the box, inclusive; empty while g > d
  int octets_par_rang = 0;           // of the mask, a rank of the box
  std::vector<uint8_t> masque;       // rank after rank, the box's left pixel in bit 0
  long ecrits = 0;                   // the writes of the strokes
  int largeur = 0;
};

// Two words side by side, combined at once where the machine can.
typedef uint64_t Mots2 __attribute__((vector_size(16)));

// The eight bytes a byte of the mask covers: 0xFF where its bit is set.
struct Octets {
  uint64_t de[256];
  Octets() {
    for (int m = 0; m < 256; ++m) {
      de[m] = 0;
      for (int i = 0; i < 8; ++i)
        if (m >> i & 1) de[m] |= 0xFFull << (8 * i);
    }
  }
};
const Octets OCTETS;

// The strokes of s walked as ligne_ecran walks them: a row at once, or
// Bresenham's steps; each pixel from the text's origin given to point.
template <class F>
void pixels_du_texte(const plat::Style& st, const char* s, F&& point) {
  plat::traits_texte(st, s, [&](int xa, int ya, int xb, int yb) {
    if (ya != yb) return marcher(xa, ya, xb, yb, point);
    for (int x = std::min(xa, xb); x <= std::max(xa, xb); ++x) point(x, ya);
  });
}

const TexteDessine& dessin_du_texte(const plat::Style& st, const char* s) {
  static std::unordered_map<std::string, TexteDessine> faits;
  static std::string cle;  // kept from call to call: looking a text up allocates nothing
  const size_t MAXIMUM = 4096;  // an entry's echo typed key by key makes new texts
  // The text, its NUL, then the style's bytes.
  const size_t n = std::strlen(s) + 1;
  const char fixe = st.fixe ? 'f' : 'p';
  cle.resize(n + sizeof st.ex + sizeof st.ey + sizeof st.pas + 1);
  char* k = &cle[0];
  std::memcpy(k, s, n), k += n;
  std::memcpy(k, &st.ex, sizeof st.ex), k += sizeof st.ex;
  std::memcpy(k, &st.ey, sizeof st.ey), k += sizeof st.ey;
  std::memcpy(k, &st.pas, sizeof st.pas), k += sizeof st.pas;
  *k = fixe;
  auto trouve = faits.find(cle);
  if (trouve != faits.end()) return trouve->second;
  if (faits.size() >= MAXIMUM) faits.clear();
  TexteDessine& t = faits[cle];
  // The box from the strokes' ends, within which each stroke's pixels lie;
  // then the pixels into the mask, counted as they are written.
  plat::traits_texte(st, s, [&t](int xa, int ya, int xb, int yb) {
    if (t.g > t.d) t.g = t.d = xa, t.h = t.b = ya;
    t.g = std::min({t.g, xa, xb}), t.d = std::max({t.d, xa, xb});
    t.h = std::min({t.h, ya, yb}), t.b = std::max({t.b, ya, yb});
  });
  if (t.g <= t.d) {
    t.octets_par_rang = (t.d - t.g + 1 + 7) / 8;
    t.masque.assign((size_t)t.octets_par_rang * (t.b - t.h + 1), 0);
    pixels_du_texte(st, s, [&t](int x, int y) {
      const int i = x - t.g;
      t.masque[(size_t)(y - t.h) * t.octets_par_rang + i / 8] |= (uint8_t)(1 << (i % 8));
      ++t.ecrits;
    });
  }
  t.largeur = plat::largeur_texte(st, s);
  return t;
}

// The text's pixels in colour c, its box at (x, y) on the screen, where it
// lies whole: sixteen pixels at a time, then eight, a rank's last few one
// by one.
void poser_masque(const TexteDessine& t, int x, int y, uint8_t c) {
  const int w = t.d - t.g + 1, entiers = w / 8;
  const Mots2 couleur = {c * 0x0101010101010101ull, c * 0x0101010101010101ull};
  for (int j = 0; j <= t.b - t.h; ++j) {
    uint8_t* e = pixel(x, y + j);
    const uint8_t* m = &t.masque[(size_t)j * t.octets_par_rang];
    int i = 0;
    for (; i + 2 <= entiers; i += 2, e += 16) {
      const Mots2 garde = {OCTETS.de[m[i]], OCTETS.de[m[i + 1]]};
      Mots2 a;
      std::memcpy(&a, e, 16);
      a = (a & ~garde) | (couleur & garde);
      std::memcpy(e, &a, 16);
    }
    if (i < entiers) {
      const uint64_t garde = OCTETS.de[m[i]];
      uint64_t a;
      std::memcpy(&a, e, 8);
      a = (a & ~garde) | (couleur[0] & garde);
      std::memcpy(e, &a, 8);
      e += 8;
    }
    for (int k = 0; k < w % 8; ++k)
      if (m[entiers] >> k & 1) e[k] = c;
  }
}

}  // namespace

void setusercharsize(int multx, int divx, int multy, int divy) {
  mult_x = multx, div_x = divx, mult_y = multy, div_y = divy;
}
// Texts are drawn and measured in the language of the texts: the program
// writes them in French, the catalogue gives what is drawn.
int textwidth(const char* s) { return plat::largeur_texte(style_courant(), traduire(s)); }
int textheight(const char*) { return plat::hauteur_texte(style_courant()); }

void outtextxy(int x, int y, const char* s) {
  s = s ? traduire(s) : "";
  plat::Style st = style_courant();
  const Bornes l = bornes();
  int x0 = vue.gauche + x, y0 = vue.haut + y;
  uint8_t c = indice(couleur);
  const TexteDessine& dessin = dessin_du_texte(st, s);
  debut_operation();
  if (dessin.g > dessin.d) {
    // nothing to draw: blanks, or an empty text
  } else if (l.contient(x0 + dessin.g, y0 + dessin.h) && l.contient(x0 + dessin.d, y0 + dessin.b)) {
    poser_masque(dessin, x0 + dessin.g, y0 + dessin.h, c);
    ecrits += dessin.ecrits;
    etendre(x0 + dessin.g, y0 + dessin.h, x0 + dessin.d, y0 + dessin.b);
  } else {  // cut by the limits: stroke by stroke
    plat::traits_texte(st, s, [&](int xa, int ya, int xb, int yb) {
      ligne_ecran(x0 + xa, y0 + ya, x0 + xb, y0 + yb, c, l);
    });
  }
  fin_operation(plat::Cout::trait);
  int vp[4] = {l.g, l.h, l.d, l.b};
  if (!vue.coupe) vp[0] = 0, vp[1] = 0, vp[2] = plat::largeur - 1, vp[3] = plat::hauteur - 1;
  plat::trace_texte(x0, y0, dessin.largeur, plat::hauteur_texte(st), police, taille_police, couleur, vp, s);
}

// ---- Figures
void bar(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  debut_operation();
  remplir(vue.gauche + left, vue.haut + top, vue.gauche + right, vue.haut + bottom, plus_haute());
  fin_operation(plat::Cout::remplissage);
}

void moveto(int x, int y) { point_x = x, point_y = y; }

void linerel(int dx, int dy) {
  debut_operation();
  ligne_vue(point_x, point_y, point_x + dx, point_y + dy);
  point_x += dx, point_y += dy;
  fin_operation(plat::Cout::trait);
}

// The outline: a thick rectangle's horizontal sides reach over the corners so
// that its outer edge is a closed frame.
void rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  int e = epaisseur == 3 ? 1 : 0;
  debut_operation();
  ligne_vue(left - e, top, right + e, top);
  ligne_vue(left - e, bottom, right + e, bottom);
  ligne_vue(left, top, left, bottom);
  ligne_vue(right, top, right, bottom);
  fin_operation(plat::Cout::trait);
}

// Half-width of the ellipse on row dy from its centre.
static int demi_largeur(int rx, int ry, int dy) {
  if (ry == 0) return rx;
  double t = 1.0 - (double)dy * dy / ((double)ry * ry);
  return (int)(rx * std::sqrt(std::max(0.0, t)) + 0.5);
}

// Filled in the fill colour; the pixels of the shape with a neighbour outside
// it take the drawing colour, which makes the outline.
void fillellipse(int x, int y, int xradius, int yradius) {
  int rx = std::abs(xradius), ry = std::abs(yradius);
  const Bornes l = bornes();
  int cx = vue.gauche + x, cy = vue.haut + y;
  uint8_t fond = plus_haute(), trait = indice(couleur);
  static std::vector<int> demi;  // the half-widths of rows -ry to ry, at demi[ry + dy]
  demi.resize((size_t)(2 * ry + 1));
  for (int dy = -ry; dy <= ry; ++dy) demi[(size_t)(ry + dy)] = demi_largeur(rx, ry, dy);
  auto dedans = [&](int dx, int dy) { return std::abs(dy) <= ry && std::abs(dx) <= demi[(size_t)(ry + dy)]; };
  debut_operation();
  etendre(cx - rx, cy - ry, cx + rx, cy + ry, l);
  for (int dy = -ry; dy <= ry; ++dy) {
    int w = demi[(size_t)(ry + dy)];
    for (int dx = -w; dx <= w; ++dx) {
      bool bord = !dedans(dx - 1, dy) || !dedans(dx + 1, dy) || !dedans(dx, dy - 1) || !dedans(dx, dy + 1);
      poser(cx + dx, cy + dy, bord ? trait : fond, l);
    }
  }
  fin_operation(plat::Cout::remplissage);
}

// ---- Images: a 4-byte header (width, height, 16 bits each, little-endian),
// then one palette index a pixel, row by row.
static int cote(int a, int b) { return std::abs(b - a) + 1; }

unsigned imagesize(int left, int top, int right, int bottom) {
  return 4u + (unsigned)cote(left, right) * (unsigned)cote(top, bottom);
}

// The columns [i0, i1) of an image w wide placed at screen x that lie on
// the screen.
static void colonnes_visibles(int x, int w, int& i0, int& i1) {
  i0 = std::max(0, -x);
  i1 = std::min(w, plat::largeur - x);
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
  if (!bitmap) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  uint8_t* o = (uint8_t*)bitmap;
  int w = cote(left, right), h = cote(top, bottom);
  o[0] = (uint8_t)w, o[1] = (uint8_t)(w >> 8), o[2] = (uint8_t)h, o[3] = (uint8_t)(h >> 8);
  const int x = vue.gauche + left;
  int i0, i1;
  colonnes_visibles(x, w, i0, i1);
  for (int j = 0; j < h; ++j) {
    uint8_t* rang = o + 4 + (size_t)j * w;
    const int sy = vue.haut + top + j;
    if (sy < 0 || sy >= plat::hauteur || i0 >= i1) {
      std::memset(rang, 0, (size_t)w);
      continue;
    }
    std::memset(rang, 0, (size_t)i0);
    std::memcpy(rang + i0, pixel(x + i0, sy), (size_t)(i1 - i0));
    std::memset(rang + i1, 0, (size_t)(w - i1));
  }
}

// Bytes combined eight at a time, as one word. A row of eight bytes or more
// ends with its last eight, combined from what the screen held before the
// row (the words before may have covered some of them); a shorter row goes
// byte by byte.
template <class Op>
static void combiner(uint8_t* e, const uint8_t* v, int n, Op op) {
  auto mot = [](const uint8_t* o) {
    uint64_t a;
    std::memcpy(&a, o, 8);
    return a;
  };
  if (n < 8) {
    for (int i = 0; i < n; ++i) e[i] = (uint8_t)op(e[i], v[i]);
    return;
  }
  const uint64_t fin = op(mot(e + n - 8), mot(v + n - 8));
  for (int i = 0; i + 8 <= n; i += 8) {
    const uint64_t a = op(mot(e + i), mot(v + i));
    std::memcpy(e + i, &a, 8);
  }
  std::memcpy(e + n - 8, &fin, 8);
}

// One row of an image onto the screen, by the operation.
static void poser_rang(uint8_t* e, const uint8_t* v, int n, int op, uint8_t masque) {
  const uint64_t m = masque * 0x0101010101010101ull;
  switch (op) {
    case XOR_PUT: combiner(e, v, n, [m](uint64_t a, uint64_t b) { return (a ^ b) & m; }); break;
    case OR_PUT: combiner(e, v, n, [m](uint64_t a, uint64_t b) { return (a | b) & m; }); break;
    case 3: combiner(e, v, n, [](uint64_t a, uint64_t b) { return a & b; }); break;  // and
    case 4: combiner(e, v, n, [m](uint64_t, uint64_t b) { return ~b & m; }); break;  // not
    default: combiner(e, v, n, [m](uint64_t, uint64_t b) { return b & m; }); break;
  }
}

void putimage(int left, int top, const void* bitmap, int op) {
  if (!bitmap) return;
  const uint8_t* p = (const uint8_t*)bitmap;
  int w = p[0] | p[1] << 8, h = p[2] | p[3] << 8;
  uint8_t masque = plat::couleurs == 2 ? 1 : 15;
  const int x = vue.gauche + left, y = vue.haut + top;
  int i0, i1;
  colonnes_visibles(x, w, i0, i1);
  const int j0 = std::max(0, -y), j1 = std::min(h, plat::hauteur - y);  // the rows on the screen
  debut_operation();
  if (i0 < i1 && j0 < j1) {
    for (int j = j0; j < j1; ++j)
      poser_rang(pixel(x + i0, y + j), p + 4 + (size_t)j * w + i0, i1 - i0, op, masque);
    ecrits = (long)(i1 - i0) * (j1 - j0);
    etendre(x + i0, y + j0, x + i1 - 1, y + j1 - 1);
  }
  fin_operation(plat::Cout::trait);
}

void plat::prendre_zones(std::vector<Rect>& sortie) {
  sortie.swap(zones);
  zones.clear();
}
