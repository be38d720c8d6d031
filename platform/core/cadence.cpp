// The pace model: drawing costs modelled time in proportion to the pixels it
// writes, so that the screens build up at the speed they were designed for.
#include "platform/internal.h"

namespace plat {
namespace {

// Ms per pixel written at speed 1: strokes and images cost fifty times what
// fills and clears do (a bead step of two 42x28 images: 23.5 ms).
const double COUT_TRAIT = 0.010;
const double COUT_REMPLISSAGE = 0.0002;

double du = 0;  // drawing time owed (window), ms

}  // namespace

void cadence_remettre() { du = 0; }

double prendre_du() {
  double d = du;
  du = 0;
  return d;
}

// Headless, the virtual clock moves at once; in a window the time is owed
// and waited out at the next wait, or once it reaches a frame's worth.
void charger(long pixels, Cout sorte) {
  sale = true;
  if (opts.speed <= 0 || pixels <= 0) return;
  double cout = (double)pixels * (sorte == Cout::trait ? COUT_TRAIT : COUT_REMPLISSAGE) / opts.speed;
  if (horloge_virtuelle()) {
    avancer_horloge(cout);
    return;
  }
  du += cout;
  if (du >= TRAME) payer_du();
}

}  // namespace plat
