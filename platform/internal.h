// What the parts of the platform layer share among themselves: the
// framebuffer, the pace model and the trace hooks. Not for the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// ---- Framebuffer (owned by the drawing core, graphics.cpp)
extern std::vector<uint8_t> ecran;  // palette indices, largeur x hauteur
extern int largeur, hauteur;        // 0 before initgraph
extern int couleurs;                // 16, or 2 on the two-colour adapter (0 or 1 stored)
const uint32_t* palette();          // 0xRRGGBB for each index of the current mode

// ---- Opening the mode (machine.cpp): called by initgraph with the adapter's
// size; returns false when no screen can be had (initgraph then fails).
bool ouvrir_mode(int* largeur, int* hauteur, int* xasp, int* yasp, int* couleurs);
void fermer_mode();

// ---- Pace model (machine.cpp). Drawing costs modelled time in proportion to
// the pixels it writes; the owed time passes at the next delay, key wait or
// present. Each drawing operation calls this once with what it wrote.
enum class Cout { trait, remplissage };  // strokes and images; fills and clears
void charger(long pixels, Cout sorte);

// ---- Trace hooks (machine.cpp)
void trace_texte(int x, int y, int w, int h, int font, int size, int color,
                 const int vp[4], const char* s);

}  // namespace plat
