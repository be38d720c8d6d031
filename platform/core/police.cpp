// The stroked fonts: glyph shapes in font units, the accented letters French
// needs built from a base glyph and accent strokes, and text set at a scale.
#include "platform/core/police.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/core/utf8.h"

namespace plat {

namespace {

struct Point {
  double x, y;
};
using Trace = std::vector<Point>;  // one pen-down polyline

// A character's shape in font units (y grows down, cap top -12, baseline 9).
struct Forme {
  std::vector<Trace> traces;
  double gauche = 0, droite = 0;  // bounds: the advance is droite - gauche
};

const double HAUT_BOITE = 14;    // the box starts 2 units above the cap top
const double HAUTEUR_LIGNE = 31;  // from the box top to 1 unit under the descender
const double CELLULE = 20;        // the fixed-pitch cell, in units
const double ENCRE_MAX = 17;      // widest ink in a cell; wider glyphs are narrowed

void glyphe_ascii(const PoliceBrute& p, int c, Forme& f) {
  const Glyphe& g = p.glyphes[c - 32];
  f.gauche = g.gauche;
  f.droite = g.droite;
  Trace t;
  for (int i = 0; i < g.nombre; ++i) {
    int x = p.points[2 * (g.debut + i)], y = p.points[2 * (g.debut + i) + 1];
    if (x == -128) {
      if (!t.empty()) f.traces.push_back(t);
      t.clear();
    } else {
      t.push_back({(double)x, (double)y});
    }
  }
  if (!t.empty()) f.traces.push_back(t);
}

// Ink extent across; false when the shape has no ink (a blank).
bool encre(const Forme& f, double& gauche, double& droite) {
  bool vu = false;
  for (const Trace& t : f.traces)
    for (const Point& q : t) {
      if (!vu || q.x < gauche) gauche = q.x;
      if (!vu || q.x > droite) droite = q.x;
      vu = true;
    }
  return vu;
}

double centre_encre(const Forme& f) {
  double g = 0, d = 0;
  return encre(f, g, d) ? (g + d) / 2 : (f.gauche + f.droite) / 2;
}

// The dot of i goes before an accent takes its place.
void sans_point(Forme& f) {
  std::vector<Trace> garde;
  for (const Trace& t : f.traces) {
    double bas = -1000;
    for (const Point& q : t) bas = std::max(bas, q.y);
    if (bas >= -6) garde.push_back(t);
  }
  f.traces = garde;
}

enum Accent { aucun, aigu, grave, circonflexe, trema, cedille };

// Accent strokes over (or under) the letter's ink centre. On a lowercase
// letter they fill the band between the x-height and the cap top; on a
// capital they stand just above the cap top. Triplex strokes are doubled.
void ajouter_accent(Forme& f, Accent a, bool capitale, bool gras) {
  double cx = centre_encre(f);
  double bas = capitale ? -13.5 : -7, haut = capitale ? -17 : -12;
  auto y = [&](double t) { return bas + t * (haut - bas); };
  std::vector<Trace> ajout;
  switch (a) {
    case aigu: ajout.push_back({{cx - 1.5, y(0)}, {cx + 2, y(1)}}); break;
    case grave: ajout.push_back({{cx - 2, y(1)}, {cx + 1.5, y(0)}}); break;
    case circonflexe: ajout.push_back({{cx - 3, y(0)}, {cx, y(1)}, {cx + 3, y(0)}}); break;
    case trema:
      for (double dx : {-2.5, 2.5}) {
        double px = cx + dx, py = y(0.5);
        ajout.push_back({{px, py - 0.8}, {px + 0.8, py}, {px, py + 0.8}, {px - 0.8, py}, {px, py - 0.8}});
      }
      break;
    case cedille:
      ajout.push_back({{cx, 9}, {cx, 11}, {cx + 2, 12}, {cx + 2, 14}, {cx, 15}, {cx - 2, 14.5}});
      break;
    case aucun: break;
  }
  for (Trace& t : ajout) {
    f.traces.push_back(t);
    if (gras && a != trema) {
      for (Point& q : t) q.x += 0.7;
      f.traces.push_back(t);
    }
  }
}

// Two glyphs joined into one letter (oe, OE): the second starts where the
// first one's ink ends, less the overlap that joins them.
void ligature(const PoliceBrute& p, int a, int b, double recouvrement, Forme& f) {
  Forme f1, f2;
  glyphe_ascii(p, a, f1);
  glyphe_ascii(p, b, f2);
  double g1 = 0, d1 = 0, g2 = 0, d2 = 0;
  encre(f1, g1, d1);
  encre(f2, g2, d2);
  double decalage = d1 - recouvrement - g2;
  f = f1;
  for (Trace t : f2.traces) {
    for (Point& q : t) q.x += decalage;
    f.traces.push_back(t);
  }
  f.droite = f2.droite + decalage;
}

void degre(Forme& f) {
  Trace t;
  for (int i = 0; i <= 12; ++i) {
    double a = i * 3.14159265358979 / 6;
    t.push_back({2.5 * std::cos(a), -9 + 2.5 * std::sin(a)});
  }
  f.traces.push_back(t);
  f.gauche = -5;
  f.droite = 5;
}

struct Compose {
  uint32_t code;
  char base;
  Accent accent;
};
const Compose COMPOSES[] = {
    {0xE0, 'a', grave},  {0xE2, 'a', circonflexe}, {0xE4, 'a', trema},
    {0xE7, 'c', cedille}, {0xE8, 'e', grave},      {0xE9, 'e', aigu},
    {0xEA, 'e', circonflexe}, {0xEB, 'e', trema},  {0xEE, 'i', circonflexe},
    {0xEF, 'i', trema},  {0xF4, 'o', circonflexe}, {0xF6, 'o', trema},
    {0xF9, 'u', grave},  {0xFB, 'u', circonflexe}, {0xFC, 'u', trema},
    {0xFF, 'y', trema},  {0xC0, 'A', grave},       {0xC2, 'A', circonflexe},
    {0xC4, 'A', trema},  {0xC7, 'C', cedille},     {0xC8, 'E', grave},
    {0xC9, 'E', aigu},   {0xCA, 'E', circonflexe}, {0xCB, 'E', trema},
    {0xCE, 'I', circonflexe}, {0xCF, 'I', trema},  {0xD4, 'O', circonflexe},
    {0xD6, 'O', trema},  {0xD9, 'U', grave},       {0xDB, 'U', circonflexe},
    {0xDC, 'U', trema},  {0x2019, '\'', aucun},   {0xA0, ' ', aucun},
};

// The shape of any code point; one the fonts cannot show is a blank.
void forme_caractere(const PoliceBrute& p, uint32_t code, Forme& f) {
  bool gras = &p == &police_triplex;
  if (code >= 32 && code < 128) return glyphe_ascii(p, (int)code, f);
  if (code == 0x153) return ligature(p, 'o', 'e', 1, f);
  if (code == 0x152) return ligature(p, 'O', 'E', 4, f);
  if (code == 0xB0) return degre(f);
  for (const Compose& c : COMPOSES)
    if (c.code == code) {
      glyphe_ascii(p, c.base, f);
      if (c.base == 'i') sans_point(f);
      ajouter_accent(f, c.accent, c.base >= 'A' && c.base <= 'Z', gras);
      return;
    }
  glyphe_ascii(p, ' ', f);
}

// Puts a shape into its fixed-pitch cell: narrowed when its ink is wider
// than the cell allows, then its ink centred in the cell.
void dans_cellule(Forme& f) {
  double g = 0, d = 0;
  bool vu = encre(f, g, d);
  double c = vu ? (g + d) / 2 : 0;
  double k = vu && d - g > ENCRE_MAX ? ENCRE_MAX / (d - g) : 1;
  for (Trace& t : f.traces)
    for (Point& q : t) q.x = CELLULE / 2 + (q.x - c) * k;
  f.gauche = 0;
  f.droite = CELLULE;
}

int vers_pixel(double v) { return (int)std::floor(v); }

}  // namespace

uint32_t lire_utf8(const char*& p) {
  if ((unsigned char)*p < 0x80) return (unsigned char)*p++;  // most texts are ASCII
  uint32_t c = 0;
  const int n = decode_utf8((const unsigned char*)p, 4, c);
  if (n == 0) {
    ++p;
    return 0xFFFD;
  }
  p += n;
  return c;
}

Style style_police(int font, int size, int mx, int dx, int my, int dy) {
  if (size < 0) size = 1;
  if (size > 10) size = 10;
  if (font == 0 && size == 0) size = 1;  // the default font has no user size
  double fx, fy;  // the size's multipliers across and down
  if (size == 0) {
    fx = (double)mx / (dx == 0 ? 1 : dx);
    fy = (double)my / (dy == 0 ? 1 : dy);
  } else {
    fx = fy = font == 2 ? size / 2.0 : size;
  }
  Style st;
  if (font == 1) {
    if (size == 0) fx *= 4, fy *= 4;  // the user size scales the size-4 letters
    st.fixe = false;
    st.ex = 0.2 * fx;
    st.ey = 0.2 * fy;
    st.pas = 0;
  } else {
    st.fixe = true;
    st.pas = std::max(1, (int)(5 * fx));
    st.ex = st.pas / CELLULE;
    st.ey = fy / 3;
  }
  return st;
}

namespace {

const PoliceBrute& police_de(const Style& st) { return st.fixe ? police_simplex : police_triplex; }

// The shapes of one font, made once per code point: the fixed-pitch font's
// already put into their cells.
struct Formes {
  std::unordered_map<uint32_t, Forme> par_code;
  const Forme& de(const Style& st, uint32_t code) {
    auto it = par_code.find(code);
    if (it != par_code.end()) return it->second;
    Forme& f = par_code[code];
    forme_caractere(police_de(st), code, f);
    if (st.fixe) dans_cellule(f);
    return f;
  }
};

Formes& formes_de(const Style& st) {
  static Formes simplex, triplex;
  return st.fixe ? simplex : triplex;
}

// A character's strokes at one scale, in pixels from the pen but across
// still unfloored: the pen's position is added before flooring, as for a
// character drawn alone.
Caractere caractere_a_l_echelle(const Style& st, const Forme& f) {
  Caractere c;
  c.avance = f.droite - f.gauche;
  for (const Trace& t : f.traces)
    for (size_t i = 0; i < t.size(); ++i) {
      size_t j = i + 1 < t.size() ? i + 1 : i;  // a single point is a dot
      if (t.size() > 1 && j == i) break;
      c.traits.push_back({(t[i].x - f.gauche) * st.ex, (t[j].x - f.gauche) * st.ex,
                          vers_pixel((t[i].y + HAUT_BOITE) * st.ey),
                          vers_pixel((t[j].y + HAUT_BOITE) * st.ey)});
    }
  return c;
}

bool meme_style(const Style& a, const Style& b) {
  return a.fixe == b.fixe && a.ex == b.ex && a.ey == b.ey && a.pas == b.pas;
}

// The scaled characters of each style met so far. The program uses a
// handful of styles; should a caller go through many, the oldest go.
struct Echelle {
  Style st;
  std::unordered_map<uint32_t, Caractere> par_code;
  const Caractere* ascii[128] = {};  // the same, found without a lookup
};
const size_t ECHELLES_MAX = 32;

}  // namespace

const Caractere& caractere(const Style& st, uint32_t code) {
  static std::deque<Echelle> echelles;
  static Echelle* derniere = nullptr;
  if (!derniere || !meme_style(derniere->st, st)) {
    derniere = nullptr;
    for (Echelle& e : echelles)
      if (meme_style(e.st, st)) derniere = &e;
    if (!derniere) {
      if (echelles.size() == ECHELLES_MAX) echelles.pop_front();
      echelles.push_back(Echelle{st, {}});
      derniere = &echelles.back();
    }
  }
  if (code < 128 && derniere->ascii[code]) return *derniere->ascii[code];
  auto it = derniere->par_code.find(code);
  if (it != derniere->par_code.end()) return it->second;
  const Caractere& c = derniere->par_code[code] = caractere_a_l_echelle(st, formes_de(st).de(st, code));
  if (code < 128) derniere->ascii[code] = &c;
  return c;
}

int largeur_texte(const Style& st, const char* s) {
  if (!s) return 0;
  double unites = 0;
  int n = 0;
  while (*s) {
    uint32_t c = lire_utf8(s);
    ++n;
    if (!st.fixe) unites += caractere(st, c).avance;
  }
  return st.fixe ? n * st.pas : n == 0 ? 0 : (int)(unites * st.ex) + 1;
}

int hauteur_texte(const Style& st) { return (int)(HAUTEUR_LIGNE * st.ey) + 1; }

}  // namespace plat
