// The learner's record book: the activity in progress is kept in memory as
// the hooks describe it and written in one transaction when it ends, so a
// run that stops at any moment loses at most that activity.
#include "records/carnet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "langue/langue.h"
#include <set>

#include "base/base.h"
#include "platform/graphics.h"
#include "records/noms_egaux.h"
#include "records/registre.h"
#include "records/stores/memoire/registre_memoire.h"

namespace {

std::unique_ptr<records::Registre> base;
int64_t eleve = 0;
std::string nom_eleve;
bool garder_langue = false;  // --language given: the learner's language is that one
bool echec = false;
std::string classe;         // "" without a server
LienServeur lien{};
// The learner at the keyboard's activities on the server, fetched when they
// are chosen and each time their results are shown.
std::vector<records::Activite> distantes;
// For each learner whose activities were fetched so, those that this PC
// lacks (done at other PCs; the ones sent from here are on both).
std::map<std::string, std::vector<records::Activite>> ailleurs;

// An activity from its start to its end; nested ones (a lesson opened from
// an exercise, the course offered by free use) have their own.
struct EnCours {
  bool ouvert = false;
  records::Activite a;
  double t0 = 0;  // machine clock at the start, ms
};
EnCours exercice, lecon, visite;
size_t groupe = 0;  // first check of the step in progress in exercice.a.etapes
int essai = 1;

void commencer(EnCours& e, records::Genre genre) {
  e = EnCours{};
  e.ouvert = true;
  e.a.genre = genre;
  e.a.debut = records::maintenant_iso();
  if (!classe.empty()) {
    e.a.classe = classe;
    e.a.uuid = records::nouvel_uuid();
  }
  e.t0 = machine_horloge();
}

// Writes a finished activity; a failed write stops the recording for the
// rest of the run, with one line on standard error.
void terminer(EnCours& e) {
  if (!e.ouvert) return;
  e.ouvert = false;
  e.a.duree_ms = (int64_t)(machine_horloge() - e.t0 + 0.5);
  if (!base || eleve == 0) return;
  if (base->enregistrer(eleve, e.a)) {
    if (lien.activite_ecrite) lien.activite_ecrite();
    return;
  }
  std::fprintf(stderr, traduire("boulier: %s ; les résultats ne sont plus enregistrés.\n"), base->erreur().c_str());
  echec = true;
  eleve = 0;
  coin_eleve_nom("");
}

}  // namespace

// ---- The run's database and learner

bool carnet_ouvrir(const std::string& chemin, bool creer_dossier) {
  carnet_fermer();
  std::string erreur;
  base = records::Registre::ouvrir(chemin, erreur, creer_dossier);
  if (base) return true;
  std::fprintf(stderr, traduire("boulier: %s ; le programme continue sans enregistrer les résultats.\n"), erreur.c_str());
  echec = true;  // the run goes on, but does not end as a success
  return false;
}

void carnet_fermer() {
  exercice = lecon = visite = EnCours{};
  base.reset();
  eleve = 0;
  nom_eleve.clear();
  coin_eleve_nom("");
  echec = false;
  classe.clear();
  lien = LienServeur{};
  distantes.clear();
  ailleurs.clear();
}

records::Registre* carnet_base() { return base.get(); }

void carnet_garder_langue(bool garder) { garder_langue = garder; }

namespace {

// A learner's activities on this PC (into ici), and those of the server's
// that this PC lacks, which the function returns.
std::vector<records::Activite> faites_ailleurs(const records::Eleve& e, const std::vector<records::Activite>& serveur,
                                               std::vector<records::Activite>& ici) {
  ici = base->activites(e);
  std::set<std::string> vues;
  for (const records::Activite& a : ici) vues.insert(a.uuid);
  std::vector<records::Activite> autres;
  for (const records::Activite& a : serveur)
    if (!vues.count(a.uuid)) autres.push_back(a);
  return autres;
}

// Both lists as one, oldest first: the order in which the masteries replay
// the checks.
std::vector<records::Activite> ensemble(std::vector<records::Activite> ici, const std::vector<records::Activite>& autres) {
  ici.insert(ici.end(), autres.begin(), autres.end());
  std::stable_sort(ici.begin(), ici.end(),
                   [](const records::Activite& x, const records::Activite& y) { return x.debut < y.debut; });
  return ici;
}

// A name the class has on the server already, whatever its case or the form
// of its accents, is that learner's: "lea" typed at a new PC is the "Léa" of
// the class, not a second learner on the server.
std::string nom_dans_la_classe(const std::string& nom) {
  if (classe.empty() || !lien.noms_classe) return nom;
  std::string propre = nom;
  if (!records::verifier_nom(propre).empty()) return nom;  // refused as it is, below
  const std::string cle = records::cle_de_nom(propre);
  for (const std::string& n : lien.noms_classe())
    if (records::cle_de_nom(n) == cle) return n;
  return nom;
}

}  // namespace

