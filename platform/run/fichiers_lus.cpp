// Text files read whole (the settings, a class list), through plain C files:
// the C++ streams would bring their locales into the page, which has no
// files at all and reads none (platform/backends/web/sans_fichiers.cpp).
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/run/sortie.h"

namespace plat {

int lire_fichier(const std::string& chemin, std::string& texte) {
  texte.clear();
  errno = 0;
  std::FILE* f = std::fopen(chemin.c_str(), "rb");
  if (!f) return errno ? errno : EIO;
  char morceau[4096];
  size_t n;
  while ((n = std::fread(morceau, 1, sizeof morceau, f)) > 0) texte.append(morceau, n);
  const int erreur = std::ferror(f) ? (errno ? errno : EIO) : 0;
  std::fclose(f);
  return erreur;
}

}  // namespace plat
