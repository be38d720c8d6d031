// The records around a run: which database, which learner, and the
// commands that list, remove, report and import without starting the tutor.
#include "records/commandes.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/run/options.h"
#include "platform/run/sortie.h"
#include "records/carnet.h"
#include "records/code_enseignant.h"
#include "records/echange.h"
#include "records/ecrans.h"
#include "records/liste_classe.h"
#include "records/noms_egaux.h"
#include "records/rapport.h"
#include "records/registre.h"

namespace {

// The database the options name: --base, or else the user's own one,
// except in a headless run, which touches no records unless told.
std::string chemin_de(const Options& o, bool commande) {
  if (!o.base.empty()) return o.base;
  return o.headless && !commande ? std::string() : records::chemin_par_defaut();
}

// The database of a command, or "" after saying there is none.
std::string base_des_commandes(const Options& o) {
  const std::string chemin = chemin_de(o, true);
  if (chemin.empty()) std::fprintf(stderr, "boulier: aucune base de résultats : ni --base ni HOME\n");
  return chemin;
}

int commandes(const Options& o) {
  const std::string chemin = base_des_commandes(o);
  if (chemin.empty()) return 1;
  if (!records::Registre::existe(chemin)) {
    if (!o.rapport.empty() || !o.supprimer_eleve.empty()) {
      std::fprintf(stderr, "boulier: la base %s n'existe pas\n", chemin.c_str());
      return 1;
    }
    return 0;  // no learner to list yet
  }
  std::string erreur;
  auto registre = records::Registre::ouvrir(chemin, erreur);
  if (!registre) {
    std::fprintf(stderr, "boulier: %s\n", erreur.c_str());
    return 1;
  }
  int statut = 0;
  if (!o.supprimer_eleve.empty()) {
    std::string nom = o.supprimer_eleve;
    records::verifier_nom(nom);  // the name as stored: trimmed, composed,
    nom = records::nom_enregistre(*registre, nom);  // and in its own case
    if (registre->supprimer_eleve(nom)) {
      std::printf("Élève « %s » supprimé, avec tous ses résultats.\n", nom.c_str());
    } else {
      std::fprintf(stderr, "boulier: %s\n", registre->erreur().c_str());
      statut = 1;
    }
  }
  if (o.eleves)
    for (const records::Eleve& e : registre->eleves()) std::printf("%s\n", e.nom.c_str());
  if (!o.rapport.empty()) {
    const std::string raison = records::ecrire_rapport(*registre, o.rapport);
    if (!raison.empty()) {
      std::fprintf(stderr, "boulier: %s\n", raison.c_str());
      statut = 1;
    }
  }
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    plat::sortie_echec("-", errno);
    statut = 1;
  }
  return statut;
}

}  // namespace

int resultats_avant(const Options& o) {
  if (o.hacher_code) return records::commande_hacher_code();
  if (!o.code_enseignant.empty() && !records::hache_lisible(o.code_enseignant))
    std::fprintf(stderr, "boulier: code-enseignant : ce hachage est illisible ; les résultats de la classe restent "
                         "fermés (boulier --hacher-code donne la ligne à mettre)\n");
  code_enseignant_fixer(o.code_enseignant);
  if (!o.eleve.empty()) {
    std::string nom = o.eleve;
    const std::string refus = records::verifier_nom(nom);
    if (!refus.empty()) {
      std::fprintf(stderr, "boulier: --eleve : %s\n", refus.c_str());
      return 2;
    }
  }
  if (!o.importer_classe.empty() || !o.importer.empty()) {
    const std::string chemin = base_des_commandes(o);
    if (chemin.empty()) return 1;
    return o.importer.empty() ? records::commande_importer_classe(o.importer_classe, chemin, o.base.empty())
                              : records::commande_importer(o.importer, chemin, o.base.empty());
  }
  if (o.eleves || !o.rapport.empty() || !o.supprimer_eleve.empty()) return commandes(o);
  const std::string chemin = chemin_de(o, false);
  if (chemin.empty()) {
    if (!o.eleve.empty())
      std::fprintf(stderr, "boulier: sans --base, un essai --headless n'enregistre rien pour %s\n", o.eleve.c_str());
    return -1;
  }
  // The user's own database is made when a first learner is named; until
  // then a run leaves no file behind.
  if (o.eleve.empty() && !records::Registre::existe(chemin)) return -1;
  if (carnet_ouvrir(chemin, o.base.empty()) && !o.eleve.empty()) carnet_choisir(o.eleve);
  return -1;
}

int resultats_apres(int statut) {
  const bool echec = carnet_echec();
  carnet_fermer();
  return statut == 0 && echec ? 1 : statut;
}
