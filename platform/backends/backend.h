// The internal interface of the backends under the machine: a backend only
// presents frames, delivers keys, keeps real time and sounds the speaker.
// Drawing is done elsewhere, over the framebuffer. The headless backend, the
// window backend and any later one (a browser) each live in their own file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/agrandissement.h"

#include "platform/run/machine.h"  // Backend is declared there for the factories
#include "platform/keys/touches.h"

namespace plat {

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens the screen for a largeur x hauteur framebuffer; false when there is
  // no screen to be had (no display).
  virtual bool ouvrir(int largeur, int hauteur, const Options& o) = 0;
  virtual void fermer() = 0;                  // window gone, speaker silent
  // Blocks at most ms milliseconds (negative: until something happens; 0: a
  // poll) answering the window's events and delivering keys through
  // plat::touche_frappee. Returns false once the user asked to quit.
  virtual bool attendre(double ms) = 0;
  // Shows a frame of palette indices (each below couleurs), converted
  // through palette (0xRRGGBB). Only the rectangles in zones changed since
  // the previous frame.
  virtual void presenter(const uint8_t* pixels, int largeur, int hauteur,
                         const uint32_t* palette, int couleurs, const std::vector<Rect>& zones) = 0;
  virtual void son(unsigned hz) = 0;          // square wave; 0 silences it
  // Speech, for a backend with a voice: says texte (UTF-8) in place of what
  // is being said, never blocking; taire stops it at once; parle is true
  // while speech is under way.
  virtual void dire(const std::string&) {}
  virtual void taire() {}
  virtual bool parle() { return false; }
};

Backend* creer_backend_headless();  // backend_headless.cpp
// True once SIGINT or SIGTERM arrived in a headless run (backend_headless.cpp).
bool signal_de_fin();

// Called by the backends for every code a key gives (an extended key: 0, then
// its scan code), or for a key's code and character: speech stops at once
// and the code is queued.
void touche_frappee(int code);
void touche_frappee(Code c);
// Called by the backends for a tap or a click at (x, y) of the emulated
// screen, in its pixels: the program turns it into keys when it reads it.
void tap_frappe(int x, int y);

}  // namespace plat
