// What the parts of the platform layer share among themselves: the
// framebuffer, the machine's state, the clock, the pace model and the trace
// hooks. Not for the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/agrandissement.h"
#include "platform/run/options.h"

namespace plat {

// ---- Framebuffer (owned by the drawing core, graphics.cpp)
extern std::vector<uint8_t> ecran;  // palette indices, largeur x hauteur
extern int largeur, hauteur;        // 0 before initgraph
extern int couleurs;                // 16, or 2 on the two-colour adapter (0 or 1 stored)
const uint32_t* palette();          // 0xRRGGBB for each index of the current mode
// What the drawing changed since the last present: a few rectangles of the
// screen, handed over and forgotten.
void prendre_zones(std::vector<Rect>& sortie);

class Backend;

// ---- The machine's state (machine.cpp), set by machine_demarrer
extern Options opts;       // the options of the run
extern bool mode_ouvert;   // a mode is open: there is a screen to present
Backend* le_backend();     // the run's backend (a headless one for a test that started no machine)

// ---- Clock and waits (attente.cpp)
void attentes_remettre(bool virtuelle);  // clock to 0, virtual or real; nothing pending
bool horloge_virtuelle();                // headless: time moves only when the program waits or draws
extern bool sale;                        // the framebuffer changed since the last present
void payer_du();                         // waits out the drawing time owed (window)
constexpr double TRAME = 1000.0 / 60;    // at most 60 presents a second

// ---- The virtual clock, the headless backend's (backends/headless/horloge_virtuelle.cpp)
double temps_virtuel();                  // ms since the start
void avancer_horloge(double ms);         // ms later
void avancer_horloge_a(double ms);       // at least ms since the start
void remettre_temps_virtuel();           // back to 0

// ---- Opening the mode (machine.cpp): called by initgraph with the adapter's
// size; returns false when no screen can be had (initgraph then fails).
bool ouvrir_mode(int* largeur, int* hauteur, int* xasp, int* yasp, int* couleurs);
void fermer_mode();

// ---- Pace model (cadence.cpp). Drawing costs modelled time in proportion to
// the pixels it writes; the owed time passes at the next delay, key wait or
// present. Each drawing operation calls this once with what it wrote.
enum class Cout { trait, remplissage };  // strokes and images; fills and clears
void charger(long pixels, Cout sorte);
void cadence_remettre();  // nothing owed
double prendre_du();      // the drawing time owed (window), ms, now paid

// ---- Trace hooks (evenements.cpp)
void tracer_simple(const char* ev);  // an event with no field but its time
void evenements_remettre();          // no internal error counted
void trace_texte(int x, int y, int w, int h, int font, int size, int color,
                 const int vp[4], const char* s);
void trace_effacement(int gauche, int haut, int droite, int bas);  // a viewport cleared, for tests

}  // namespace plat
