// The records around a run: the command-line commands that need no screen
// (--eleves, --rapport, --supprimer-eleve), and the database and learner a
// run records for (--base, --eleve).
#pragma once

struct Options;

// Before the run: carries out the commands and returns their exit status,
// or opens the record book and returns -1 for the run to go on. A bad
// learner's name returns 2.
int resultats_avant(const Options& o);
// After the run: a write that failed during it makes the status 1.
int resultats_apres(int statut);
