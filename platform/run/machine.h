// How main and the tests set up the machine under the program: options, the
// backend (window or headless), key scripts, the trace and screenshots, and
// what tests may inspect. The program's top includes it to start a run; the
// rest of the program reaches the machine's clock and its internal-error
// report through platform/graphics.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/run/options.h"

namespace plat {
class Backend;
Backend* creer_backend_fenetre();  // the window, over SDL (platform_sdl, or the module)
Backend* charger_backend_fenetre();  // the window from its module, loaded now (nullptr, told, if none)
Backend* creer_backend_page();     // the browser's page (the web build)
bool page_recommencer();           // the page, after a run: true once asked to start again
}  // namespace plat
// What main hands to the machine to make its window backend.
using FabriqueBackend = plat::Backend* (*)();

// Chooses and prepares the backend (headless, or the window that fenetre
// makes; without one no window can open); initgraph then opens it. Resets the
// clock, the trace, the key queue and the pace model, so tests may call it
// per case.
void machine_demarrer(const Options& o, FabriqueBackend fenetre = nullptr);
// Writes the end event, silences the speaker, closes files and the window.
void machine_arreter(const char* reason);  // "keys" or "exit"

// What the program's top does around a run: avant, once the options are
// read and before the machine starts, returns -1 to go on or the exit status
// to leave with at once; apres turns the run's exit status into the final
// one; options, the program's own options and usage text, are read with the
// run's (options_du_programme).
struct AutourDuProgramme {
  int (*avant)(const Options&) = nullptr;
  int (*apres)(int statut) = nullptr;
  const OptionsDuProgramme* options = nullptr;
};

// A whole run for a main: reads the command line, starts the machine with the
// window backend fenetre, runs programme and stops the machine. Returns the
// exit status.
int machine_executer(int argc, char** argv, FabriqueBackend fenetre, void (*programme)(),
                     AutourDuProgramme autour = {});

// Thrown out of any wait when the run must end: the headless key script is
// exhausted, the window was closed, or SIGINT/SIGTERM arrived.
struct FinDeSession {
  int status;          // exit status for main
  const char* reason;  // "keys" or "exit"
};

// Appends keys in the --keys syntax (tokens such as a <Enter> <KP1> @500 <Esc>).
// Throws std::invalid_argument naming a bad token.
void machine_ajouter_touches(const std::string& script);
// Tests that play the learner as the screens come: called when a headless
// run waits for a key and its script is used up; what it adds with
// machine_ajouter_touches is typed, and without it the run ends as before.
void machine_quand_script_vide(std::function<void()> f);
// True when no scripted key is left to type.
bool machine_touches_epuisees();

// ---- Inspection, for tests and the soak driver
int machine_largeur();
int machine_hauteur();
uint8_t machine_pixel(int x, int y);    // palette index on the screen
const std::vector<uint8_t>& machine_ecran();
// A failure is told on stderr once per GROUPE (platform/run/sortie.h).
bool machine_ecrire_png(const std::string& path, const std::string& groupe = "");
// The w x h rectangle at (x, y) of the screen; the index transparent (if 0 to
// 15) is written fully transparent. False when the rectangle leaves the screen.
bool machine_ecrire_png_zone(const std::string& path, int x, int y, int w, int h, int transparent,
                             const std::string& groupe = "");
// Called at every key wait, where a screenshot is taken (nullptr: none).
void machine_observer_attentes(void (*observateur)());

// One trace event; fields not used by an event keep their defaults.
struct Evenement {
  std::string ev;  // mode text sound nosound shot wait key tap end error say
  double t = 0;
  int x = 0, y = 0, w = 0, h = 0;  // text: screen position and extent; tap: the point
  int font = 0, size = 0, color = 0;
  int vp[4] = {0, 0, 0, 0};        // text: clipping viewport on the screen
  std::string s;                   // text: the string (UTF-8); error: message; say: the words
  int code = 0;                    // key: the code a read returned
  unsigned hz = 0;                 // sound
  std::string file;                // shot
};
const std::vector<Evenement>& machine_trace();
void machine_effacer_trace();

// Tests that follow what the screen shows: called each time a viewport is
// cleared, with its screen coordinates (inclusive); nullptr stops it.
void machine_quand_effacer(std::function<void(int gauche, int haut, int droite, int bas)> f);

// Internal errors (machine_erreur_interne, in platform/graphics.h): how many.
int machine_nombre_erreurs();
