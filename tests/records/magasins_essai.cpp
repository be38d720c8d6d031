// The stores of the records that the tests can open.
#include "tests/records/magasins_essai.h"

#include <cstdlib>

#include "records/stores/memoire/registre_memoire.h"
#include "records/stores/serveur/registre_serveur.h"
#include "records/stores/sqlite/registre_sqlite.h"

// The school's server joins the table when tests/records/essai_serveur.py runs the
// suite against the PostgreSQL it started (BOULIER_ESSAI_SERVEUR: the
// teacher's address); each case has a class of its own there.
std::vector<MagasinEssai> magasins_essai() {
  std::vector<MagasinEssai> liste = {
      {"sqlite",
       [](const std::string& dossier, std::string& erreur) -> std::unique_ptr<records::Registre> {
         return records::RegistreSqlite::ouvrir(dossier + "/r.sqlite", erreur);
       }},
      {"memoire",
       [](const std::string&, std::string&) -> std::unique_ptr<records::Registre> {
         return std::make_unique<records::RegistreMemoire>();
       },
       false},
  };
  if (const char* adresse = std::getenv("BOULIER_ESSAI_SERVEUR"))
    liste.push_back({"serveur", [adresse](const std::string& dossier, std::string& erreur) -> std::unique_ptr<records::Registre> {
                       const std::string classe = "essai " + dossier.substr(dossier.size() - 6);
                       return records::RegistreServeur::ouvrir(adresse, classe, erreur);
                     }});
  return liste;
}
