// The speaker's square wave and its loudness.
#include "platform/core/onde_carree.h"

#include <algorithm>
#include <cmath>

namespace plat {

int amplitude_du_volume(int volume) {
  const double v = std::clamp(volume, 0, 100) / 100.0;
  // At volume 50, 32767 * 0.25 = 8191.75, rounded to 8192.
  return (int)std::lround(32767 * v * v);
}

void onde_carree(int16_t* e, int n, unsigned hz, int amplitude, int frequence, double& phase) {
  const int16_t haut = (int16_t)std::clamp(amplitude, 0, 32767);
  for (int i = 0; i < n; ++i) {
    // Silence leaves phase where it was, and a zero frequence never reaches the division below.
    if (!hz || frequence <= 0) {
      e[i] = 0;
      continue;
    }
    phase += (double)hz / frequence;
    // floor rather than minus 1: with hz above frequence, one step can span several periods.
    if (phase >= 1) phase -= std::floor(phase);
    e[i] = phase < 0.5 ? haut : (int16_t)-haut;
  }
}

}  // namespace plat
