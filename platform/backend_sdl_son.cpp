// The window backend's speaker: a square wave on SDL's audio device.
#include <atomic>

#include "platform/backend_sdl.h"
#include "platform/onde_carree.h"

namespace plat {
namespace {

const int FREQUENCE = 44100;

std::atomic<unsigned> hz_actuel{0};
std::atomic<int> amplitude_actuelle{0};
double phase = 0;  // only the audio thread touches it

void remplir_son(void*, Uint8* flux, int octets) {
  onde_carree((int16_t*)flux, octets / 2, hz_actuel.load(), amplitude_actuelle.load(), FREQUENCE, phase);
}

}  // namespace

// The device opens at the first tone, so that a silent run never opens one;
// without a device the run goes on silent.
void Fenetre::son(unsigned hz) {
  hz_actuel = hz;
  amplitude_actuelle = amplitude;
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
