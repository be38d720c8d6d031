// A store held in memory: the learners and their activities as plain
// vectors, the figures counted over them. The page's store keeps its copy
// here and writes through to the browser's own database; the tests run the
// same cases against it as against the other stores.
#pragma once

#include <map>

#include "records/registre.h"

namespace records {

class RegistreMemoire : public Registre {
 public:
  RegistreMemoire() = default;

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

 protected:
  int64_t inserer_eleve(const std::string& nom) override;
  bool changer_nom(int64_t eleve, const std::string& nom) override;
  // What a store that keeps its records elsewhere as well does at each
  // change: the id of the learner or activity kept, or 0 (false) with
  // erreur_ set. In memory alone, ids count up from 1.
  virtual int64_t garder_eleve(const std::string& nom);
  virtual int64_t garder_activite(int64_t eleve, const Activite& a);
  virtual bool oublier_eleve(int64_t id);
  virtual bool renommer_garde(int64_t id, const std::string& nom);
  // Loading what was kept: records put back as they were, ids included.
  void charger_eleve(const Eleve& e);
  void charger_activite(int64_t id, int64_t eleve, const Activite& a);
  void vider();
  std::string nom_de(int64_t id) const;  // the learner's name; "" when unknown

 private:
  struct Rangee {
    int64_t id, eleve;
    Activite a;
  };
  std::vector<Eleve> eleves_;      // in the order of the list
  std::vector<Rangee> activites_;  // in the order they were written
  std::map<int64_t, std::string> langues_;  // by learner, those that asked for one
  int64_t dernier_id_ = 0;         // the last id handed out in memory
};

}  // namespace records
