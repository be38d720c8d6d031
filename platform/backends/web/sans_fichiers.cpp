// Files in the page: there are none to read (its options come from its
// address, its records from IndexedDB), and the page is built without a
// file system, which would weigh as much as the rest of its script.
#include <cerrno>
#include <string>

#include "platform/run/sortie.h"

namespace plat {

int lire_fichier(const std::string&, std::string& texte) {
  texte.clear();
  return ENOSYS;
}

}  // namespace plat
