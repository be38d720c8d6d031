// The teacher's code hashed by the system's own password hashing, crypt(3)
// from libcrypt with yescrypt: what Debian uses for its users' passwords,
// salted from the kernel's random source and slow to guess by design; the
// hash names its method and cost, so a later one can still check it.
#include "records/code_enseignant.h"

#include <crypt.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/graphics.h"

namespace records {

std::string hacher_code(const std::string& code) {
  char sel[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, sel, sizeof sel)) return "";
  crypt_data travail{};
  const char* hache = crypt_rn(code.c_str(), sel, &travail, sizeof travail);
  return hache && hache[0] == '$' ? hache : "";
}

namespace {

// The hash of code with the method, cost and salt of hache: as long as
// hache when hache is a whole hash, not a bare setting; null on failure.
const char* rehacher(const std::string& code, const std::string& hache, crypt_data& travail) {
  if (hache.empty() || hache[0] != '$' || crypt_checksalt(hache.c_str()) != CRYPT_SALT_OK) return nullptr;
  const char* essai = crypt_rn(code.c_str(), hache.c_str(), &travail, sizeof travail);
  return essai && essai[0] == '$' && std::strlen(essai) == hache.size() ? essai : nullptr;
}

}  // namespace

bool code_juste(const std::string& code, const std::string& hache) {
  crypt_data travail{};
  const char* essai = rehacher(code, hache, travail);
  if (!essai) return false;
  unsigned char difference = 0;  // every byte compared, whatever the first that differs
  for (size_t i = 0; i < hache.size(); ++i) difference |= (unsigned char)(essai[i] ^ hache[i]);
  return difference == 0;
}

bool hache_lisible(const std::string& hache) {
  crypt_data travail{};
  return rehacher("", hache, travail) != nullptr;
}

namespace {

// One line of standard input; at a terminal, asked on the error output and
// not echoed.
bool lire_code(const char* invite, std::string& code) {
  const bool terminal = isatty(STDIN_FILENO);
  termios avant{};
  if (terminal) {
    std::fputs(invite, stderr);
    tcgetattr(STDIN_FILENO, &avant);
    termios sans_echo = avant;
    sans_echo.c_lflag &= ~(tcflag_t)ECHO;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &sans_echo);
  }
  const bool lu = (bool)std::getline(std::cin, code);
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &avant);
    std::fputs("\n", stderr);
  }
  if (!code.empty() && code.back() == '\r') code.pop_back();
  return lu;
}

// "" for a code the tutor's screen can take, else why not.
std::string refus_du_code(const std::string& code) {
  int caracteres = 0;
  for (size_t i = 0; i < code.size(); ++caracteres) {
    uint32_t point = 0;
    const int n = plat::decode_utf8((const unsigned char*)code.data() + i, code.size() - i, point);
    if (n == 0 || point < 0x21 || point > 0x7E)
      return "le code ne prend que des chiffres, des lettres sans accent et des signes, sans blanc";
    i += (size_t)n;
  }
  if (caracteres < CODE_MIN || caracteres > CODE_MAX)
    return "le code a de " + std::to_string(CODE_MIN) + " à " + std::to_string(CODE_MAX) + " caractères";
  return "";
}

}  // namespace

int commande_hacher_code() {
  std::string code, encore;
  if (!lire_code("Code de l'enseignant : ", code)) {
    std::fprintf(stderr, "boulier: --hacher-code : aucun code lu sur l'entrée standard\n");
    return 1;
  }
  const std::string refus = refus_du_code(code);
  if (!refus.empty()) {
    std::fprintf(stderr, "boulier: --hacher-code : %s\n", refus.c_str());
    return 1;
  }
  if (isatty(STDIN_FILENO) && (!lire_code("Le même, encore : ", encore) || encore != code)) {
    std::fprintf(stderr, "boulier: --hacher-code : les deux codes diffèrent\n");
    return 1;
  }
  const std::string hache = hacher_code(code);
  if (hache.empty()) {
    std::fprintf(stderr, "boulier: --hacher-code : le code n'a pas pu être haché\n");
    return 1;
  }
  std::printf("code-enseignant = %s\n", hache.c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace records
