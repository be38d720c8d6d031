// The local store on disk: one SQLite database, WAL-journalled, its schema
// brought up to date step by step when it opens.
#pragma once

#include "records/registre.h"

struct sqlite3;

namespace records {

class RegistreSqlite final : public Registre {
 public:
  // As Registre::ouvrir, which it is in the native build.
  static std::unique_ptr<RegistreSqlite> ouvrir(const std::string& chemin, std::string& erreur,
                                                bool creer_dossier = false);
  ~RegistreSqlite() override;

  std::vector<Eleve> eleves() override;
  int64_t trouver_eleve(const std::string& nom) override;
  bool supprimer_eleve(const std::string& nom) override;
  bool enregistrer(int64_t eleve, const Activite& a) override;
  bool a_des_activites() override;
  Bilan bilan(const Eleve& e, int derniers_jours = 7) override;
  std::vector<LigneEtape> lignes_etapes() override;

  sqlite3* brut() { return db_; }  // for the tests

 private:
  explicit RegistreSqlite(sqlite3* db) : db_(db) {}
  int64_t inserer_eleve(const std::string& nom) override;
  bool executer(const char* sql);
  bool echec(const char* quoi);  // sets erreur_ from SQLite, returns false
  bool migrer();
  sqlite3* db_;
};

}  // namespace records
