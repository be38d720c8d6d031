// The window's backend for the program itself: a module of its own
// (boulier_fenetre.so, over SDL), opened only when a run opens a window, so
// that a headless run never loads SDL's libraries. The program exports the
// platform's functions the module calls back into.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/run/machine.h"

#ifndef BOULIER_MODULES
#define BOULIER_MODULES "/usr/lib/boulier"
#endif

namespace plat {
namespace {

const char* const MODULE = "boulier_fenetre.so";
const char* const FABRIQUE = "boulier_creer_fenetre";  // extern "C" in the module

// The folder of the running program: a build tree keeps the module beside it.
std::string dossier_du_programme() {
  char chemin[4096];
  ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
  if (n <= 0) return "";
  std::string s(chemin, (size_t)n);
  return s.substr(0, s.rfind('/'));
}

}  // namespace

Backend* charger_backend_fenetre() {
  std::string erreur;
  for (const std::string& dossier : {dossier_du_programme(), std::string(BOULIER_MODULES)}) {
    if (dossier.empty()) continue;
    void* module = dlopen((dossier + "/" + MODULE).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      if (erreur.empty()) erreur = dlerror();
      continue;
    }
    if (auto creer = reinterpret_cast<Backend* (*)()>(dlsym(module, FABRIQUE))) return creer();
    erreur = dlerror();
  }
  std::fprintf(stderr, "boulier: pas de fenêtre : %s\n", erreur.c_str());
  return nullptr;
}

}  // namespace plat