bool carnet_choisir(const std::string& nom) {
  if (!base) return false;
  const int64_t id = base->ajouter_eleve(nom_dans_la_classe(nom));
  if (id == 0) {
    std::fprintf(stderr, traduire("boulier: élève refusé : %s\n"), base->erreur().c_str());
    std::string tel_quel = nom;
    if (records::verifier_nom(tel_quel).empty()) echec = true;  // a good name: the database failed
    return false;
  }
  eleve = id;
  nom_eleve = nom;
  if (garder_langue) base->poser_langue(id, langue::courante());
  else if (!base->langue(id).empty()) langue::choisir(base->langue(id));  // else the run's stays
  records::verifier_nom(nom_eleve);  // stored trimmed, composed
  nom_eleve = records::nom_enregistre(*base, nom_eleve);  // "Léa" for "léa"
  coin_eleve_nom(nom_eleve);
  if (!classe.empty()) {
    base->adopter(id, classe);  // what they did before the class had a server goes too
    distantes = lien.activites_de(nom_eleve);
    std::vector<records::Activite> ici;
    ailleurs[nom_eleve] = faites_ailleurs(records::Eleve{id, nom_eleve}, distantes, ici);
  }
  return true;
}

bool carnet_actif() { return eleve != 0; }
records::Maitrises carnet_maitrises() {
  return base && eleve ? carnet_maitrises_de(records::Eleve{eleve, nom_eleve}) : records::Maitrises{};
}

records::Maitrises carnet_maitrises_de(const records::Eleve& e) {
  if (!base) return records::Maitrises{};
  const auto autres = ailleurs.find(e.nom);
  if (autres == ailleurs.end() || autres->second.empty()) return base->maitrises(e);
  return records::maitrises_rejouees(ensemble(base->activites(e), autres->second));
}

const std::string& carnet_eleve() { return nom_eleve; }
bool carnet_echec() { return echec; }

// ---- The school's server

void carnet_relier(const std::string& c, const LienServeur& l) {
  classe = c;
  lien = l;
}

bool carnet_relie() { return !classe.empty(); }

std::vector<records::Eleve> carnet_eleves() {
  std::vector<records::Eleve> liste;
  if (base) liste = base->eleves();
  if (classe.empty()) return liste;
  records::RegistreMemoire tous;  // its order is the list's
  for (const records::Eleve& e : liste) tous.ajouter_eleve(e.nom);
  for (const std::string& nom : lien.noms_classe()) tous.ajouter_eleve(nom);
  std::vector<records::Eleve> reunis = tous.eleves();
  for (records::Eleve& e : reunis) e.id = base ? base->trouver_eleve(e.nom) : 0;
  return reunis;
}

// Both sides' activities, each once.
records::Bilan carnet_bilan(const records::Eleve& e) {
  if (classe.empty() || !base) return base ? base->bilan(e) : records::Bilan{};
  const std::vector<records::Activite> serveur = lien.activites_de(e.nom);
  if (e.nom == nom_eleve) distantes = serveur;
  std::vector<records::Activite> ici;
  std::vector<records::Activite>& autres = ailleurs[e.nom];
  autres = serveur.empty() ? serveur : faites_ailleurs(e, serveur, ici);
  if (autres.empty()) return base->bilan(e);
  records::RegistreMemoire reunion;
  const int64_t id = reunion.ajouter_eleve(e.nom);
  for (const records::Activite& a : ensemble(ici, autres)) reunion.enregistrer(id, a);
  records::Bilan b = reunion.bilan(records::Eleve{id, e.nom});
  b.eleve = e;
  return b;
}

bool carnet_a_des_resultats() { return base && (base->a_des_activites() || !distantes.empty()); }

int carnet_a_envoyer() { return base && !classe.empty() ? base->a_envoyer() : -1; }

// ---- Exercises

// The words stored, in the order of GenreEtape: data, whatever the screens say
// (the results screen shows them through the catalogue).
const char* nom_genre_etape(GenreEtape g) {
  static const char* const NOMS[] = {
      N_("premier nombre"), N_("ajout du second nombre"), N_("retrait direct"), N_("emprunt"),
      N_("complément"), N_("multiplicateur"), N_("multiplicande"), N_("produit"), N_("chiffre utilisé"),
      N_("multiplicateur enlevé"), N_("diviseur"), N_("dividende"), N_("quotient"), N_("reste"),
      N_("quotient par dix"), N_("report du reste"), N_("diviseur enlevé")};
  static_assert(sizeof NOMS / sizeof NOMS[0] == (size_t)GenreEtape::diviseur_enleve + 1, "a word per kind");
  return NOMS[(int)g];
}

