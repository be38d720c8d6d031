// The teacher's code, hashed and checked the same way in every build: the
// hash's text read and written here, the key derivation each build's own.
#include "records/code_enseignant.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "langue/langue.h"
#include "platform/graphics.h"

namespace records {

namespace {

// Turns the teacher's code into a line of text for the settings and checks a typed code against
// such a line. hacher_code draws a salt, has deriver_cle derive a key from code and salt, and
// writes rounds, salt and key after the fixed head. code_juste takes that text apart through
// lire_hache, derives again with the same salt and rounds, and compares the keys. Nothing is kept
// between calls.
const char* const TETE = "$pbkdf2-sha256$i=";
const size_t OCTETS_SEL = 16, OCTETS_CLE = 32;
const char* const B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string en_base64(const std::vector<unsigned char>& o) {
  std::string s;
  for (size_t i = 0; i < o.size(); i += 3) {
    const uint32_t n = (uint32_t)o[i] << 16 | (i + 1 < o.size() ? (uint32_t)o[i + 1] << 8 : 0) |
                       (i + 2 < o.size() ? o[i + 2] : 0);
    // One byte left gives 2 signs and two give 3, so a 16-byte salt takes 5 * 4 + 2 = 22 signs.
    const size_t signes = o.size() - i >= 3 ? 4 : o.size() - i + 1;  // unpadded
    for (size_t k = 0; k < signes; ++k) s += B64[(n >> (18 - 6 * k)) & 63];
  }
  return s;
}

bool de_base64(const std::string& s, std::vector<unsigned char>& o) {
  o.clear();
  uint32_t n = 0;
  int bits = 0;
  for (char c : s) {
    // strchr would also find the alphabet's closing zero, so a zero character is refused
    // beforehand.
    const char* p = c ? std::strchr(B64, c) : nullptr;
    if (!p) return false;
    n = n << 6 | (uint32_t)(p - B64);
    if ((bits += 6) >= 8) {
      bits -= 8;
      // The cast keeps the low 8 bits; older bits still in n fall away.
      o.push_back((unsigned char)(n >> bits));
    }
  }
  return bits < 6;  // a lone sign left over holds no byte
}

struct Hache {
  int tours = 0;
  std::vector<unsigned char> sel, cle;
};

// The parts of a hash; false when it is none the tutor writes.
bool lire_hache(const std::string& hache, Hache& h) {
  if (hache.compare(0, std::strlen(TETE), TETE) != 0) return false;
  const size_t debut = std::strlen(TETE), d1 = hache.find('$', debut);
  if (d1 == std::string::npos) return false;
  const size_t d2 = hache.find('$', d1 + 1);
  if (d2 == std::string::npos) return false;
  const std::string tours = hache.substr(debut, d1 - debut);
  // Eight digits at most keep atoi within an int.
  if (tours.empty() || tours.size() > 8 || tours.find_first_not_of("0123456789") != std::string::npos) return false;
  h.tours = std::atoi(tours.c_str());
  // A further $ ends up in the key's part, where de_base64 refuses it.
  return h.tours >= 1000 && de_base64(hache.substr(d1 + 1, d2 - d1 - 1), h.sel) && h.sel.size() >= 8 &&
         de_base64(hache.substr(d2 + 1), h.cle) && h.cle.size() >= 16;
}

}  // namespace

std::string hacher_code(const std::string& code) {
  std::vector<unsigned char> sel, cle;
  if (!octets_au_hasard(OCTETS_SEL, sel) || !deriver_cle(code, sel, TOURS_CODE, OCTETS_CLE, cle)) return "";
  return TETE + std::to_string(TOURS_CODE) + "$" + en_base64(sel) + "$" + en_base64(cle);
}

// Rounds and key length come from the hash itself, so one made with another round count than
// TOURS_CODE still checks.
bool code_juste(const std::string& code, const std::string& hache) {
  Hache h;
  std::vector<unsigned char> essai;
  if (!lire_hache(hache, h) || !deriver_cle(code, h.sel, h.tours, h.cle.size(), essai) || essai.size() != h.cle.size())
    return false;
  unsigned char difference = 0;  // every byte compared, whatever the first that differs
  for (size_t i = 0; i < essai.size(); ++i) difference |= (unsigned char)(essai[i] ^ h.cle[i]);
  return difference == 0;
}

bool hache_lisible(const std::string& hache) {
  Hache h;
  return lire_hache(hache, h);
}

std::string refus_du_code(const std::string& code) {
  int caracteres = 0;
  for (size_t i = 0; i < code.size(); ++caracteres) {
    uint32_t point = 0;
    const int n = plat::decode_utf8((const unsigned char*)code.data() + i, code.size() - i, point);
    // Stopping at n == 0 also keeps the loop from standing still on invalid UTF-8.
    if (n == 0 || point < 0x21 || point > 0x7E)
      return traduire("le code ne prend que des chiffres, des lettres sans accent et des signes, sans blanc");
    i += (size_t)n;
  }
  // An empty code skips the loop and is refused here, with 0 characters.
  if (caracteres < CODE_MIN || caracteres > CODE_MAX)
    return formater(traduire("le code a de %d à %d caractères"), CODE_MIN, CODE_MAX);
  return "";
}

}  // namespace records
