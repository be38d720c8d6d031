// The learners' records on disk: one SQLite database holding the learners,
// what each of them did (exercises step by step, lessons, free-use
// calculations, visits of the guide and the presentation) and when.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace records {

enum class Genre { exercice, lecon, calcul, guide, presentation };
const char* nom_genre(Genre g);  // the word stored: "exercice", "lecon"...

// What followed a checked step.
enum class Suite { suivant, recommence, solution };
const char* nom_suite(Suite s);  // "suivant", "recommence", "solution"

// One check of an exercise, as the learner met it: a retried step gives one
// row per attempt.
struct Etape {
  std::string genre;  // what the step asks: "premier nombre", "emprunt", "quotient"...
  int essai = 1;      // 1, then 2 after one "r", and so on
  bool juste = false;
  Suite suite = Suite::suivant;
};

// The four operations in the order of the menus; a series is an operation
// at level 1 or 2, numbered 1 to 8 as the menus number them.
const int NOMBRE_SERIES = 8;
const char* nom_operation(int operation);  // 0 "addition" ... 3 "division"
std::string nom_serie(int serie);          // 1 "addition niveau 1" ... 8

// A finished activity. Fields that do not apply to its genre stay at their
// defaults and are stored as NULL.
struct Activite {
  Genre genre = Genre::exercice;
  std::string debut;     // ISO 8601 local date and time, with its offset
  int64_t duree_ms = 0;
  int operation = -1;    // exercise, lesson: 0 to 3
  int niveau = 0;        // exercise, lesson: 1 or 2
  int64_t operande1 = -1, operande2 = -1;  // exercise; -1: none drawn
  bool bravo = false;    // exercise: ended on "Bravo !!!"
  bool cours = false;    // exercise: the lesson was opened with "c"
  int exemples = 0;      // lesson: examples seen
  bool termine = false;  // lesson: all eight seen, not left by Esc
  std::string calcul;    // free use: "12 + 7 = 19"
  bool juste = false;    // free use: the learner's result was right
  std::vector<Etape> etapes;  // exercise
};

struct Eleve {
  int64_t id = 0;
  std::string nom;
};

// The figures of one learner that the results screen and the report show.
struct BilanSerie {
  int exercices = 0;
  int bravos = 0;
  std::string genre_faux;  // the kind of step most often wrong; "" when none
  int fautes = 0;          // how many times it was wrong
};
struct Jour {
  std::string date;  // YYYY-MM-DD
  int exercices = 0;
  int bravos = 0;
};
struct Bilan {
  Eleve eleve;
  BilanSerie series[NOMBRE_SERIES];  // index serie - 1
  std::vector<Jour> jours;           // the last days of practice, oldest first
  int lecons = 0, calculs = 0, visites = 0;
};

// A finished activity as it is kept, with its learner: what the
// spreadsheet report lists.
struct ActiviteEnregistree {
  Eleve eleve;
  int64_t id = 0;
  Activite a;
};

// The name rules: 1 to 20 characters once the surrounding blanks are
// removed, valid UTF-8, no control character. Returns the French reason of
// a refusal, or "" for a good name; nom is trimmed in place.
std::string verifier_nom(std::string& nom);

// The date and time now, ISO 8601 with the local offset.
std::string maintenant_iso();

// The default database: $XDG_DATA_HOME/boulier/boulier.sqlite, or
// ~/.local/share/boulier/boulier.sqlite; "" when neither can be named.
std::string chemin_par_defaut();

// The results screen is shown (true) or left (false): the page offers the
// reports as downloads meanwhile; on disk the reports are --rapport's.
void offrir_rapports(bool oui);

class Registre {
 public:
  // Opens or creates the database, brings its schema up to date. On failure
  // returns null and sets erreur to one French line; the file is left as it
  // was (a damaged file, another program's database or a newer schema is
  // never written to). creer_dossier makes the missing parent folders.
  static std::unique_ptr<Registre> ouvrir(const std::string& chemin, std::string& erreur,
                                      bool creer_dossier = false);
  // Whether the database is there already (opening would create it).
  static bool existe(const std::string& chemin);
  ~Registre();
  Registre(const Registre&) = delete;
  Registre& operator=(const Registre&) = delete;

  // The message of the last failed call.
  const std::string& erreur() const { return erreur_; }

  std::vector<Eleve> eleves();  // in the order of their names
  // 0 when there is no such learner (or on error).
  int64_t trouver_eleve(const std::string& nom);
  // The learner's id, added if new; 0 on error (bad name or write failure).
  int64_t ajouter_eleve(std::string nom);
  // Removes a learner and every record of theirs; false when there is no
  // such learner or the removal failed.
  bool supprimer_eleve(const std::string& nom);
  // Gives the learner named nom the name nouveau, their records kept; false
  // when nouveau breaks the name rules or is another learner's already, or
  // the write failed. The same rules whatever the store (records/commun.cpp).
  bool renommer_eleve(const std::string& nom, std::string nouveau);

  // Writes a finished activity in one transaction; false on failure.
  bool enregistrer(int64_t eleve, const Activite& a);

  bool a_des_activites();
  Bilan bilan(const Eleve& e, int derniers_jours = 7);
  // Every finished activity, learner by learner in the order of eleves(),
  // each learner's in the order they were done.
  std::vector<ActiviteEnregistree> activites();

  sqlite3* brut() { return db_; }  // for the tests

 private:
  explicit Registre(sqlite3* db) : db_(db) {}
  bool executer(const char* sql);
  bool echec(const char* quoi);  // sets erreur_ from SQLite, returns false
  bool migrer();
  int64_t inserer_eleve(const std::string& nom);  // a checked new name; 0 on failure
  bool changer_nom(int64_t eleve, const std::string& nom);  // a checked free name
  sqlite3* db_;
  std::string erreur_;
};

}  // namespace records
