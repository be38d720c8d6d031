// What a key gives: the code a typed character has (code page 437 for the
// accented letters), the digit of a digit-row key, and the pairing of a
// key-down with the text it typed.
#include "platform/keys/touches.h"

namespace plat {

namespace {

// Accented letters as the console of the old PCs gave them (code page 437).
const struct { uint32_t point; int code; } CP437[] = {
    {0xC7, 128}, {0xFC, 129}, {0xE9, 130}, {0xE2, 131}, {0xE4, 132}, {0xE0, 133},
    {0xE7, 135}, {0xEA, 136}, {0xEB, 137}, {0xE8, 138}, {0xEF, 139}, {0xEE, 140},
    {0xC4, 142}, {0xC9, 144}, {0xF4, 147}, {0xF6, 148}, {0xFB, 150}, {0xF9, 151},
    {0xD6, 153}, {0xDC, 154}, {0xA3, 156}, {0xE1, 160}, {0xED, 161}, {0xF3, 162},
    {0xFA, 163}, {0xF1, 164}, {0xD1, 165}, {0xB0, 248}, {0xB2, 253}, {0xA7, 21},
};

// The signs of arithmetic that the old keyboards lacked, typed as the
// characters that stood for them: a phone's or a tablet's keyboard has ×
// and ÷, the soft keys show −.
const struct { uint32_t point; int code; } SIGNES[] = {
    {0xD7, '*'}, {0xF7, '/'}, {0x2212, '-'},
};

}  // namespace

int code_caractere(uint32_t point) {
  if (point >= 32 && point < 127) return (int)point;
  for (const auto& c : CP437)
    if (c.point == point) return c.code;
  for (const auto& s : SIGNES)
    if (s.point == point) return s.code;
  return -1;
}

Code code_touche(int usage, bool modifiee, uint32_t point) {
  const int UN = 30, ZERO = 39;  // the digit row: the 1 key ... the 9 key, then the 0 key
  const int tape = point ? code_caractere(point) : -1;
  if (modifiee || usage < UN || usage > ZERO) return {tape, tape};
  const int chiffre = usage == ZERO ? '0' : '1' + (usage - UN);
  return {chiffre, tape >= 0 ? tape : chiffre};
}

uint32_t point_du_code(int code) {
  if (code >= 32 && code < 127) return (uint32_t)code;
  for (const auto& c : CP437)
    if (c.code == code) return c.point;
  return 0;
}

Code Appariement::touche(int usage, bool modifiee) {
  const Code avant = sans_texte();
  usage_ = usage;
  modifiee_ = modifiee;
  return avant;
}

Code Appariement::texte(uint32_t point) {
  const Code c = code_touche(usage_, modifiee_, point);
  usage_ = 0;
  return c;
}

bool Appariement::attend_son_texte() const {
  return !modifiee_ && code_touche(usage_, false, 0).code >= 0;
}

Code Appariement::sans_texte() {
  const Code c = usage_ ? code_touche(usage_, modifiee_, 0) : Code{-1, -1};
  usage_ = 0;
  return c;
}

}  // namespace plat
