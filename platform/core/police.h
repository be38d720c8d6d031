// The stroked fonts: the compiled glyph tables, UTF-8 decoding, the French
// accented letters composed from a base glyph and accent strokes, and the
// geometry of a text at a given scale.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace plat {

// ---- Glyph tables, generated at build time from the Hershey data
struct Glyphe {
  int8_t gauche, droite;  // bounds around the origin, in font units
  uint16_t debut;         // first point in the font's points
  uint16_t nombre;        // number of points
};
struct PoliceBrute {
  const Glyphe* glyphes;  // 96 glyphs, ASCII 32 to 127
  const int8_t* points;   // x, y pairs; x = -128 lifts the pen; y grows down
};
extern const PoliceBrute police_triplex;  // font 1, proportional
extern const PoliceBrute police_simplex;  // font 2, set in fixed pitch

// Next code point of a UTF-8 string, advancing p; a malformed byte gives
// U+FFFD and moves one byte on. Never reads past the terminating NUL.
uint32_t lire_utf8(const char*& p);

// How a text is set: which glyphs, how many pixels a font unit takes across
// and down, and for the fixed-pitch font the advance of every character.
struct Style {
  bool fixe;    // true: small font, every character pas pixels wide
  double ex;    // pixels per font unit across
  double ey;    // pixels per font unit down
  int pas;      // advance of a fixed-pitch cell, in pixels
};
// font 0 default, 1 triplex, 2 small; size 1 to 10, 0 the user size mx/dx, my/dy
// (a divisor of 0 counts as 1).
Style style_police(int font, int size, int mx, int dx, int my, int dy);

int largeur_texte(const Style& st, const char* s);  // pixels
int hauteur_texte(const Style& st);                 // the line height, pixels

// One character at one scale: its strokes from the pen, in pixels (across
// before flooring, the pen's position still to add), and its advance in
// font units (the proportional font's; a fixed-pitch cell advances by pas).
struct Trait {
  double xa, xb;
  int ya, yb;
};
struct Caractere {
  std::vector<Trait> traits;
  double avance = 0;
};
// Made once per style and code point, then kept.
const Caractere& caractere(const Style& st, uint32_t code);

// The strokes of s, in pixels from the text box's top-left corner, given to
// trait(x0, y0, x1, y1).
template <class F>
void traits_texte(const Style& st, const char* s, F&& trait) {
  if (!s) return;
  double plume = 0;  // the pen, in units (proportional) or in cells (fixed)
  while (*s) {
    const Caractere& c = caractere(st, lire_utf8(s));
    double x0 = st.fixe ? plume * st.pas : plume * st.ex;
    for (const Trait& t : c.traits)
      trait((int)std::floor(x0 + t.xa), t.ya, (int)std::floor(x0 + t.xb), t.yb);
    plume += st.fixe ? 1 : c.avance;
  }
}

}  // namespace plat
