// Files in the page: there are none to read (its options come from its
// address, its records from IndexedDB), and the page is built without a
// file system, which would weigh as much as the rest of its script. The one
// text it reads as a file is the school's settings: a boulier.conf beside
// the page on its site, which the page fetches before the program starts
// (web/index.html) and which stands for the machines' own.
#include <emscripten.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/run/reglages.h"
#include "platform/run/sortie.h"

// The text the page fetched, in memory to free(); null when there is none.
EM_JS(char*, js_reglages_ecole, (), {
  var t = Module.reglagesEcole;
  if (!t) return 0;
  var n = lengthBytesUTF8(t) + 1, p = _malloc(n);
  stringToUTF8(t, p, n);
  return p;
});

namespace plat {

int lire_fichier(const std::string& chemin, std::string& texte) {
  texte.clear();
  if (chemin != std::string(DOSSIER_REGLAGES_ECOLE) + "/boulier.conf") return ENOSYS;
  char* lu = js_reglages_ecole();
  if (!lu) return ENOENT;
  texte = lu;
  std::free(lu);
  return 0;
}

}  // namespace plat
