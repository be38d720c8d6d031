// UTF-8, read and written in one place: the fonts' strings, the key
// scripts, the window's text input and the learners' names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

// The character at p, of at most reste bytes: its length, 1 to 4, or 0 when
// the bytes do not begin a well-formed character (overlong forms, surrogates
// and code points past U+10FFFF included). A NUL ends any sequence, so a
// C string can be read with reste 4.
int decode_utf8(const unsigned char* p, size_t reste, uint32_t& point);

// point appended to s in UTF-8 (a valid code point).
void ajoute_utf8(uint32_t point, std::string& s);
// s written at the end of o as a JSON string, quotes included (the trace's
// fields, the exported records).
void ajoute_json(std::string& o, const std::string& s);

}  // namespace plat
