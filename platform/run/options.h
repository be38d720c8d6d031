// The options of a run, as the command line gives them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/onde_carree.h"

enum class Adaptateur { vga, ega, cga };
// What is said aloud: nothing, the screens, the screens and every bead touch.
enum class Parole { aucune, ecrans, perles };

struct Options {
  Adaptateur adapter = Adaptateur::vga;
  bool fullscreen = false;  // --fullscreen
  bool soft_keys = false;   // --soft-keys: the window shows a strip of keys to tap
  int scale = 0;            // --scale=N, window scale; 0 picks one that fits
  double speed = 1.0;       // --speed=F, 0 = drawing costs no time
  bool mute = false;        // --mute
  int volume = plat::VOLUME_NORMAL;  // --volume=0..100, the speaker's loudness
  bool has_seed = false;    // --seed=N given
  uint32_t seed = 0;
  bool headless = false;    // --headless: no window, no sound, virtual clock
  std::string keys;         // --keys=FILE, "-" = standard input, "" = none
  std::string trace;        // --trace=FILE, "-" = standard output, "" = none
  std::string shots;        // --shots=DIR, "" = none
  // The learners' records (records/): the platform only carries them.
  std::string eleve;            // --eleve=NOM: what is done is recorded for NOM
  std::string base;             // --base=FICHIER: the records' database
  std::string rapport;          // --rapport=FICHIER.html|.csv: write the report, then leave
  bool eleves = false;          // --eleves: list the learners, then leave
  std::string supprimer_eleve;  // --supprimer-eleve=NOM: remove NOM and their records
  std::string importer_classe;  // --importer-classe=FICHIER: add a class list's learners
  std::string importer;         // --importer=FICHIER: add the records the page exported
  bool liste_classe = false;    // --liste-classe: the class list's screen first
  bool hacher_code = false;     // --hacher-code: write the settings line of a teacher's code
  std::string reglages;         // --reglages=FICHIER: this settings file instead of the usual ones
  Parole voice = Parole::aucune;  // --voice, --voice=beads
  // The class set-up: carried for the records and the school's server.
  std::string serveur;          // --serveur=URI: the school's PostgreSQL server
  std::string serveur_lu_dans;  // the settings file that gave serveur; "" for the command line
  std::string classe;           // --classe=NOM: the learners' class
  // --language=CODE, else the settings files', else the environment's, else French
  std::string language = "fr";
  bool langue_reglee = false;   // named by a settings file or the command line
  bool langue_imposee = false;  // --language given: it wins over a learner's own
  std::string code_enseignant;  // code-enseignant (settings only): the teacher's code, hashed
};

// Reads the command line. Returns -1 when the program should run, otherwise
// the exit status to leave with (0 after --help or --version, 2 after a bad
// option, with a one-line error and the usage on standard error).
int lire_options(int argc, char** argv, Options& o);

// Sets the option named cle (without "--") to v; valeur says whether a value
// was given at all ("--mute" against "--mute=non"). Returns "" or why it was
// refused, in French, naming the option as nom (as the user wrote it).
std::string regler(const std::string& cle, const std::string& nom, bool valeur, const std::string& v,
                   Options& o);
// Whether a settings file may set cle.
bool reglage_en_fichier(const std::string& cle);
