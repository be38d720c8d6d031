// The local store on disk: one SQLite database, WAL-journalled, its schema
// brought up to date step by step when it opens.
#pragma once

#include "records/registre.h"

struct sqlite3;

namespace records {

// A finished activity that waits for the school's server, with its learner.
struct AEnvoyer {
  Activite activite;  // with its class and UUIDs
  std::string eleve, uuid_eleve;
};

class RegistreSqlite final : public Registre {
 public:
  // As Registre::ouvrir, which it is in the native build.
  static std::unique_ptr<RegistreSqlite> ouvrir(const std::string& chemin, std::string& erreur,
                                                bool creer_dossier = false);
  ~RegistreSqlite() override;

  std::vector<Eleve> eleves() override;
  int64_t trouver_eleve(const std::string& nom) override;
  bool supprimer_eleve(const std::string& nom) override;
  std::string langue(int64_t eleve) override;
  bool poser_langue(int64_t eleve, const std::string& code) override;
  bool enregistrer(int64_t eleve, const Activite& a) override;
  bool a_des_activites() override;
  Bilan bilan(const Eleve& e, int derniers_jours = 7) override;
  std::vector<LigneEtape> lignes_etapes() override;
  std::vector<Activite> activites(const Eleve& e) override;
  // Kept in their own table, moved by each activity written.
  Maitrises maitrises(const Eleve& e) override;
  int a_envoyer() override;

  // For the sender: the oldest activities that wait, at most combien; then
  // those the server now holds, marked as sent in one transaction.
  std::vector<AEnvoyer> lot_a_envoyer(int combien);
  bool marquer_envoyees(const std::vector<std::string>& uuids);
  bool adopter(int64_t eleve, const std::string& classe) override;

  sqlite3* brut() { return db_; }  // for the tests

 private:
  explicit RegistreSqlite(sqlite3* db) : db_(db) {}
  int64_t inserer_eleve(const std::string& nom) override;
  bool changer_nom(int64_t eleve, const std::string& nom) override;
  bool executer(const char* sql);
  bool echec(const char* quoi);  // sets erreur_ from SQLite, returns false
  bool migrer();
  // Within enregistrer's transaction: the skills of each check of the
  // activity and the learner's masteries they move.
  bool enregistrer_competences(int64_t eleve, int64_t activite, const Activite& a);
  std::vector<Activite> activites_et_etapes(const std::string& sql, const std::vector<std::string>& cles,
                                            std::vector<int64_t>* ids = nullptr);
  sqlite3* db_;
};

}  // namespace records
