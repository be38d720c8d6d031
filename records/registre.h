// The learners' records as data: the learners, what each of them did
// (exercises step by step, lessons, free-use calculations, visits of the
// guide and the presentation) and when, the figures shown of them, and the
// one interface of the stores that keep them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/maitrise.h"

namespace records {

enum class Genre { exercice, lecon, calcul, guide, presentation };
const char* nom_genre(Genre g);  // the word stored: "exercice", "lecon"...

// What followed a checked step.
enum class Suite { suivant, recommence, solution };
const char* nom_suite(Suite s);  // "suivant", "recommence", "solution"
// The words read back: an unknown word gives the first of each list.
Genre genre_nomme(const std::string& mot);
Suite suite_nommee(const std::string& mot);

// One check of an exercise, as the learner met it: a retried step gives one
// row per attempt.
struct Etape {
  std::string genre;  // what the step asks: "premier nombre", "emprunt", "quotient"...
  int essai = 1;      // 1, then 2 after one "r", and so on
  bool juste = false;
  Suite suite = Suite::suivant;
  std::string uuid;   // made when the step is noted; "" until then
  uint64_t competences = 0;  // the abacus skills the check needs (abacus/competences.h)
};

// The four operations in the order of the menus; a series is an operation
// at level 1 or 2, numbered 1 to 8 as the menus number them.
const int NOMBRE_SERIES = 8;
const char* nom_operation(int operation);  // 0 "addition" ... 3 "division"
int operation_nommee(const std::string& mot);  // -1 when it names none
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
  // Made when the activity starts: the same activity sent twice to the
  // school's server is stored once. "" until then (a store makes one).
  std::string uuid;
  std::string classe;  // the learner's class when it was done; "": none, not for the server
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
  int64_t duree_ms = 0;   // the time spent, every activity counted
  std::string derniere;   // the day of the last activity, YYYY-MM-DD; "" when none
};

// One row of the spreadsheet report: a recorded check with its exercise.
struct LigneEtape {
  std::string eleve, debut;
  int serie = 0;
  int64_t exercice = 0, operande1 = -1, operande2 = -1;
  int rang = 0;  // order of the check within the exercise, from 1
  Etape etape;
  bool bravo = false, cours = false;
  int64_t duree_ms = 0;
};

// A finished activity as it is kept, with its learner: what the
// spreadsheet report lists.
struct ActiviteEnregistree {
  Eleve eleve;
  Activite a;
};

// The name rules: 1 to 20 characters once the surrounding blanks are
// removed, valid UTF-8, no control character. Returns the French reason of
// a refusal, or "" for a good name; nom is trimmed in place.
std::string verifier_nom(std::string& nom);

// A new random UUID (version 4), in its usual lower-case text form.
std::string nouvel_uuid();

// The date and time now, ISO 8601 with the local offset.
std::string maintenant_iso();

// The default database: $XDG_DATA_HOME/boulier/boulier.sqlite, or
// ~/.local/share/boulier/boulier.sqlite; "" when neither can be named.
std::string chemin_par_defaut();

// The masteries that activities' checks give, replayed in the order given
// (oldest first).
Maitrises maitrises_rejouees(const std::vector<Activite>& activites);

// The results screen is shown (true) or left (false): the page offers the
// reports as downloads meanwhile; on disk the reports are --rapport's.
void offrir_rapports(bool oui);

// The one interface of the records' stores: the local database on disk
// (stores/sqlite), the page's store in the browser (stores/page, over the
// memory store of stores/memoire) and the school's server (stores/serveur).
// The screens, the reports and the commands ask this interface, never a
// store. Every call that fails sets erreur() to one French line.
class Registre {
 public:
  // Opens or creates the build's local store (the SQLite database on disk,
  // the browser's store in the page) and brings its schema up to date. On
  // failure returns null and sets erreur to one French line; the file is
  // left as it was (a damaged file, another program's database or a newer
  // schema is never written to). creer_dossier makes the missing parent
  // folders.
  static std::unique_ptr<Registre> ouvrir(const std::string& chemin, std::string& erreur,
                                          bool creer_dossier = false);
  // ouvrir for a command of the command line: on failure, says why on the
  // error output ("boulier: ...") and returns null.
  static std::unique_ptr<Registre> ouvrir_pour_commande(const std::string& chemin, bool creer_dossier = false);
  // Whether the local store is there already (opening would create it).
  static bool existe(const std::string& chemin);
  virtual ~Registre() = default;
  Registre(const Registre&) = delete;
  Registre& operator=(const Registre&) = delete;

  // The message of the last failed call.
  const std::string& erreur() const { return erreur_; }

  virtual std::vector<Eleve> eleves() = 0;  // in the order of their names
  // 0 when there is no such learner (or on error).
  virtual int64_t trouver_eleve(const std::string& nom) = 0;
  // The learner's id, added if new; 0 on error (bad name or write failure).
  // The same rules whatever the store (records/commun.cpp).
  int64_t ajouter_eleve(std::string nom);
  // Removes a learner and every record of theirs; false when there is no
  // such learner or the removal failed.
  virtual bool supprimer_eleve(const std::string& nom) = 0;
  // Gives the learner named nom the name nouveau, their records kept; false
  // when nouveau breaks the name rules or is another learner's already, or
  // the write failed. The same rules whatever the store (records/commun.cpp).
  bool renommer_eleve(const std::string& nom, std::string nouveau);

  // The language the learner's screens were last asked in ("en"), "" when
  // none was ever asked; poser_langue keeps it, false on failure.
  virtual std::string langue(int64_t eleve) = 0;
  virtual bool poser_langue(int64_t eleve, const std::string& code) = 0;

  // Writes a finished activity in one transaction; false on failure.
  virtual bool enregistrer(int64_t eleve, const Activite& a) = 0;

  virtual bool a_des_activites() = 0;
  virtual Bilan bilan(const Eleve& e, int derniers_jours = 7) = 0;
  virtual std::vector<LigneEtape> lignes_etapes() = 0;
  // A learner's activities with their steps, oldest first.
  virtual std::vector<Activite> activites(const Eleve& e) = 0;
  // Every finished activity, learner by learner in the order of eleves(),
  // each learner's oldest first (records/commun.cpp, over activites(e)).
  std::vector<ActiviteEnregistree> toutes_activites();
  // Each skill's mastery for the learner, as the checks recorded so far
  // leave it (records/maitrise.h): the learner's checks replayed in the
  // order they were done, unless the store keeps the masteries itself.
  virtual Maitrises maitrises(const Eleve& e);
  // How many finished activities wait to go to the school's server.
  virtual int a_envoyer() { return 0; }
  // The learner's activities done before they had a class join it, to go
  // to the school's server with the rest.
  virtual bool adopter(int64_t, const std::string&) { return true; }

 protected:
  Registre() = default;
  virtual int64_t inserer_eleve(const std::string& nom) = 0;  // a checked new name; 0 on failure
  virtual bool changer_nom(int64_t eleve, const std::string& nom) = 0;  // a checked free name
  std::string erreur_;
};

}  // namespace records
