// A learner's name as the learners' screen takes it: what may be typed
// there, and the same check for names that come from a file.
#pragma once

#include <cstdint>
#include <string>

namespace records {

const int LONGUEUR_NOM = 20;  // characters of a name at most

// Letters, accented ones included, blanks, hyphens and apostrophes: what
// the new-name line of "QUI ETES-VOUS ?" takes.
bool lettre_de_nom(uint32_t point);

// The store's rules (verifier_nom) and the screen's letters: "" for a name
// a learner could have typed, else the French reason. nom is trimmed.
std::string verifier_nom_tape(std::string& nom);

}  // namespace records
