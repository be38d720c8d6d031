// The learner's record book: the activity in progress is kept in memory as
// the hooks describe it and written in one transaction when it ends, so a
// run that stops at any moment loses at most that activity.
#include "records/carnet.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "base/base.h"
#include "platform/run/machine.h"
#include "records/noms_egaux.h"
#include "records/registre.h"

namespace {

std::unique_ptr<records::Registre> base;
int64_t eleve = 0;
std::string nom_eleve;
bool echec = false;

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

// The kind of a step, named from its instruction: the first line the
// exercise writes. An instruction not listed is its own name.
const struct {
  const char* consigne;
  const char* genre;
} GENRES[] = {
    {"Affichez le 1er nombre :", "premier nombre"},
    {"Ajoutez maintenant le 2ème nombre", "ajout du second nombre"},
    {"Enlevez", "retrait direct"},
    {"Donc enlevez 1 boule", "emprunt"},
    {"Effectuer le même travail", "emprunt"},
    {"puis rajoutez", "complément"},
    {"Affichez le multiplicateur à gauche", "multiplicateur"},
    {"Affichez maintenant le multiplicande", "multiplicande"},
    {"Ajoutez ensuite, sans décalage, le produit", "produit"},
    {"Ajoutez ensuite, sans décalage, le produit du", "produit"},
    {"Supprimez ensuite le chiffre de M", "chiffre utilisé"},
    {"Enlevez enfin le multiplicateur.", "multiplicateur enlevé"},
    {"Affichez le diviseur à gauche", "diviseur"},
    {"Affichez maintenant le dividende", "dividende"},
    {"Ajoutez le quotient du chiffre courant", "quotient"},
    {"Annulez la colonne courante.", "reste"},
    {"Videz la colonne courante. Affichez y le", "quotient par dix"},
    {"Ajoutez le reste dans la colonne", "report du reste"},
    {"Enlevez enfin le diviseur.", "diviseur enlevé"},
};

std::string genre_etape(const char* const consigne[3]) {
  const char* premiere = nullptr;
  for (int i = 0; i < 3 && !premiere; ++i) premiere = consigne[i];
  if (!premiere) return "étape";
  for (const auto& g : GENRES)
    if (std::strcmp(g.consigne, premiere) == 0) return g.genre;
  return premiere;
}

void commencer(EnCours& e, records::Genre genre) {
  e = EnCours{};
  e.ouvert = true;
  e.a.genre = genre;
  e.a.debut = records::maintenant_iso();
  e.t0 = machine_horloge();
}

// Writes a finished activity; a failed write stops the recording for the
// rest of the run, with one line on standard error.
void terminer(EnCours& e) {
  if (!e.ouvert) return;
  e.ouvert = false;
  e.a.duree_ms = (int64_t)(machine_horloge() - e.t0 + 0.5);
  if (!base || eleve == 0) return;
  if (base->enregistrer(eleve, e.a)) return;
  std::fprintf(stderr, "boulier: %s ; les résultats ne sont plus enregistrés.\n", base->erreur().c_str());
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
  std::fprintf(stderr, "boulier: %s ; le programme continue sans enregistrer les résultats.\n", erreur.c_str());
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
}

records::Registre* carnet_base() { return base.get(); }

bool carnet_choisir(const std::string& nom) {
  if (!base) return false;
  const int64_t id = base->ajouter_eleve(nom);
  if (id == 0) {
    std::fprintf(stderr, "boulier: élève refusé : %s\n", base->erreur().c_str());
    std::string tel_quel = nom;
    if (records::verifier_nom(tel_quel).empty()) echec = true;  // a good name: the database failed
    return false;
  }
  eleve = id;
  nom_eleve = nom;
  records::verifier_nom(nom_eleve);  // stored trimmed, composed
  nom_eleve = records::nom_enregistre(*base, nom_eleve);  // "Léa" for "léa"
  coin_eleve_nom(nom_eleve);
  return true;
}

bool carnet_actif() { return eleve != 0; }
const std::string& carnet_eleve() { return nom_eleve; }
bool carnet_echec() { return echec; }

// ---- Exercises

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

void note_etape(const char* const consigne[3], int verdict) {
  if (!exercice.ouvert) return;
  records::Etape e;
  e.genre = genre_etape(consigne);
  e.essai = essai;
  e.juste = verdict == 0;
  exercice.a.etapes.push_back(e);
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

void note_controle(const char* consigne, int verdict) {
  const char* const lignes[3] = {consigne, nullptr, nullptr};
  note_etape(lignes, verdict);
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

void note_calcul(uint32_t nb1, const char* signe, uint32_t nb2, bool juste) {
  if (!carnet_actif()) return;
  EnCours calcul;
  commencer(calcul, records::Genre::calcul);
  const std::string s = signe ? signe : "+";
  std::string texte = std::to_string(nb1) + " " + s + " " + std::to_string(nb2) + " = ";
  if (s == "/" && nb2 != 0) texte += std::to_string(nb1 / nb2) + " reste " + std::to_string(nb1 % nb2);
  else if (s == "-") texte += std::to_string(nb1 - nb2);
  else if (s == "x") texte += std::to_string((uint64_t)nb1 * nb2);
  else texte += std::to_string((uint64_t)nb1 + nb2);
  calcul.a.calcul = texte;
  calcul.a.juste = juste;
  terminer(calcul);
}

void note_visite(bool guide) {
  if (carnet_actif()) commencer(visite, guide ? records::Genre::guide : records::Genre::presentation);
}

void note_fin_visite() { terminer(visite); }
