// The template of a backend: copy this folder to platform/backends/NAME/,
// rename the class and the factory, and fill in each call. A backend only
// shows frames, delivers keys and taps, keeps real time and sounds the
// speaker (and may speak); everything else, drawing included, is done once
// above it. The headless backend (backends/headless/) is the smallest real
// one, the window (backends/sdl/) and the page (backends/web/) the full ones.
//
// What a new backend must also have, outside this file:
// - its factory declared beside the others in platform/run/machine.h, and a
//   main that hands it to machine_executer (as shell/main.cpp does);
// - its folder listed by one glob in sources.cmake, and linked by the build
//   that uses it (CMakeLists.txt or web/CMakeLists.txt);
// - its library's headers included in its folder alone (the include check,
//   tests/layers/verifier_inclusions.sh, names the rooms allowed each library).
//
// This file is compiled with the tests, so that it keeps the shape of the
// interface (backends/backend.h); no binary makes one.
#include "platform/backends/backend.h"

namespace plat {
namespace {

class Modele : public Backend {
 public:
  // Called by initgraph (through the machine) with the adapter's size, and
  // the run's options (--fullscreen, --scale, --volume, --soft-keys...).
  // Returns false when no screen can be had: initgraph then fails with
  // grNotDetected and the program says so.
  bool ouvrir(int largeur, int hauteur, const Options& o) override {
    (void)largeur, (void)hauteur, (void)o;
    return true;
  }

  // Called once at the end of the run: the screen goes, the speaker stops.
  void fermer() override {}

  // Called by every wait (run/attente.cpp), the only place time passes in a
  // window: block at most ms milliseconds (negative: until an event; 0: only
  // a look), answering the system's events meanwhile. Each key gives its
  // codes through touche_frappee (an extended key: 0, then its scan code,
  // from keys/codes_touches.h), each tap or click its point of the emulated
  // screen through tap_frappe; return as soon as one is given. Returns false
  // once the user asked to quit (close button, SIGINT, SIGTERM).
  bool attendre(double ms) override {
    (void)ms;
    return true;
  }

  // Called at most 60 times a second when the screen changed: show the
  // frame of palette indices, each index a colour of palette (0xRRGGBB).
  // Only the rectangles of zones changed since the last call; scale with
  // core/agrandissement.h to keep the 4:3 picture sharp.
  void presenter(const uint8_t* pixels, int largeur, int hauteur, const uint32_t* palette,
                 int couleurs, const std::vector<Rect>& zones) override {
    (void)pixels, (void)largeur, (void)hauteur, (void)palette, (void)couleurs, (void)zones;
  }

  // A square wave of hz hertz until the next call; 0 silences it. Never
  // blocks: the program times its notes with delay(). core/onde_carree.h
  // writes the samples at the loudness of --volume.
  void son(unsigned hz) override { (void)hz; }

  // Optional, for a backend with a voice (--voice): dire says a text in
  // place of what is being said, taire stops at once, parle tells whether
  // speech is under way. Left out, the backend is mute.
  void dire(const std::string& texte) override { (void)texte; }
  void taire() override {}
  bool parle() override { return false; }
};

}  // namespace

// The factory that a main hands to the machine.
Backend* creer_backend_modele() { return new Modele(); }

}  // namespace plat
