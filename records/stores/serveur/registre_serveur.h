// The school's server as a store of records: one class's learners, their
// figures counted by the server, and their activities read through the
// server's functions into the memory store when the spreadsheet's rows are
// asked for; what is written goes to the server first. The PCs' background
// sender uses the same calls to send what their database holds.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/postgresql/postgresql.h"
#include "records/stores/memoire/registre_memoire.h"

namespace records {

// The last step of the server's schema this program knows: a server whose
// schema is newer is refused, as a newer SQLite file is.
const int VERSION_SERVEUR = 5;
// The first step that keeps the abacus skills of each step: a server not
// yet brought to it takes the activities without them.
const int VERSION_COMPETENCES = 3;
// The first step that gives a learner's checks alone, for their masteries.
const int VERSION_CONTROLES = 4;
// The first step that gives a learner's time spent and last day.
const int VERSION_ASSIDUITE = 5;

// The server's address may be used: "" or the French reason (it does not
// parse, or holds a password).
std::string verifier_adresse_serveur(const std::string& adresse);

// One connection to the server, for one class: what the PCs may do.
class ClasseServeur {
 public:
  // Connects and checks the schema; false with erreur() (one French line)
  // and panne() set.
  bool ouvrir(const std::string& adresse, const std::string& classe);
  bool ouverte() const { return cx_.ouverte(); }
  void fermer() { cx_.fermer(); }
  const std::string& erreur() const { return erreur_; }
  plat::PannePg panne() const { return panne_; }
  const std::string& classe() const { return classe_; }

  // Sends activities, each with its learner's name and UUID, in one
  // transaction: a resent activity is left as the server has it.
  bool envoyer(const std::vector<Activite>& activites, const std::vector<std::string>& noms,
               const std::vector<std::string>& uuids_eleves);
  // The names of the class's learners; false on failure.
  bool noms(std::vector<std::string>& liste);
  // One learner's activities with their steps, oldest first.
  bool activites_de(const std::string& nom, std::vector<Activite>& liste);
  // One learner's figures, counted by the server (b.eleve is left alone).
  bool bilan_de(const std::string& nom, int derniers_jours, Bilan& b);
  // One learner's masteries: their checks replayed in order.
  bool maitrises_de(const std::string& nom, Maitrises& m);
  // Removes a learner of the class with all their records (the teacher's
  // role only); false with erreur() set, or when there is no such learner.
  bool supprimer(const std::string& nom);

 private:
  bool executer(const std::string& sql, const std::vector<plat::ValeurPg>& p, plat::LignesPg* l = nullptr);
  plat::ConnexionPg cx_;
  std::string classe_, erreur_, poste_;
  plat::PannePg panne_ = plat::PannePg::aucune;
  int64_t version_ = 0;  // the step of the server's schema
};

class RegistreServeur final : public RegistreMemoire {
 public:
  // The class as the server holds it; null with erreur set on failure.
  static std::unique_ptr<RegistreServeur> ouvrir(const std::string& adresse, const std::string& classe,
                                                 std::string& erreur);

  bool a_des_activites() override;
  Bilan bilan(const Eleve& e, int derniers_jours = 7) override;
  std::vector<LigneEtape> lignes_etapes() override;
  std::vector<Activite> activites(const Eleve& e) override;
  Maitrises maitrises(const Eleve& e) override;

 private:
  RegistreServeur() = default;
  bool charger_tout();  // every learner's activities into memory, once
  bool charge_ = false;
  int64_t garder_activite(int64_t eleve, const Activite& a) override;
  bool oublier_eleve(int64_t id) override;
  ClasseServeur serveur_;
  std::map<int64_t, std::string> uuids_;  // learners added here, and their UUIDs
  std::map<int64_t, Maitrises> maitrises_;  // read once (the report asks twice), until a write
  std::map<int64_t, std::pair<int, Bilan>> bilans_;  // the same, with the days they were read for
};

}  // namespace records
