// The learner's record book: which database and which learner this run
// records for, and the hooks through which the activities tell what the
// learner does. With no learner chosen every hook does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/maitrise.h"

namespace records {
class Registre;
struct Activite;
struct Bilan;
struct Eleve;
}

// ---- The run's database and learner (set up by the program's top)

// Opens the database for this run; on failure one French line goes to
// standard error, the run goes on without records and carnet_echec() is
// set, so that the program does not end as a success. creer_dossier makes
// the default folder when it is missing.
bool carnet_ouvrir(const std::string& chemin, bool creer_dossier);
void carnet_fermer();
records::Registre* carnet_base();  // null without a database
// Records from now on for this learner, added to the database if new.
// False, with a French line on standard error, for a bad name or a failed
// write (which sets carnet_echec()).
bool carnet_choisir(const std::string& nom);
// The language of the texts as a learner is chosen: one given on the command
// line (garder) is kept as theirs; otherwise theirs is taken, if they have one.
void carnet_garder_langue(bool garder);
bool carnet_actif();           // a learner is chosen: the hooks record
// The chosen learner's mastery of each skill; none practised without one.
records::Maitrises carnet_maitrises();
// A learner's, over what this PC and the server hold of them (as fetched
// for their figures by carnet_bilan, or when they were chosen).
records::Maitrises carnet_maitrises_de(const records::Eleve& e);
// The level of the chosen learner's last round of mental calculation; 0
// when they never played one (or without a learner).
int carnet_niveau_mental();
const std::string& carnet_eleve();
// True once a write has failed during the run: the program then ends with
// a non-zero status.
bool carnet_echec();

// ---- The school's server (set up by the program's top when there is one)

// What the record book asks of the PC's link to the server: told after each
// finished activity, the class's learners, and one learner's activities as
// the server holds them (each empty when the server is away).
struct LienServeur {
  void (*activite_ecrite)();
  std::vector<std::string> (*noms_classe)();
  std::vector<records::Activite> (*activites_de)(const std::string& nom);
};
// From now on the activities are done in the class and the link is told.
void carnet_relier(const std::string& classe, const LienServeur& lien);
bool carnet_relie();
// The learners the learners' screen offers: the database's, and the
// class's on the server, in the order of the list.
std::vector<records::Eleve> carnet_eleves();
// A learner's figures over what this PC and the server hold of them.
records::Bilan carnet_bilan(const records::Eleve& e);
// Whether there is anything to show of the learners; the results screen
// then offers itself.
bool carnet_a_des_resultats();
// How many finished activities wait to be sent; -1 without a server.
int carnet_a_envoyer();

// ---- Hooks of the activities: one call at each moment named

// The kinds of the exercises' checked steps: each exercise names its own,
// so that rewording or translating an instruction never changes what the
// records store (the words of carnet.cpp, kept as they are once released).
enum class GenreEtape {
  premier_nombre, ajout_du_second_nombre,                 // addition, subtraction
  retrait_direct, emprunt, complement,                    // subtraction
  multiplicateur, multiplicande, produit, chiffre_utilise, multiplicateur_enleve,
  diviseur, dividende, quotient, reste, quotient_par_dix, report_du_reste, diviseur_enleve,
};
// The word the records store for a kind: "premier nombre", "emprunt"...
const char* nom_genre_etape(GenreEtape g);

// Exercises. operation 0 to 3 in the order of the menus.
void note_exercice(int operation, int niveau);  // an exercise starts
void note_operandes(uint32_t nb1, uint32_t nb2);
void note_cours();                              // "c" opened the lesson
// One check of a step of the kind genre, with TEST's verdict (0 right, 1 wrong).
void note_etape(GenreEtape genre, int verdict);
// The abacus skills (abacus/competences.h) of the check just noted.
void note_competences(uint64_t competences);
// The key after a step's checks: a retry, or else the solution shown when
// the last check was wrong.
void note_suite(int verdict, bool recommence);
// A check that gets no retry: noted, then the solution when wrong.
void note_controle(GenreEtape genre, int verdict);
void note_fin_exercice(bool bravo);  // written to the database

// Lessons: started, one more example seen, left (termine: all eight seen).
void note_lecon(int operation, int niveau);
void note_exemple();
void note_fin_lecon(bool termine);

// A verified calculation of free use, right or shown.
void note_calcul(uint32_t nb1, const char* signe, uint32_t nb2, bool juste);
// A round of mental calculation: its level, the numbers shown, the total
// the learner typed ("calcul mental niveau 2 : 4 + 7 + 2 = 13, réponse 13").
void note_calcul_mental(int niveau, const uint32_t* nombres, int n, uint32_t reponse);

// A visit of the usage guide (guide true) or of the presentation.
void note_visite(bool guide);
void note_fin_visite();
