// The learners' records as a file to carry from one machine to another: the
// page exports them (its "Exporter" button), boulier --importer adds them to
// a database. One JSON document:
//   {"format": "boulier-activites", "version": 1, "exporte": "<ISO 8601>",
//    "eleves": [{"nom": "Léa", "activites": [{"genre": "exercice", ...}]}]}
#pragma once

#include <string>

namespace records {

class Registre;
struct Activite;

const char* const FORMAT_ECHANGE = "boulier-activites";
const int VERSION_ECHANGE = 1;

// One activity as a JSON object, every field written, in a fixed order: an
// activity's fingerprint too (two equal texts are the same activity).
std::string activite_json(const Activite& a);

// The records of the learner named nom, or of every learner when nom is "".
std::string exporter_json(Registre& base, const std::string& nom);

// --importer=FICHIER: adds to the database at chemin (made, with its folder
// when creer_dossier, if missing) the activities of an exported file that
// it does not hold yet, so that importing a file twice adds nothing; the
// summary on standard output, each refusal on standard error. Returns the
// exit status: 0, or 1 when something was refused or could not be written.
// classe: the class of this PC's learners on the school's server ("" when
// none), which the activities added join, to be sent with the rest.
int commande_importer(const std::string& fichier, const std::string& chemin, bool creer_dossier,
                      const std::string& classe = "");

}  // namespace records
