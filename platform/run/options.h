// The options of a run, as the command line and the settings files give
// them, and the program's own options, which the same reader reads.
#pragma once

#include <cstddef>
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
  std::string reglages;     // --reglages=FICHIER: this settings file instead of the usual ones
  Parole voice = Parole::aucune;  // --voice, --voice=beads
  // --language=CODE, else the settings files', else the environment's, else French
  std::string language = "fr";
  bool langue_reglee = false;   // named by a settings file or the command line
  bool langue_imposee = false;  // --language given: it wins over a learner's own
};

// An option of the program's own, beside the run's: the command line and
// the settings files read it as they read the run's, with the same checks
// and messages, and leave its meaning to the program, which registers a
// table of them (options_du_programme). A switch or a value, as its field
// says; only a value that passed every check is written.
struct OptionDuProgramme {
  const char* nom;            // without "--"; a settings file's key as well
  bool en_ligne, en_fichier;  // where it may be given
  bool* interrupteur;         // a switch (alone, =oui or =non) sets this, or
  std::string* texte;         // a value, never empty, sets this
  // Refuses a value before it is taken: "" or why, in French; nullptr: none.
  std::string (*refuser)(const std::string& valeur) = nullptr;
  // Where the value was last read: the settings file, "" for the command line.
  std::string* lu_dans = nullptr;
  // Set in a school's file, the value is kept from the user's files, whose
  // line is refused with this text (N_; %s: the school's folder). nullptr:
  // the later file wins, as for every other setting.
  const char* garde_par_l_ecole = nullptr;
};

// The program's command line: its options, and the usage text --help and
// every option error print, which lists the run's options among the
// program's in the order a user reads them (a N_ text).
struct OptionsDuProgramme {
  const OptionDuProgramme* table;
  size_t nombre;
  const char* usage;
  void (*remettre)();  // the options back to their defaults, before a run's are read
};

// Registers the program's options (nullptr: none, and no usage text); kept
// until the next call. The program's top calls it through machine_executer.
void options_du_programme(const OptionsDuProgramme* programme);

// Reads the command line. Returns -1 when the program should run, otherwise
// the exit status to leave with (0 after --help or --version, 2 after a bad
// option, with a one-line error and the usage on standard error).
int lire_options(int argc, char** argv, Options& o);

// Sets the option named cle (without "--"), the run's or the program's, to
// v; valeur says whether a value was given at all ("--mute" against
// "--mute=non"), lu_dans where it was read ("" for the command line).
// Returns "" or why it was refused, in French, naming the option as nom (as
// the user wrote it).
std::string regler(const std::string& cle, const std::string& nom, bool valeur, const std::string& v,
                   const std::string& lu_dans, Options& o);
// Whether a settings file may set cle.
bool reglage_en_fichier(const std::string& cle);
// What refuses cle in a user's file once a school's file set it, or nullptr.
const char* reglage_garde_par_l_ecole(const std::string& cle);
// The program's options back to their defaults (none registered: nothing).
void remettre_options_du_programme();
