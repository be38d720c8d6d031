// The records around a run: their options, which database, which learner,
// and the commands that list, remove and report without starting the tutor.
#include "shell/commandes.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/run/options.h"
#include "platform/run/sortie.h"
#include "records/carnet.h"
#include "records/rapport.h"
#include "records/registre.h"

namespace {

// The records' options, as the command line gives them.
struct OptionsResultats {
  std::string eleve;            // --eleve=NOM: what is done is recorded for NOM
  std::string base;             // --base=FICHIER: the records' database
  std::string rapport;          // --rapport=FICHIER.html|.csv: write the report, then leave
  bool eleves = false;          // --eleves: list the learners, then leave
  std::string supprimer_eleve;  // --supprimer-eleve=NOM: remove NOM and their records
} options;

const char* const USAGE =
    "  --eleve=NOM            enregistre les résultats de l'élève NOM\n"
    "  --base=FICHIER         base des résultats (sans --headless : celle de\n"
    "                         $XDG_DATA_HOME/boulier/ par défaut ; avec : aucune)\n"
    "  --eleves               liste les élèves de la base\n"
    "  --rapport=FICHIER      écrit le rapport des résultats (.html ou .csv)\n"
    "  --supprimer-eleve=NOM  efface l'élève NOM et tous ses résultats\n";

bool lire_option(const std::string& nom, const std::string& v, bool valeur, std::string& refus) {
  if (nom == "--eleves") {
    if (valeur) refus = "l'option " + nom + " ne prend pas de valeur";
    options.eleves = true;
    return true;
  }
  std::string* champ = nom == "--eleve"             ? &options.eleve
                       : nom == "--base"            ? &options.base
                       : nom == "--rapport"         ? &options.rapport
                       : nom == "--supprimer-eleve" ? &options.supprimer_eleve
                                                    : nullptr;
  if (!champ) return false;
  if (v.empty()) refus = "valeur manquante pour " + nom;
  *champ = v;
  return true;
}

// The database the options name: --base, or else the user's own one,
// except in a headless run, which touches no records unless told.
std::string chemin_de(const Options& o, bool commande) {
  if (!options.base.empty()) return options.base;
  return o.headless && !commande ? std::string() : records::chemin_par_defaut();
}

int commandes(const Options& o) {
  const std::string chemin = chemin_de(o, true);
  if (chemin.empty()) {
    std::fprintf(stderr, "boulier: aucune base de résultats : ni --base ni HOME\n");
    return 1;
  }
  if (!records::Registre::existe(chemin)) {
    if (!options.rapport.empty() || !options.supprimer_eleve.empty()) {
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
  if (!options.supprimer_eleve.empty()) {
    std::string nom = options.supprimer_eleve;
    records::verifier_nom(nom);  // the name as stored: trimmed
    if (registre->supprimer_eleve(nom)) {
      std::printf("Élève « %s » supprimé, avec tous ses résultats.\n", nom.c_str());
    } else {
      std::fprintf(stderr, "boulier: %s\n", registre->erreur().c_str());
      statut = 1;
    }
  }
  if (options.eleves)
    for (const records::Eleve& e : registre->eleves()) std::printf("%s\n", e.nom.c_str());
  if (!options.rapport.empty()) {
    const std::string raison = records::ecrire_rapport(*registre, options.rapport);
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
  if (!options.eleve.empty()) {
    std::string nom = options.eleve;
    const std::string refus = records::verifier_nom(nom);
    if (!refus.empty()) {
      std::fprintf(stderr, "boulier: --eleve : %s\n", refus.c_str());
      return 2;
    }
  }
  if (options.eleves || !options.rapport.empty() || !options.supprimer_eleve.empty()) return commandes(o);
  const std::string chemin = chemin_de(o, false);
  if (chemin.empty()) {
    if (!options.eleve.empty())
      std::fprintf(stderr, "boulier: sans --base, un essai --headless n'enregistre rien pour %s\n", options.eleve.c_str());
    return -1;
  }
  // The user's own database is made when a first learner is named; until
  // then a run leaves no file behind.
  if (options.eleve.empty() && !records::Registre::existe(chemin)) return -1;
  if (carnet_ouvrir(chemin, options.base.empty()) && !options.eleve.empty()) carnet_choisir(options.eleve);
  return -1;
}

int resultats_apres(int statut) {
  const bool echec = carnet_echec();
  carnet_fermer();
  return statut == 0 && echec ? 1 : statut;
}

const AutourDuProgramme AUTOUR_RESULTATS = {resultats_avant, resultats_apres, {USAGE, lire_option}};
