// The one UTF-8 reader and writer: well-formed characters of every length,
// and the malformed sequences a font string, a key script or a typed name
// may hold, each refused whole.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/utf8.h"

namespace {

struct Cas {
  const char* octets;
  size_t reste;    // bytes the reader may use
  int longueur;    // 0: refused
  uint32_t point;
};

const Cas CAS[] = {
    {"z", 1, 1, 'z'},
    {"\xC3\xA9", 2, 2, 0xE9},             // é
    {"\xE2\x82\xAC", 3, 3, 0x20AC},       // €
    {"\xF0\x9F\x98\x80", 4, 4, 0x1F600},
    {"\xC3\xA9xyz", 5, 2, 0xE9},          // only the first character is read
    {"\xC3\xA9", 1, 0, 0},                // cut short by reste
    {"\xE2\x82", 4, 0, 0},                // cut short by the NUL
    {"\xA9", 1, 0, 0},                    // a continuation byte alone
    {"\xFFz", 2, 0, 0},
    {"\xC0\xAF", 2, 0, 0},                // overlong forms
    {"\xE0\x80\xAF", 3, 0, 0},
    {"\xF0\x80\x80\xAF", 4, 0, 0},
    {"\xED\xA0\x80", 3, 0, 0},            // a surrogate
    {"\xF4\x90\x80\x80", 4, 0, 0},        // past U+10FFFF
    {"\xC3z", 2, 0, 0},                   // a lead byte then no continuation
    {"", 0, 0, 0},
};

TEST(Utf8, LectureDUnCaractere) {
  for (const Cas& c : CAS) {
    uint32_t point = 0;
    EXPECT_EQ(plat::decode_utf8((const unsigned char*)c.octets, c.reste, point), c.longueur)
        << ::testing::PrintToString(std::string(c.octets));
    if (c.longueur) {
      EXPECT_EQ(point, c.point);
    }
  }
}

TEST(Utf8, EcritureRelueALIdentique) {
  for (uint32_t point : {0x41u, 0x7Fu, 0x80u, 0xE7u, 0x7FFu, 0x800u, 0x20ACu, 0xFFFDu, 0x10000u, 0x10FFFFu}) {
    std::string s;
    plat::ajoute_utf8(point, s);
    uint32_t relu = 0;
    EXPECT_EQ(plat::decode_utf8((const unsigned char*)s.data(), s.size(), relu), (int)s.size()) << point;
    EXPECT_EQ(relu, point);
  }
}

}  // namespace
