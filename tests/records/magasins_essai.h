// The stores of the records that the tests can open, each in a fresh
// folder: the same cases run against every one of them.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "records/registre.h"

struct MagasinEssai {
  std::string nom;  // the test's name: sqlite, memoire...
  // Opens the store of a test's folder: opened again with the same folder,
  // a store that keeps its records (garde) holds what was written.
  std::function<std::unique_ptr<records::Registre>(const std::string& dossier, std::string& erreur)> ouvrir;
  bool garde = true;
};
std::vector<MagasinEssai> magasins_essai();
// GoogleTest names a case by its store, not by a dump of its bytes.
inline void PrintTo(const MagasinEssai& m, std::ostream* os) { *os << m.nom; }