void note_exercice(int operation, int niveau) {
  if (!carnet_actif()) return;
  commencer(exercice, records::Genre::exercice);
  exercice.a.operation = operation;
  exercice.a.niveau = niveau;
  groupe = 0;
  essai = 1;
}

void note_operandes(uint32_t nb1, uint32_t nb2) {
  if (!exercice.ouvert) return;
  exercice.a.operande1 = nb1;
  exercice.a.operande2 = nb2;
}

void note_cours() {
  if (exercice.ouvert) exercice.a.cours = true;
}

void note_etape(GenreEtape genre, int verdict) {
  if (!exercice.ouvert) return;
  records::Etape e;
  e.genre = nom_genre_etape(genre);
  e.essai = essai;
  e.juste = verdict == 0;
  exercice.a.etapes.push_back(e);
}

void note_competences(uint64_t competences) {
  if (exercice.ouvert && !exercice.a.etapes.empty()) exercice.a.etapes.back().competences = competences;
}

void note_suite(int verdict, bool recommence) {
  if (!exercice.ouvert) return;
  auto& etapes = exercice.a.etapes;
  const records::Suite suite = recommence ? records::Suite::recommence
                               : verdict != 0 ? records::Suite::solution
                                              : records::Suite::suivant;
  for (size_t n = groupe; n < etapes.size(); ++n) etapes[n].suite = suite;
  groupe = etapes.size();
  essai = recommence ? essai + 1 : 1;
}

void note_controle(GenreEtape genre, int verdict) {
  note_etape(genre, verdict);
  note_suite(verdict, false);
}

void note_fin_exercice(bool bravo) {
  if (!exercice.ouvert) return;
  exercice.a.bravo = bravo;
  terminer(exercice);
}

// ---- Lessons

void note_lecon(int operation, int niveau) {
  if (!carnet_actif()) return;
  commencer(lecon, records::Genre::lecon);
  lecon.a.operation = operation;
  lecon.a.niveau = niveau;
}

void note_exemple() {
  if (lecon.ouvert) ++lecon.a.exemples;
}

void note_fin_lecon(bool termine) {
  if (!lecon.ouvert) return;
  lecon.a.termine = termine;
  terminer(lecon);
}

// ---- Free use and visits

namespace {

// A checked calculation as a text, right or not.
void noter_calcul(const std::string& texte, bool juste) {
  if (!carnet_actif()) return;
  EnCours calcul;
  commencer(calcul, records::Genre::calcul);
  calcul.a.calcul = texte;
  calcul.a.juste = juste;
  terminer(calcul);
}

}  // namespace

void note_calcul(uint32_t nb1, const char* signe, uint32_t nb2, bool juste) {
  const std::string s = signe ? signe : "+";
  std::string texte = std::to_string(nb1) + " " + s + " " + std::to_string(nb2) + " = ";
  if (s == "/" && nb2 != 0) texte += std::to_string(nb1 / nb2) + " reste " + std::to_string(nb1 % nb2);
  else if (s == "-") texte += std::to_string(nb1 - nb2);
  else if (s == "x") texte += std::to_string((uint64_t)nb1 * nb2);
  else texte += std::to_string((uint64_t)nb1 + nb2);
  noter_calcul(texte, juste);
}

namespace {

// How a round of mental calculation is written down: the level it was
// played at first.
const char* const CALCUL_MENTAL_NIVEAU = "calcul mental niveau ";

}  // namespace

int carnet_niveau_mental() {
  if (!base || !eleve) return 0;
  const std::vector<records::Activite> faites = base->activites(records::Eleve{eleve, nom_eleve});
  for (auto a = faites.rbegin(); a != faites.rend(); ++a)
    if (a->genre == records::Genre::calcul && a->calcul.rfind(CALCUL_MENTAL_NIVEAU, 0) == 0)
      return std::atoi(a->calcul.c_str() + std::strlen(CALCUL_MENTAL_NIVEAU));
  return 0;
}

void note_calcul_mental(int niveau, const uint32_t* nombres, int n, uint32_t reponse) {
  std::string texte = CALCUL_MENTAL_NIVEAU + std::to_string(niveau) + " : ";
  uint64_t total = 0;
  for (int i = 0; i < n; ++i) {
    texte += (i ? " + " : "") + std::to_string(nombres[i]);
    total += nombres[i];
  }
  texte += " = " + std::to_string(total) + ", réponse " + std::to_string(reponse);
  noter_calcul(texte, reponse == total);
}

void note_visite(bool guide) {
  if (carnet_actif()) commencer(visite, guide ? records::Genre::guide : records::Genre::presentation);
}

void note_fin_visite() { terminer(visite); }
