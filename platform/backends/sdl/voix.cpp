// espeak-ng's voice of the language of the texts (French, English), opened with dlopen so that a run without speech
// neither loads the library nor starts a thread; the text is synthesised on
// a thread of its own, chunk by chunk, into a buffer the audio callback
// drains, so nothing blocks the program and nothing runs while it is silent.
#include "platform/backends/sdl/voix.h"

#include "langue/langue.h"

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
  int frequence = 0;
  std::string erreur;  // why the engine could not be had
  std::string langue = "fr";  // the voice set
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

// The engine is loaded and initialised once and kept for the whole run:
// espeak-ng cannot be initialised again once terminated (its terminate
// waits forever on its stopped thread), and unloading it would leave its
// allocations behind as leaks that nothing can name.
Voix::Api* Voix::moteur() {
  static Api* api = [] {
    Api* a = new Api();
    a->bibliotheque = dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!a->bibliotheque) {
      a->erreur = traduire("bibliothèque libespeak-ng introuvable (paquet libespeak-ng1)");
      return a;
    }
    void* b = a->bibliotheque;
    if (!symbole(b, "espeak_Initialize", a->initialiser) ||
        !symbole(b, "espeak_SetSynthCallback", a->rappel) ||
        !symbole(b, "espeak_SetVoiceByName", a->voix) ||
        !symbole(b, "espeak_SetParameter", a->parametre) || !symbole(b, "espeak_Synth", a->synthese)) {
      a->erreur = traduire("bibliothèque libespeak-ng incomplète");
      return a;
    }
    a->frequence = a->initialiser(AUDIO_OUTPUT_SYNCHRONOUS, MORCEAU_MS, nullptr,
                                  espeakINITIALIZE_DONT_EXIT);
    if (a->frequence <= 0) {
      a->erreur = traduire("données d'espeak-ng introuvables (paquet espeak-ng-data)");
      return a;
    }
    if (a->voix("fr") != EE_OK) {
      a->erreur = traduire("voix française d'espeak-ng introuvable (paquet espeak-ng-data)");
      return a;
    }
    a->parametre(espeakRATE, 160, 0);  // a little slower than usual, for children
    a->rappel(&rappel_espeak);
    return a;
  }();
  return api;
}

std::unique_ptr<Voix> Voix::charger(std::string& erreur) {
  if (active) {
    erreur = traduire("la voix est déjà ouverte");
    return nullptr;
  }
  Api* api = moteur();
  if (!api->erreur.empty()) {
    erreur = api->erreur;
    return nullptr;
  }
  std::unique_ptr<Voix> v(new Voix());
  v->api_ = api;
  v->frequence_ = api->frequence;
  active = v.get();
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
  active = nullptr;
}

void Voix::dire(const std::string& texte) {
  {
    std::lock_guard<std::mutex> l(m_);
    demandes_.push_back(texte);
    langue_ = langue::courante();  // the texts' language, read on this thread
  }
  cv_.notify_all();
}

void Voix::taire() {
  std::lock_guard<std::mutex> l(m_);
  ++generation_;
  tampon_.clear();
  demandes_.clear();
}

bool Voix::en_cours() {
  std::lock_guard<std::mutex> l(m_);
  return occupe_ || !demandes_.empty() || tampon_.size() >= 2;
}

void Voix::attendre_synthese() {
  std::unique_lock<std::mutex> l(m_);
  cv_.wait(l, [&] { return demandes_.empty() && !occupe_; });
}

// The thread sleeps on the condition until a text comes.
void Voix::boucle() {
  std::unique_lock<std::mutex> l(m_);
  for (;;) {
    cv_.wait(l, [&] { return arret_ || !demandes_.empty(); });
    if (arret_) return;
    std::string texte = std::move(demandes_.front());
    demandes_.pop_front();
    occupe_ = true;
    unsigned generation = generation_;
    const std::string langue = langue_;
    l.unlock();
    synthese(texte, generation, langue);
    l.lock();
    occupe_ = false;
    cv_.notify_all();
  }
}

// The voice follows the language of the texts; a language espeak-ng lacks
// keeps the voice it has.
void Voix::synthese(const std::string& texte, unsigned generation, const std::string& langue) {
  if (langue != api_->langue && api_->voix(langue.c_str()) == EE_OK) api_->langue = langue;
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
  synthese(texte, 0, langue::courante());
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
    encore = occupe_ || !demandes_.empty() || tampon_.size() >= 2;
    if (!encore) tampon_.clear();
    if (parlait_ && !encore) prevenir = fini_;
    parlait_ = encore;
  }
  if (prevenir) prevenir();
  return encore;
}

}  // namespace plat
