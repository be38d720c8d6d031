// The options of the records and of the school: which learner and which
// database a run records for, the teacher's commands, the school's server
// and class. The platform reads them with the run's own, from the command
// line and the settings files (LIGNE_DE_COMMANDE); shell/commandes.cpp and
// shell/ecole/ give them their meaning.
#pragma once

#include <string>

#include "platform/run/options.h"

struct OptionsResultats {
  std::string eleve;            // --eleve=NOM: what is done is recorded for NOM
  std::string base;             // --base=FICHIER: the records' database
  std::string rapport;          // --rapport=FICHIER.html|.csv: write the report, then leave
  bool eleves = false;          // --eleves: list the learners, then leave
  std::string supprimer_eleve;  // --supprimer-eleve=NOM: remove NOM and their records
  std::string importer_classe;  // --importer-classe=FICHIER: add a class list's learners
  std::string importer;         // --importer=FICHIER: add the records the page exported
  bool liste_classe = false;    // --liste-classe: the class list's screen first
  bool hacher_code = false;     // --hacher-code: write the settings line of a teacher's code
  std::string serveur;          // --serveur=URI: the school's PostgreSQL server
  std::string serveur_lu_dans;  // the settings file that gave serveur; "" for the command line
  std::string classe;           // --classe=NOM: the learners' class
  std::string code_enseignant;  // code-enseignant (settings only): the teacher's code, hashed
};
// The run's, set as its options are read (machine_executer).
extern OptionsResultats options_resultats;

// The program's command line for machine_executer: the options above, and
// the usage text that lists them among the run's.
extern const OptionsDuProgramme LIGNE_DE_COMMANDE;
