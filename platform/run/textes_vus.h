// What the screen shows, told to one observer: each text the drawing core
// draws, each viewport it clears, each mode opened, each key wait and each
// key. The speech listens here (it registers itself from the program's top),
// so the platform knows nothing of what is said; it only traces `say` and
// `hush` and hands the words to the backend's voice.
#pragma once

#include <string>
#include <string_view>

#include "platform/run/options.h"

namespace plat {

// A text as it was drawn: screen position and extent of its box, font,
// size, colour, the clipping viewport on the screen, and its UTF-8 string
// (the drawing's own: an observer that keeps it copies it).
struct TexteVu {
  int x = 0, y = 0, w = 0, h = 0;
  int font = 0, size = 0, color = 0;
  int vp[4] = {0, 0, 0, 0};
  std::string_view s;
};

class ObservateurTextes {
 public:
  virtual ~ObservateurTextes() = default;
  virtual void demarrer(const Options&) {}         // a run starts with these options
  virtual void mode(int /*largeur*/, int /*hauteur*/) {}  // a mode opened: an empty screen
  virtual void texte(const TexteVu&) {}            // a text drawn
  virtual void effacer(int /*gauche*/, int /*haut*/, int /*droite*/, int /*bas*/) {}  // screen coordinates
  virtual void attente() {}                        // the program waits for a key
  virtual void touche() {}                         // a key or a tap came
  virtual void tige(int /*rang*/, int /*valeur*/) {}  // a bead touched by the learner
  virtual void signe(int /*rang*/) {}              // the caret drawn under a rod
  virtual void ligne(const std::string&) {}        // a line to say at once, no key awaited
  virtual void fin() {}                            // the program ended of itself
};

// The one observer (nullptr: none); the previous one is replaced.
void observer_textes(ObservateurTextes* o);
// The observer, or one that does nothing.
ObservateurTextes& textes_vus();

// For the observer: words said (traced as `say`, handed to the backend's
// voice), speech cut (traced as `hush`), and the last words let to finish
// in a window, events answered meanwhile.
void dire(const std::string& s);
void taire();
void laisser_finir();
// The same within max_ms, for words said where no key is awaited.
void laisser_parler(double max_ms);

}  // namespace plat
