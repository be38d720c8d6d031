// The window backend's speaker and voice: a square wave on SDL's audio
// device, with espeak-ng's speech mixed under it when --voice asks for it.
#include <atomic>
#include <cstdint>
#include <cstdio>

#include "platform/backends/sdl/backend_sdl.h"
#include "langue/langue.h"
#include "platform/core/onde_carree.h"

namespace plat {
namespace {

const int FREQUENCE = 44100;
// The device closes after this much silence, whatever the options: SDL's
// thread would go on feeding a paused device silence, waking some 90 times
// a second. The next tone or word opens it again, its first sample the
// tone's first.
const Uint32 REPOS_MS = 1000;

std::atomic<unsigned> hz_actuel{0};
std::atomic<int> amplitude_actuelle{0};
std::atomic<Voix*> voix_active{nullptr};
double phase = 0;  // the audio thread's, and the opening's while no device runs

// What wakes the main thread about the sound: speech ended (from the audio
// thread), the device has rested (from SDL's timer thread).
enum { PAROLE_FINIE, REPOS_ECOULE };

void pousser(Uint32 type, int code) {
  SDL_Event e = {};
  e.type = type;
  e.user.code = code;
  SDL_PushEvent(&e);
}

Uint32 repos_ecoule(Uint32, void* type) {
  pousser((Uint32)(uintptr_t)type, REPOS_ECOULE);
  return 0;  // once
}

void remplir_son(void*, Uint8* flux, int octets) {
  int16_t* e = (int16_t*)flux;
  onde_carree(e, octets / 2, hz_actuel.load(), amplitude_actuelle.load(), FREQUENCE, phase);
  if (Voix* v = voix_active.load()) v->melanger(e, octets / 2, FREQUENCE);
}

}  // namespace

// The device opens at the first tone or word, so that a silent run never
// opens one; without a device the run goes on silent.
bool Fenetre::ouvrir_audio() {
  if (audio) return true;
  if (!audio_essaye) {
    audio_essaye = true;
    audio_possible = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  if (!audio_possible) return false;
  if (!evenement_audio) evenement_audio = SDL_RegisterEvents(1);
  phase = 0;  // the device's first sample is a tone's first: a whole half-period high
  SDL_AudioSpec voulu = {}, obtenu = {};
  voulu.freq = FREQUENCE;
  voulu.format = AUDIO_S16SYS;
  voulu.channels = 1;
  voulu.samples = 512;
  voulu.callback = remplir_son;
  audio = SDL_OpenAudioDevice(nullptr, 0, &voulu, &obtenu, 0);
  audio_possible = audio != 0;  // a device refused once is not asked for again
  return audio_possible;
}

void Fenetre::son(unsigned hz) {
  hz_actuel = hz;
  amplitude_actuelle = amplitude;
  if (hz && ouvrir_audio()) SDL_PauseAudioDevice(audio, 0);
  if (!hz) reposer_audio();
}

// The device rests once neither the speaker nor the voice has anything.
void Fenetre::reposer_audio() {
  if (!audio || hz_actuel || parle()) return;
  SDL_PauseAudioDevice(audio, 1);
  repos_depuis = SDL_GetTicks();
  if (!minuterie) minuterie = SDL_AddTimer(REPOS_MS, repos_ecoule, (void*)(uintptr_t)evenement_audio);
}

// The device closes once it has rested REPOS_MS since its last pause; a
// tone or a word meanwhile puts the closing off until its own end.
void Fenetre::evenement_de_son(int code) {
  if (code != REPOS_ECOULE) {  // speech ended
    reposer_audio();
    return;
  }
  minuterie = 0;  // it has fired
  if (!audio || hz_actuel || parle()) return;
  const Uint32 repos = SDL_GetTicks() - repos_depuis;
  if (repos < REPOS_MS) {
    minuterie = SDL_AddTimer(REPOS_MS - repos, repos_ecoule, (void*)(uintptr_t)evenement_audio);
    return;
  }
  SDL_CloseAudioDevice(audio);
  audio = 0;
}

// Loaded at the first word: a run without --voice never opens the library.
void Fenetre::charger_voix() {
  voix_essayee = true;
  std::string erreur;
  voix = Voix::charger(erreur);
  if (!voix) {
    std::fprintf(stderr, traduire("boulier: pas de voix : %s\n"), erreur.c_str());
    return;
  }
  if (!evenement_audio) evenement_audio = SDL_RegisterEvents(1);
  Uint32 type = evenement_audio;
  voix->quand_fini([type] { pousser(type, PAROLE_FINIE); });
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

// The device is closed before the voice goes: the callback no longer runs.
void Fenetre::fermer_voix() {
  if (minuterie) SDL_RemoveTimer(minuterie);
  minuterie = 0;
  voix_active = nullptr;
  voix.reset();
  voix_essayee = false;
}

}  // namespace plat
