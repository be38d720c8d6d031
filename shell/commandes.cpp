// The records around a run: which database, which learner, and the
// commands that list, remove, report and import without starting the tutor.
#include "shell/commandes.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "langue/langue.h"
#include "platform/graphics.h"
#include "platform/run/options.h"
#include "shell/options_resultats.h"
#include "records/carnet.h"
#include "activities/results/ecrans_resultats.h"
#include "records/code_enseignant.h"
#include "records/echange.h"
#include "records/liste_classe.h"
#include "records/noms_egaux.h"
#include "records/rapport.h"
#include "records/registre.h"

namespace {

// The database the options name: --base, or else the user's own one,
// except for a headless run, which touches no records unless told (a
// command, headless or not, has the user's own).
std::string chemin_de(const OptionsResultats& o, bool headless) {
  if (!o.base.empty()) return o.base;
  return headless ? std::string() : records::chemin_par_defaut();
}

// The database of a command, or "" after saying there is none.
std::string base_des_commandes(const OptionsResultats& o) {
  const std::string chemin = chemin_de(o, false);
  if (chemin.empty()) std::fputs(traduire("boulier: aucune base de résultats : ni --base ni HOME\n"), stderr);
  return chemin;
}

const Ecole* ecole = nullptr;  // the school's server, when the build has one


// A server set in a settings file that cannot be used (a password in its
// address, no class): the run goes on with this PC's records alone.
bool serveur_ecarte = false;

bool avec_serveur(const OptionsResultats& o) { return ecole && !o.serveur.empty() && !serveur_ecarte; }

// What this PC's database has not sent to the school's server yet.
void dire_attente(records::Registre& ici) {
  if (ici.a_envoyer() > 0)
    std::fprintf(stderr,
                 traduire_pluriel("boulier: sur ce poste, %d activité attend l'envoi au serveur\n",
                                  "boulier: sur ce poste, %d activités attendent l'envoi au serveur\n", ici.a_envoyer()),
                 ici.a_envoyer());
}

// The commands, over the store they name; over this PC's database.
int commandes_sur(records::Registre& registre, const OptionsResultats& o);
int commandes_du_poste(const OptionsResultats& o);

// The teacher's commands on the whole class, on the school's server; this
// PC's database still tells what it has not sent yet.
int commandes_classe(const OptionsResultats& o) {
  std::string erreur;
  auto classe = ecole->classe(o, erreur);
  if (!classe) {
    std::fprintf(stderr, "boulier: %s\n", erreur.c_str());
    // The list at least of this PC's learners; a report or a removal of
    // the class waits for the server.
    if (o.eleves && o.rapport.empty() && o.supprimer_eleve.empty()) commandes_du_poste(o);
    return 1;
  }
  const int statut = commandes_sur(*classe, o);
  const std::string chemin = chemin_de(o, false);
  if (o.eleves && !chemin.empty() && records::Registre::existe(chemin)) {
    auto ici = records::Registre::ouvrir(chemin, erreur);
    if (ici) dire_attente(*ici);
  }
  return statut;
}

int commandes(const OptionsResultats& o) { return avec_serveur(o) ? commandes_classe(o) : commandes_du_poste(o); }

int commandes_du_poste(const OptionsResultats& o) {
  const std::string chemin = base_des_commandes(o);
  if (chemin.empty()) return 1;
  if (!records::Registre::existe(chemin)) {  // a mistyped --base, or no learner yet
    std::fprintf(stderr, traduire("boulier: la base %s n'existe pas\n"), chemin.c_str());
    return 1;
  }
  auto registre = records::Registre::ouvrir_pour_commande(chemin);
  if (!registre) return 1;
  const int statut = commandes_sur(*registre, o);
  if (o.eleves) dire_attente(*registre);
  return statut;
}

int commandes_sur(records::Registre& base, const OptionsResultats& o) {
  records::Registre* registre = &base;
  int statut = 0;
  if (!o.supprimer_eleve.empty()) {
    std::string nom = o.supprimer_eleve;
    records::verifier_nom(nom);  // the name as stored: trimmed, composed,
    nom = records::nom_enregistre(*registre, nom);  // and in its own case
    if (registre->supprimer_eleve(nom)) {
      std::printf(traduire("Élève « %s » supprimé, avec tous ses résultats.\n"), nom.c_str());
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

void resultats_ecole(const Ecole* e) { ecole = e; }

namespace {

// The server's address and the learner's name are usable: -1, or 2 after
// saying why not. A school's file that names an unusable server does not
// keep the tutor from starting: the results stay on this PC.
int verifier_les_options(const OptionsResultats& o) {
  serveur_ecarte = false;
  if (!o.code_enseignant.empty() && !records::hache_lisible(o.code_enseignant))
    std::fputs(traduire("boulier: code-enseignant : ce hachage est illisible ; les résultats de la classe restent "
                        "fermés (boulier --hacher-code donne la ligne à mettre)\n"),
               stderr);
  code_enseignant_fixer(o.code_enseignant);
  if (avec_serveur(o)) {
    const std::string refus = ecole->verifier(o);
    if (!refus.empty() && o.serveur_lu_dans.empty()) {  // the command line's: nothing runs
      std::fprintf(stderr, "boulier: %s\n", refus.c_str());
      return 2;
    }
    if (!refus.empty()) {
      const std::string cle = refus.rfind("--", 0) == 0 ? refus.substr(2) : refus;  // "serveur : ..."
      std::fprintf(stderr, traduire("boulier: %s : %s ; les résultats restent sur ce poste.\n"),
                   o.serveur_lu_dans.c_str(), cle.c_str());
      serveur_ecarte = true;
    }
  }
  if (!o.eleve.empty()) {
    std::string nom = o.eleve;
    const std::string refus = records::verifier_nom(nom);
    if (!refus.empty()) {
      std::fprintf(stderr, "boulier: --eleve : %s\n", refus.c_str());
      return 2;
    }
  }
  return -1;
}

// The record book opened for the run, when it records anything: -1.
int ouvrir_le_carnet(const Options& run, const OptionsResultats& o) {
  const std::string chemin = chemin_de(o, run.headless);
  if (chemin.empty()) {
    if (!o.eleve.empty())
      std::fprintf(stderr, traduire("boulier: sans --base, un essai --headless n'enregistre rien pour %s\n"), o.eleve.c_str());
    return -1;
  }
  // The user's own database is made when a first learner is named (or the
  // class is on the school's server); until then a run leaves no file behind.
  // So is it for the class list's screen.
  if (o.eleve.empty() && !avec_serveur(o) && !o.liste_classe && !records::Registre::existe(chemin)) return -1;
  carnet_garder_langue(run.langue_imposee);
  if (!carnet_ouvrir(chemin, o.base.empty())) return -1;
  if (avec_serveur(o)) ecole->relier(o, chemin);
  if (!o.eleve.empty()) carnet_choisir(o.eleve);
  liste_classe_au_debut(o.liste_classe);
  return -1;
}

}  // namespace

int resultats_avant(const Options& run) {
  const int statut = verifier_les_options(options_resultats);
  return statut >= 0 ? statut : ouvrir_le_carnet(run, options_resultats);
}

int commandes_avant(const Options& run) {
  const OptionsResultats& o = options_resultats;
  if (o.hacher_code) return records::commande_hacher_code();
  const int statut = verifier_les_options(o);
  if (statut >= 0) return statut;
  if (!o.importer_classe.empty() || !o.importer.empty()) {
    const std::string chemin = base_des_commandes(o);
    if (chemin.empty()) return 1;
    return o.importer.empty() ? records::commande_importer_classe(o.importer_classe, chemin, o.base.empty())
                              : records::commande_importer(o.importer, chemin, o.base.empty(),
                                                           avec_serveur(o) && !serveur_ecarte ? o.classe : "");
  }
  if (o.eleves || !o.rapport.empty() || !o.supprimer_eleve.empty()) {
    const int fait = commandes(o);
    return fait == 0 && serveur_ecarte ? 1 : fait;
  }
  return ouvrir_le_carnet(run, o);
}

int resultats_apres(int statut) {
  const bool panne = ecole && ecole->arreter();
  const int attente = carnet_a_envoyer();
  if (attente > 0)
    std::fprintf(stderr,
                 traduire_pluriel("boulier: %d activité attend l'envoi au serveur de l'école ; elle partira au prochain lancement\n",
                                  "boulier: %d activités attendent l'envoi au serveur de l'école ; elles partiront au prochain lancement\n",
                                  attente),
                 attente);
  const bool echec = carnet_echec() || panne || serveur_ecarte;
  carnet_fermer();
  return statut == 0 && echec ? 1 : statut;
}
