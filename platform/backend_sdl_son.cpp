// The window backend's speaker: a square wave on SDL's audio device.
#include <atomic>
#include <cmath>

#include "platform/backend_sdl.h"

namespace plat {
namespace {

const int VOLUME = 2500;  // of 32767: a moderate square wave
const int FREQUENCE = 44100;

std::atomic<unsigned> hz_actuel{0};
double phase = 0;  // only the audio thread touches it

void remplir_son(void*, Uint8* flux, int octets) {
  Sint16* e = (Sint16*)flux;
  int n = octets / 2;
  unsigned hz = hz_actuel.load();
  for (int i = 0; i < n; ++i) {
    if (!hz) {
      e[i] = 0;
      continue;
    }
    phase += (double)hz / FREQUENCE;
    if (phase >= 1) phase -= std::floor(phase);
    e[i] = (Sint16)(phase < 0.5 ? VOLUME : -VOLUME);
  }
}

}  // namespace

// The device opens at the first tone, so that a silent run never opens one;
// without a device the run goes on silent.
void Fenetre::son(unsigned hz) {
  hz_actuel = hz;
  if (hz && !audio_essaye) {
    audio_essaye = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec voulu = {}, obtenu = {};
      voulu.freq = FREQUENCE;
      voulu.format = AUDIO_S16SYS;
      voulu.channels = 1;
      voulu.samples = 512;
      voulu.callback = remplir_son;
      audio = SDL_OpenAudioDevice(nullptr, 0, &voulu, &obtenu, 0);
    }
  }
  if (audio) SDL_PauseAudioDevice(audio, hz ? 0 : 1);
}

}  // namespace plat
