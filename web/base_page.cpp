// The records' store in the page: none yet, so the page runs without
// records, as the program does when its database cannot be opened.
#include "records/base.h"

namespace records {

std::unique_ptr<Base> Base::ouvrir(const std::string&, std::string& erreur, bool) {
  erreur = "pas de base de résultats dans la page";
  return nullptr;
}

Base::~Base() {}
std::vector<Eleve> Base::eleves() { return {}; }
int64_t Base::trouver_eleve(const std::string&) { return 0; }
int64_t Base::ajouter_eleve(std::string) { return 0; }
bool Base::supprimer_eleve(const std::string&) { return false; }
bool Base::enregistrer(int64_t, const Activite&) { return false; }
bool Base::a_des_activites() { return false; }
Bilan Base::bilan(const Eleve& e, int) {
  Bilan b;
  b.eleve = e;
  return b;
}
std::vector<LigneEtape> Base::lignes_etapes() { return {}; }

}  // namespace records
