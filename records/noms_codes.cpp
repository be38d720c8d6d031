// The module of names and codes opened when the records first need it.
#include "records/noms_codes.h"

#include <cstdio>

#include "langue/langue.h"
#include "platform/graphics.h"

namespace records {

const NomsCodes* noms_codes() {
  static const NomsCodes* const table = [] {
    std::string erreur;
    auto entree = reinterpret_cast<const NomsCodes* (*)()>(
        plat::fonction_de_module("boulier_noms_codes.so", "boulier_noms_codes", erreur));
    if (entree) return entree();
    std::fprintf(stderr, traduire("boulier: module des noms et du code de l'enseignant introuvable : %s\n"),
                 erreur.c_str());
    return static_cast<const NomsCodes*>(nullptr);
  }();
  return table;
}

}  // namespace records
