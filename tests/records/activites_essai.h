// The activities the records' tests write: an exercise with its checked
// steps, built alike for every store.
#pragma once

#include <string>

#include "records/registre.h"

namespace essai {

inline records::Etape etape(const char* genre, int essai, bool juste, records::Suite suite) {
  records::Etape e;
  e.genre = genre;
  e.essai = essai;
  e.juste = juste;
  e.suite = suite;
  return e;
}

// An exercise: the first number right, then with no "Bravo !!!" the sum
// wrong, retried, wrong again and shown.
inline records::Activite exercice(int operation = 0, int niveau = 1, bool bravo = false,
                                  const std::string& debut = "2026-12-21T10:00:00+01:00") {
  using records::Suite;
  records::Activite a;
  a.genre = records::Genre::exercice;
  a.debut = debut;
  a.duree_ms = 41250;
  a.operation = operation;
  a.niveau = niveau;
  a.operande1 = 23;
  a.operande2 = 9;
  a.bravo = bravo;
  a.cours = true;
  a.etapes = {etape("premier nombre", 1, true, Suite::suivant)};
  if (!bravo)
    a.etapes.insert(a.etapes.end(), {etape("ajout du second nombre", 1, false, Suite::recommence),
                                     etape("ajout du second nombre", 2, false, Suite::solution)});
  return a;
}

}  // namespace essai
