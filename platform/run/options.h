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
  Parole voice = Parole::aucune;  // --voice, --voice=beads
};

// The options of the program above the platform (the records' --eleve,
// --base...): the platform reads its own and hands it every other one.
struct OptionsDuProgramme {
  const char* usage = "";  // its lines of the usage text, shown after --shots
  // An argument split at its "=" (valeur_donnee false without one): false
  // when it is not the program's either; refus set to a French reason
  // refuses the command line.
  bool (*lire)(const std::string& nom, const std::string& valeur, bool valeur_donnee,
               std::string& refus) = nullptr;
};

// Reads the command line. Returns -1 when the program should run, otherwise
// the exit status to leave with (0 after --help or --version, 2 after a bad
// option, with a one-line error and the usage on standard error).
int lire_options(int argc, char** argv, Options& o, const OptionsDuProgramme& programme = {});
