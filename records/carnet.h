// The learner's record book: which database and which learner this run
// records for, and the hooks through which the activities tell what the
// learner does. With no learner chosen every hook does nothing.
#pragma once

#include <cstdint>
#include <string>

#include "records/maitrise.h"

namespace records {
class Registre;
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
bool carnet_actif();           // a learner is chosen: the hooks record
// The chosen learner's mastery of each skill; none practised without one.
records::Maitrises carnet_maitrises();
const std::string& carnet_eleve();
// True once a write has failed during the run: the program then ends with
// a non-zero status.
bool carnet_echec();

// ---- Hooks of the activities: one call at each moment named

// Exercises. operation 0 to 3 in the order of the menus.
void note_exercice(int operation, int niveau);  // an exercise starts
void note_operandes(uint32_t nb1, uint32_t nb2);
void note_cours();                              // "c" opened the lesson
// One check of a step, with its instruction lines (the first line that is
// there names the kind of step) and TEST's verdict (0 right, 1 wrong).
void note_etape(const char* const consigne[3], int verdict);
// The abacus skills (abacus/competences.h) of the check just noted.
void note_competences(uint64_t competences);
// The key after a step's checks: a retry, or else the solution shown when
// the last check was wrong.
void note_suite(int verdict, bool recommence);
// A check that gets no retry: noted, then the solution when wrong.
void note_controle(const char* consigne, int verdict);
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
