// The headless backend's clock: virtual time, which moves only when the
// program waits or draws, so that a run full of pauses takes no real time.
// The waits (run/attente.cpp) read it instead of the real clock when headless.
#include <algorithm>

#include "platform/internal.h"

namespace plat {

namespace {
double temps = 0;  // ms since the start of the run
}  // namespace

double temps_virtuel() { return temps; }
void avancer_horloge(double ms) { temps += ms; }
void avancer_horloge_a(double ms) { temps = std::max(temps, ms); }
void remettre_temps_virtuel() { temps = 0; }

}  // namespace plat
