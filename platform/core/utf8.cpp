// UTF-8 read and written in one place (see utf8.h).
#include "platform/core/utf8.h"

#include <cstdio>

namespace plat {

// The lead byte alone fixes the length; point is written only on success, so a caller keeps its
// old value when 0 comes back.
int decode_utf8(const unsigned char* p, size_t reste, uint32_t& point) {
  if (reste == 0) return 0;
  const int n = p[0] < 0x80 ? 1 : (p[0] & 0xE0) == 0xC0 ? 2 : (p[0] & 0xF0) == 0xE0 ? 3
              : (p[0] & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || (size_t)n > reste) return 0;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. C3 A9 gives 3,
  // then 3 << 6 | 0x29 = 0xE9.
  uint32_t c = n == 1 ? p[0] : p[0] & (0x7F >> n);
  for (int i = 1; i < n; ++i) {
    // A NUL fails here before the byte after it is read.
    if ((p[i] & 0xC0) != 0x80) return 0;
    c = c << 6 | (p[i] & 0x3F);
  }
  // Indexed by length: C0 AF decodes to 0x2F, below 0x80, so it is refused as overlong.
  static const uint32_t MINIMUM[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < MINIMUM[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  point = c;
  return n;
}

void ajoute_utf8(uint32_t point, std::string& s) {
  if (point < 0x80) {
    s += (char)point;
  } else if (point < 0x800) {
    s += (char)(0xC0 | point >> 6);
    s += (char)(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    s += (char)(0xE0 | point >> 12);
    s += (char)(0x80 | (point >> 6 & 0x3F));
    s += (char)(0x80 | (point & 0x3F));
  } else {
    s += (char)(0xF0 | point >> 18);
    s += (char)(0x80 | (point >> 12 & 0x3F));
    s += (char)(0x80 | (point >> 6 & 0x3F));
    s += (char)(0x80 | (point & 0x3F));
  }
}

void ajoute_json(std::string& o, const std::string& s) {
  o += '"';
  // Unsigned, so bytes from 0x80 up are not taken for control characters and pass through
  // unchanged.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      o += '\\';
      o += (char)c;
    } else if (c < 0x20) {
      char b[8];
      std::snprintf(b, sizeof b, "\\u%04x", c);
      o += b;
    } else {
      o += (char)c;
    }
  }
  o += '"';
}

}  // namespace plat
