// The school's server around a run, in the native build: the address and
// class checked, the teacher's commands on the class, and the background
// sender that the record book tells of each finished activity.
#include <cstdio>

#include "langue/langue.h"
#include "records/carnet.h"
#include "records/stores/serveur/envoi.h"
#include "records/stores/serveur/registre_serveur.h"
#include "shell/ecole/ecole.h"
#include "shell/options_resultats.h"

namespace {

const int ATTENTE_PREMIER_CONTACT_MS = 3000;  // the learners' screen waits for the class's names
const int ATTENTE_ACTIVITES_MS = 3000;        // the results screen, for a learner's activities
const int ATTENTE_FIN_MS = 10000;             // the end of a run, for what waits to be sent

std::string verifier(const OptionsResultats& o) {
  std::string refus = records::verifier_adresse_serveur(o.serveur);
  if (!refus.empty()) return formater(traduire("--serveur : %s"), refus.c_str());
  if (o.classe.empty()) return traduire("--serveur demande une classe (--classe=NOM ou classe = dans serveur.conf)");
  std::string classe = o.classe;
  refus = records::verifier_nom(classe);
  return refus.empty() ? "" : formater(traduire("--classe : %s"), refus.c_str());
}

std::string classe_de(const OptionsResultats& o) {
  std::string classe = o.classe;
  records::verifier_nom(classe);  // trimmed, as a learner's name
  return classe;
}

std::unique_ptr<records::Registre> classe(const OptionsResultats& o, std::string& erreur) {
  return records::RegistreServeur::ouvrir(o.serveur, classe_de(o), erreur);
}

std::vector<std::string> noms_classe() { return records::envoi_noms(ATTENTE_PREMIER_CONTACT_MS); }

std::vector<records::Activite> activites_de(const std::string& nom) {
  return records::envoi_activites_de(nom, ATTENTE_ACTIVITES_MS);
}

void relier(const OptionsResultats& o, const std::string& chemin) {
  records::envoi_demarrer(chemin, o.serveur, classe_de(o));
  carnet_relier(classe_de(o), LienServeur{records::envoi_signaler, noms_classe, activites_de});
}

bool arreter() { return records::envoi_arreter(ATTENTE_FIN_MS); }

}  // namespace

const Ecole ECOLE = {verifier, classe, relier, arreter};
