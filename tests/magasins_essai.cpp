// The stores of the records that the tests can open.
#include "tests/magasins_essai.h"

#include "records/stores/memoire/registre_memoire.h"
#include "records/stores/sqlite/registre_sqlite.h"

// Gives the tests each store under a name, with a function that opens it. SQLite works in the
// folder given and can report through erreur; the memory store ignores both.
std::vector<MagasinEssai> magasins_essai() {
  return {
      {"sqlite",
       [](const std::string& dossier, std::string& erreur) -> std::unique_ptr<records::Registre> {
         return records::RegistreSqlite::ouvrir(dossier + "/r.sqlite", erreur);
       }},
      {"memoire",
       [](const std::string&, std::string&) -> std::unique_ptr<records::Registre> {
         return std::make_unique<records::RegistreMemoire>();
       }},
  };
}
