// The window's backend for the program itself: a module of its own
// (boulier_fenetre.so, over SDL), opened only when a run opens a window, so
// that a headless run never loads SDL's libraries. The program exports the
// platform's functions the module calls back into.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "langue/langue.h"
#include "platform/run/machine.h"

// The module's folder from the program's, once installed (CMakeLists.txt).
#ifndef BOULIER_MODULES
#define BOULIER_MODULES "../lib/boulier"
#endif

namespace plat {
namespace {

const char* const MODULE = "boulier_fenetre.so";
const char* const FABRIQUE = "boulier_creer_fenetre";  // extern "C" in the module

// The folder of the running program: an installation keeps the module in
// its library folder, a build tree beside the program.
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
  const std::string ici = dossier_du_programme();
  if (ici.empty()) erreur = traduire("dossier du programme introuvable");
  for (const std::string& dossier : {ici + "/" + BOULIER_MODULES, ici}) {
    if (ici.empty()) break;
    void* module = dlopen((dossier + "/" + MODULE).c_str(), RTLD_LAZY | RTLD_LOCAL);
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
