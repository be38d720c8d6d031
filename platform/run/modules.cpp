// The program's modules, found from the program's own folder: the window's
// backend (boulier_fenetre.so, over SDL), opened only when a run opens a
// window, and the records' libraries. The program exports the platform's
// functions the window's module calls back into.
#include "platform/run/modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

#include "langue/langue.h"
#include "platform/run/machine.h"

// The modules' folder from the program's, once installed (CMakeLists.txt).
#ifndef BOULIER_MODULES
#define BOULIER_MODULES "../lib/boulier"
#endif

namespace plat {
namespace {

const char* const MODULE_FENETRE = "boulier_fenetre.so";
const char* const FABRIQUE_FENETRE = "boulier_creer_fenetre";  // extern "C" in the module

// The folder of the running program: an installation keeps the modules in
// its library folder, a build tree beside the program.
std::string dossier_du_programme() {
  char chemin[4096];
  ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
  if (n <= 0) return "";
  std::string s(chemin, (size_t)n);
  return s.substr(0, s.rfind('/'));
}

}  // namespace

void* fonction_de_module(const char* nom, const char* fonction, std::string& erreur) {
  erreur.clear();
  const std::string ici = dossier_du_programme();
  if (ici.empty()) {
    erreur = traduire("dossier du programme introuvable");
    return nullptr;
  }
  for (const std::string& dossier : {ici + "/" + BOULIER_MODULES, ici}) {
    void* module = dlopen((dossier + "/" + nom).c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
      if (erreur.empty()) erreur = dlerror();
      continue;
    }
    if (void* f = dlsym(module, fonction)) return f;
    erreur = dlerror();
  }
  return nullptr;
}

Backend* charger_backend_fenetre() {
  std::string erreur;
  if (auto creer = reinterpret_cast<Backend* (*)()>(fonction_de_module(MODULE_FENETRE, FABRIQUE_FENETRE, erreur)))
    return creer();
  std::fprintf(stderr, "boulier: pas de fenêtre : %s\n", erreur.c_str());
  return nullptr;
}

}  // namespace plat
