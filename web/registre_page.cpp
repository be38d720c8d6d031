// The records' store in the page: none yet, so the page runs without
// records, as the program does when its database cannot be opened.
#include "records/registre.h"

namespace records {

std::unique_ptr<Registre> Registre::ouvrir(const std::string&, std::string& erreur, bool) {
  erreur = "pas de base de résultats dans la page";
  return nullptr;
}

bool Registre::existe(const std::string&) { return false; }
Registre::~Registre() {}
std::vector<Eleve> Registre::eleves() { return {}; }
int64_t Registre::trouver_eleve(const std::string&) { return 0; }
int64_t Registre::ajouter_eleve(std::string) { return 0; }
bool Registre::supprimer_eleve(const std::string&) { return false; }
bool Registre::enregistrer(int64_t, const Activite&) { return false; }
bool Registre::a_des_activites() { return false; }
Bilan Registre::bilan(const Eleve& e, int) {
  Bilan b;
  b.eleve = e;
  return b;
}
std::vector<LigneEtape> Registre::lignes_etapes() { return {}; }

}  // namespace records
