// The records around a run: the command-line commands that need no screen
// (--eleves, --rapport, --supprimer-eleve), and the database and learner a
// run records for (--base, --eleve).
#pragma once

#include <memory>
#include <string>

struct Options;
struct OptionsResultats;
namespace records {
class Registre;
}

// Before the run, with the run's options o and the records' own
// (options_resultats, shell/options_resultats.h): carries out the commands
// and returns their exit status, or opens the record book and returns -1
// for the run to go on. A bad learner's name returns 2.
int resultats_avant(const Options& o);
// The same, the command-line commands first (--eleves, --rapport,
// --supprimer-eleve, --importer-classe), which end the program: the
// desktop's; the page has no command line and leaves them out.
int commandes_avant(const Options& o);
// After the run: a write that failed during it makes the status 1.
int resultats_apres(int statut);

// The school's server, which the native build has (shell/ecole/) and the
// page has not: main hands it over before the run.
struct Ecole {
  // The address and class are usable: "" or the French reason.
  std::string (*verifier)(const OptionsResultats& o);
  // The class on the server, for the teacher's commands; null with erreur.
  std::unique_ptr<records::Registre> (*classe)(const OptionsResultats& o, std::string& erreur);
  // Starts the background sender over the database at chemin and links the
  // record book to it.
  void (*relier)(const OptionsResultats& o, const std::string& chemin);
  // Sends what waits (a few seconds at most) and stops; true when a failure
  // that needs someone's care was told.
  bool (*arreter)();
};
void resultats_ecole(const Ecole* ecole);
