// The window backend's speaker and voice: a square wave on SDL's audio
// device, with espeak-ng's speech mixed under it when --voice asks for it.
#include <atomic>
#include <cstdio>

#include "platform/backend_sdl.h"
#include "platform/onde_carree.h"

namespace plat {
namespace {

const int FREQUENCE = 44100;

std::atomic<unsigned> hz_actuel{0};
std::atomic<int> amplitude_actuelle{0};
std::atomic<Voix*> voix_active{nullptr};
double phase = 0;  // only the audio thread touches it

void remplir_son(void*, Uint8* flux, int octets) {
  int16_t* e = (int16_t*)flux;
  onde_carree(e, octets / 2, hz_actuel.load(), amplitude_actuelle.load(), FREQUENCE, phase);
  if (Voix* v = voix_active.load()) v->melanger(e, octets / 2, FREQUENCE);
}

}  // namespace

// The device opens at the first tone or word, so that a silent run never
// opens one; without a device the run goes on silent.
bool Fenetre::ouvrir_audio() {
  if (!audio_essaye) {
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
  return audio != 0;
}

void Fenetre::son(unsigned hz) {
  hz_actuel = hz;
  amplitude_actuelle = amplitude;
  if (hz) ouvrir_audio();
  // The device rests once neither the speaker nor the voice has anything.
  if (audio) SDL_PauseAudioDevice(audio, hz || parle() ? 0 : 1);
}

// Loaded at the first word: a run without --voice never opens the library.
void Fenetre::charger_voix() {
  voix_essayee = true;
  std::string erreur;
  voix = Voix::charger(erreur);
  if (!voix) {
    std::fprintf(stderr, "boulier: pas de voix : %s\n", erreur.c_str());
    return;
  }
  evenement_voix = SDL_RegisterEvents(1);
  Uint32 type = evenement_voix;
  voix->quand_fini([type] {  // on the audio thread: wakes the main one
    SDL_Event e = {};
    e.type = type;
    SDL_PushEvent(&e);
  });
  voix_active = voix.get();
}

void Fenetre::dire(const std::string& texte) {
  if (!voix_essayee) charger_voix();
  if (!voix || !ouvrir_audio()) return;
  voix->dire(texte);
  SDL_PauseAudioDevice(audio, 0);
}

void Fenetre::taire() {
  if (voix) voix->taire();
}

bool Fenetre::parle() { return voix && voix->en_cours(); }

void Fenetre::voix_finie() {
  if (audio && !hz_actuel && !parle()) SDL_PauseAudioDevice(audio, 1);
}

// The device is closed before the voice goes: the callback no longer runs.
void Fenetre::fermer_voix() {
  voix_active = nullptr;
  voix.reset();
  voix_essayee = false;
  evenement_voix = 0;
}

}  // namespace plat
