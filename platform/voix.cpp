// espeak-ng's French voice, opened with dlopen so that a run without speech
// neither loads the library nor starts a thread; the text is synthesised on
// a thread of its own, chunk by chunk, into a buffer the audio callback
// drains, so nothing blocks the program and nothing runs while it is silent.
#include "platform/voix.h"

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>

namespace plat {

struct Voix::Api {
  void* bibliotheque = nullptr;
  int (*initialiser)(espeak_AUDIO_OUTPUT, int, const char*, int) = nullptr;
  void (*rappel)(t_espeak_callback*) = nullptr;
  espeak_ERROR (*voix)(const char*) = nullptr;
  espeak_ERROR (*parametre)(espeak_PARAMETER, int, int) = nullptr;
  espeak_ERROR (*synthese)(const void*, size_t, unsigned, espeak_POSITION_TYPE, unsigned, unsigned,
                           unsigned*, void*) = nullptr;
  espeak_ERROR (*terminer)() = nullptr;
  ~Api() {
    if (terminer) terminer();
    if (bibliotheque) dlclose(bibliotheque);
  }
};

namespace {

// espeak-ng has one engine a process; its callback finds the voice here.
Voix* active = nullptr;

// Synthesised chunks of this many ms: the first one is ready soon after the
// text is handed over.
const int MORCEAU_MS = 40;
// The voice sits under the tones: half its own level.
const double GAIN = 0.5;

int rappel_espeak(short* echantillons, int n, espeak_EVENT* e) {
  unsigned generation = e ? (unsigned)(uintptr_t)e->user_data : 0;
  return active && active->recevoir(echantillons, n, generation) ? 0 : 1;
}

template <typename F>
bool symbole(void* b, const char* nom, F& f) {
  f = reinterpret_cast<F>(dlsym(b, nom));
  return f != nullptr;
}

}  // namespace

std::unique_ptr<Voix> Voix::charger(std::string& erreur) {
  if (active) {
    erreur = "la voix est déjà ouverte";
    return nullptr;
  }
  auto api = std::make_unique<Api>();
  api->bibliotheque = dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!api->bibliotheque) {
    erreur = "bibliothèque libespeak-ng introuvable (paquet libespeak-ng1)";
    return nullptr;
  }
  void* b = api->bibliotheque;
  if (!symbole(b, "espeak_Initialize", api->initialiser) ||
      !symbole(b, "espeak_SetSynthCallback", api->rappel) ||
      !symbole(b, "espeak_SetVoiceByName", api->voix) ||
      !symbole(b, "espeak_SetParameter", api->parametre) ||
      !symbole(b, "espeak_Synth", api->synthese) || !symbole(b, "espeak_Terminate", api->terminer)) {
    api->terminer = nullptr;
    erreur = "bibliothèque libespeak-ng incomplète";
    return nullptr;
  }
  int frequence = api->initialiser(AUDIO_OUTPUT_SYNCHRONOUS, MORCEAU_MS, nullptr,
                                   espeakINITIALIZE_DONT_EXIT);
  if (frequence <= 0) {
    api->terminer = nullptr;
    erreur = "données d'espeak-ng introuvables (paquet espeak-ng-data)";
    return nullptr;
  }
  if (api->voix("fr") != EE_OK) {
    erreur = "voix française d'espeak-ng introuvable (paquet espeak-ng-data)";
    return nullptr;
  }
  api->parametre(espeakRATE, 160, 0);  // a little slower than usual, for children
  std::unique_ptr<Voix> v(new Voix());
  v->api_ = std::move(api);
  v->frequence_ = frequence;
  active = v.get();
  v->api_->rappel(&rappel_espeak);
  v->fil_ = std::thread(&Voix::boucle, v.get());
  return v;
}

Voix::~Voix() {
  {
    std::lock_guard<std::mutex> l(m_);
    arret_ = true;
    ++generation_;
  }
  cv_.notify_all();
  if (fil_.joinable()) fil_.join();
  api_.reset();
  active = nullptr;
}

void Voix::dire(const std::string& texte) {
  {
    std::lock_guard<std::mutex> l(m_);
    ++generation_;
    tampon_.clear();
    demande_ = texte;
    demande_presente_ = true;
  }
  cv_.notify_all();
}

void Voix::taire() {
  std::lock_guard<std::mutex> l(m_);
  ++generation_;
  tampon_.clear();
  demande_.clear();
  demande_presente_ = false;
}

void Voix::attendre_synthese() {
  std::unique_lock<std::mutex> l(m_);
  cv_.wait(l, [&] { return !demande_presente_ && !occupe_; });
}

// The thread sleeps on the condition until a text comes.
void Voix::boucle() {
  std::unique_lock<std::mutex> l(m_);
  for (;;) {
    cv_.wait(l, [&] { return arret_ || demande_presente_; });
    if (arret_) return;
    std::string texte = std::move(demande_);
    demande_presente_ = false;
    occupe_ = true;
    unsigned generation = generation_;
    l.unlock();
    synthese(texte, generation);
    l.lock();
    occupe_ = false;
    cv_.notify_all();
  }
}

void Voix::synthese(const std::string& texte, unsigned generation) {
  api_->synthese(texte.c_str(), texte.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 reinterpret_cast<void*>((uintptr_t)generation));
}

// Each chunk goes to the buffer, or to synthetiser's vector; a chunk of a
// text that has since been replaced or silenced stops the synthesis.
bool Voix::recevoir(const short* echantillons, int n, unsigned generation) {
  std::lock_guard<std::mutex> l(m_);
  std::vector<int16_t>* cible = capture_;
  if (!cible && (generation != generation_ || arret_)) return false;
  if (echantillons && n > 0) {
    if (cible) cible->insert(cible->end(), echantillons, echantillons + n);
    else tampon_.insert(tampon_.end(), echantillons, echantillons + n);
  }
  return true;
}

std::vector<int16_t> Voix::synthetiser(const std::string& texte) {
  std::vector<int16_t> r;
  {
    std::lock_guard<std::mutex> l(m_);
    capture_ = &r;
  }
  synthese(texte, 0);
  std::lock_guard<std::mutex> l(m_);
  capture_ = nullptr;
  return r;
}

// The voice's samples stretched to the device's rate by linear steps.
bool Voix::melanger(int16_t* sortie, int n, int frequence) {
  std::function<void()> prevenir;
  bool encore;
  {
    std::lock_guard<std::mutex> l(m_);
    const double pas = (double)frequence_ / frequence;
    for (int i = 0; i < n && tampon_.size() >= 2; ++i) {
      double a = tampon_[0], b = tampon_[1];
      double s = a + (b - a) * position_;
      long somme = std::lround(sortie[i] + GAIN * s);
      sortie[i] = (int16_t)std::clamp(somme, -32768L, 32767L);
      position_ += pas;
      size_t passes = (size_t)position_;
      position_ -= (double)passes;
      tampon_.erase(tampon_.begin(), tampon_.begin() + (long)std::min(passes, tampon_.size()));
    }
    encore = occupe_ || demande_presente_ || tampon_.size() >= 2;
    if (!encore) tampon_.clear();
    if (parlait_ && !encore) prevenir = fini_;
    parlait_ = encore;
  }
  if (prevenir) prevenir();
  return encore;
}

}  // namespace plat
