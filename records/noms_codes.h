// What the records take from two large libraries, on disk: ICU's Unicode
// rules for names, libcrypto's key derivation and random bytes for the
// teacher's code. They live in a module of the program's own
// (boulier_noms_codes.so, records/natif/), opened the first time a run
// compares a name or checks a code: every other run (a headless course, a
// lesson without records) would load and relocate some thirty thousand
// references of theirs for nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace records {

// The module's calls, as records/noms_egaux.h, ordre_des_noms.h and
// code_enseignant.h describe them.
struct NomsCodes {
  std::string (*nom_compose)(const std::string& nom);
  std::string (*cle_de_nom)(const std::string& nom);
  bool (*nom_avant)(const std::string& a, const std::string& b);
  bool (*deriver_cle)(const std::string& code, const std::vector<unsigned char>& sel, int tours, size_t longueur,
                      std::vector<unsigned char>& cle);
  bool (*octets_au_hasard)(size_t n, std::vector<unsigned char>& octets);
};

// The module's calls, opened at the first call; nullptr, told once on the
// error output, when the module cannot be opened.
const NomsCodes* noms_codes();

}  // namespace records

// The module's one entry point.
extern "C" const records::NomsCodes* boulier_noms_codes();
