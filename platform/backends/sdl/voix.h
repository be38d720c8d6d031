// The synthetic voice of the window: espeak-ng's French voice, loaded at run
// time only when speech is asked for, synthesising on its own thread into a
// buffer that the audio callback mixes under the speaker's tones.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plat {

class Voix {
 public:
  // Loads libespeak-ng and its French voice and starts the synthesis thread;
  // nullptr, with a French message in erreur, when either is missing.
  static std::unique_ptr<Voix> charger(std::string& erreur);
  ~Voix();

  // Says texte (UTF-8) once what is being said has been said whole: a
  // title is heard to its end before the page after it; only taire cuts.
  void dire(const std::string& texte);
  // Stops at once: what is being synthesised or played is dropped.
  void taire();
  // Called from the audio thread: adds the speech due into n samples at
  // frequence Hz, clipping the sum. Returns true while speech is still
  // under way (synthesising or waiting to be played).
  bool melanger(int16_t* echantillons, int n, int frequence);
  // Called from the audio thread once the last sample of a text has been
  // played, so that the owner may stop the audio device.
  void quand_fini(std::function<void()> f) { fini_ = std::move(f); }

  // True while a text is being synthesised or played.
  bool en_cours();
  // Blocks until the thread has synthesised everything asked so far.
  void attendre_synthese();
  // The whole of texte synthesised into memory, at frequence_source() Hz,
  // without the thread (the thread must be idle).
  std::vector<int16_t> synthetiser(const std::string& texte);
  int frequence_source() const { return frequence_; }

 private:
  Voix() = default;
  void boucle();
  void synthese(const std::string& texte, unsigned generation, const std::string& langue);

 public:
  // For the library's callback: a synthesised chunk of the text of that
  // generation. Returns false when synthesis is to stop.
  bool recevoir(const short* echantillons, int n, unsigned generation);

 private:

  struct Api;  // the library's entry points
  static Api* moteur();
  Api* api_ = nullptr;
  int frequence_ = 22050;

  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::string> demandes_;  // the texts to say next, in turn
  std::string langue_ = "fr";           // the language of the texts handed over
  bool occupe_ = false;            // the thread is synthesising
  bool arret_ = false;
  unsigned generation_ = 0;        // bumped by every dire and taire
  std::deque<int16_t> tampon_;     // synthesised, not yet played
  std::vector<int16_t>* capture_ = nullptr;  // synthetiser's target
  double position_ = 0;            // of the next output sample between source samples
  bool parlait_ = false;           // audio thread only
  std::function<void()> fini_;
  std::thread fil_;
};

}  // namespace plat
