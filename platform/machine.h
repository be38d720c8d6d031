// How main and the tests set up the machine under the program: options, the
// backend (window or headless), key scripts, the trace and screenshots.
// The program's procedures never include this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Adaptateur { vga, ega, cga };

struct Options {
  Adaptateur adapter = Adaptateur::vga;
  bool fullscreen = false;  // --fullscreen
  int scale = 0;            // --scale=N, window scale; 0 picks one that fits
  double speed = 1.0;       // --speed=F, 0 = drawing costs no time
  bool mute = false;        // --mute
  bool has_seed = false;    // --seed=N given
  uint32_t seed = 0;
  bool headless = false;    // --headless: no window, no sound, virtual clock
  std::string keys;         // --keys=FILE, "-" = standard input, "" = none
  std::string trace;        // --trace=FILE, "-" = standard output, "" = none
  std::string shots;        // --shots=DIR, "" = none
};

// Reads the command line. Returns -1 when the program should run, otherwise
// the exit status to leave with (0 after --help or --version, 2 after a bad
// option, with a one-line error and the usage on standard error).
int lire_options(int argc, char** argv, Options& o);

// Chooses and prepares the backend; initgraph then opens it. Resets the clock,
// the trace, the key queue and the pace model, so tests may call it per case.
void machine_demarrer(const Options& o);
// Writes the end event, silences the speaker, closes files and the window.
void machine_arreter(const char* reason);  // "keys" or "exit"

// Thrown out of any wait when the run must end: the headless key script is
// exhausted, the window was closed, or SIGINT/SIGTERM arrived.
struct FinDeSession {
  int status;          // exit status for main
  const char* reason;  // "keys" or "exit"
};

// Appends keys in the --keys syntax (tokens such as a <Enter> <KP1> @500 <Esc>).
// Throws std::invalid_argument naming a bad token.
void machine_ajouter_touches(const std::string& script);
// True when no scripted key is left to type.
bool machine_touches_epuisees();

// ---- Inspection, for tests and the soak driver
int machine_largeur();
int machine_hauteur();
uint8_t machine_pixel(int x, int y);    // palette index on the screen
const std::vector<uint8_t>& machine_ecran();
double machine_horloge();               // ms since start (virtual when headless)
bool machine_ecrire_png(const std::string& path);

// One trace event; fields not used by an event keep their defaults.
struct Evenement {
  std::string ev;  // mode text sound nosound shot wait key end error
  double t = 0;
  int x = 0, y = 0, w = 0, h = 0;  // text: screen position and extent
  int font = 0, size = 0, color = 0;
  int vp[4] = {0, 0, 0, 0};        // text: clipping viewport on the screen
  std::string s;                   // text: the string (UTF-8); error: message
  int code = 0;                    // key: the code a read returned
  unsigned hz = 0;                 // sound
  std::string file;                // shot
};
const std::vector<Evenement>& machine_trace();
void machine_effacer_trace();

// Internal errors: a caller broke a precondition. One line on standard error
// and an "error" event in the trace; counted so tests can assert on them.
void machine_erreur_interne(const std::string& message);
int machine_nombre_erreurs();
