// The teacher's code on the school's machines: the key derived and the salt
// drawn by OpenSSL's libcrypto through the module of names and codes (no
// key and no salt when the module cannot be opened); and --hacher-code,
// read at a terminal unseen.
#include "records/code_enseignant.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "langue/langue.h"
#include "records/noms_codes.h"

namespace records {

bool deriver_cle(const std::string& code, const std::vector<unsigned char>& sel, int tours, size_t longueur,
                 std::vector<unsigned char>& cle) {
  const NomsCodes* m = noms_codes();
  return m && m->deriver_cle(code, sel, tours, longueur, cle);
}

bool octets_au_hasard(size_t n, std::vector<unsigned char>& octets) {
  const NomsCodes* m = noms_codes();
  return m && m->octets_au_hasard(n, octets);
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

}  // namespace

int commande_hacher_code() {
  std::string code, encore;
  if (!lire_code(traduire("Code de l'enseignant : "), code)) {
    std::fputs(traduire("boulier: --hacher-code : aucun code lu sur l'entrée standard\n"), stderr);
    return 1;
  }
  const std::string refus = refus_du_code(code);
  if (!refus.empty()) {
    std::fprintf(stderr, traduire("boulier: --hacher-code : %s\n"), refus.c_str());
    return 1;
  }
  if (isatty(STDIN_FILENO) && (!lire_code(traduire("Le même, encore : "), encore) || encore != code)) {
    std::fputs(traduire("boulier: --hacher-code : les deux codes diffèrent\n"), stderr);
    return 1;
  }
  const std::string hache = hacher_code(code);
  if (hache.empty()) {
    std::fputs(traduire("boulier: --hacher-code : le code n'a pas pu être haché\n"), stderr);
    return 1;
  }
  std::printf("code-enseignant = %s\n", hache.c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace records
