// The soft keys of the window (--soft-keys): the keys the tutor uses, laid
// out as a strip of buttons in the band beside or under the screen, drawn
// with the program's own small font, and what a tap on each types.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/agrandissement.h"
#include "platform/keys/touches_ecran.h"

namespace plat {

inline bool contient(const Rect& r, int x, int y) {
  return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// Where the screen and the strip go in a window of largeur x hauteur: the
// strip beside a wide window, under a tall one, the screen the largest 4:3
// rectangle of what is left (of the whole window without a strip).
struct Disposition {
  Rect ecran;
  Rect bande;  // w == 0: no strip
};
Disposition disposer(int largeur, int hauteur, bool avec_bande);

// The keys placed in the strip, in rows of equal buttons.
class BandeTouches {
 public:
  void placer(const Rect& bande);
  int touche_sous(int x, int y) const;  // index into touches_ecran(), or -1
  // Draws the strip into a 32-bit 0xAARRGGBB buffer of the window's size
  // (pitch in pixels); enfoncee is the key held down, or -1.
  void dessiner(uint32_t* pixels, int pitch, int largeur, int hauteur, int enfoncee) const;

 private:
  std::vector<Rect> places_;
  Rect bande_;
  int tailles_[2] = {1, 1};  // of the labels' font: single characters, words
};

}  // namespace plat
