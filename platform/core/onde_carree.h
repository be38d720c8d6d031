// The speaker's sound: a square wave written sample by sample, and the
// loudness a volume from 0 to 100 gives it. Pure functions, so that the
// window's sound stream and the tests share them, and a voice can be mixed
// over the same buffer.
#pragma once

#include <cstdint>

namespace plat {

// The default volume: a square wave at -12 dB RMS of full scale.
constexpr int VOLUME_NORMAL = 50;

// The amplitude, of 32767, of a square wave at volume 0 to 100 (clamped):
// full scale at 100, a quarter (-12 dB) at 50, silence at 0. The square law
// follows the ear better than a straight line.
int amplitude_du_volume(int volume);

// Writes n samples of a square wave of hz at frequence samples a second:
// +amplitude over the first half of each period, -amplitude over the
// second, each edge a jump from one sample to the next. hz 0 writes
// silence. phase (0 to 1 within the period) carries over from one call to
// the next, so that a tone runs on unbroken across buffers.
void onde_carree(int16_t* echantillons, int n, unsigned hz, int amplitude, int frequence,
                 double& phase);

}  // namespace plat
