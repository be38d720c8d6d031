// The normalisations of names in the page, by the browser's own Unicode
// tables (String.prototype.normalize). JavaScript has no case folding: the
// upper case then the lower case of the decomposed name folds as it does
// for names ("ß" and "SS" both give "ss").
#include <emscripten.h>

#include <cstdlib>

#include "records/noms_egaux.h"

EM_JS(char*, page_normaliser, (const char* nom, int cle), {
  var s = UTF8ToString(nom);
  s = cle ? s.normalize("NFKD").toUpperCase().toLowerCase().normalize("NFKC") : s.normalize("NFC");
  var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

namespace records {

namespace {

std::string normalise(const std::string& nom, int cle) {
  char* p = page_normaliser(nom.c_str(), cle);
  std::string sortie = p;
  std::free(p);
  return sortie;
}

}  // namespace

std::string nom_compose(const std::string& nom) { return normalise(nom, 0); }
std::string cle_de_nom(const std::string& nom) { return normalise(nom, 1); }

}  // namespace records
