// The soak driver: the whole program, from start-up to the farewell screen,
// under a long seeded random stream of keys, checked all the way. Used by
// the robustness tests and by the long command tools/outil_soak.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "platform/run/machine.h"

// One run. Everything in it follows from the seed: the keys, the adapter and
// the menu entry opened first; the program's own generator gets the seed too,
// so the same run can be replayed with
//   boulier --headless --speed=0 --seed=G --adapter=A --keys=FILE
// where FILE holds script_essai().
struct Essai {
  uint32_t graine = 1;
  int touches = 2000;  // random keys before the way out
  Adaptateur adaptateur = Adaptateur::vga;
  int entree = 0;      // 1..5: the main-menu entry opened first; 0: none chosen
  std::string image_du_defaut;  // a PNG of the screen at the first fault, if named
};
Essai essai_de_graine(uint32_t graine, int touches);

// What a run showed. sain is false at the first fault, named in defaut.
struct Bilan {
  bool sain = true;
  std::string defaut;
  long touches_lues = 0;  // keys the program read (an extended key once)
  long taps_lus = 0;      // taps that typed keys
  long touchers = 0;      // bead touches, each checked against the screen
  long textes = 0;        // texts checked against their viewport
  bool adieu = false;     // the farewell screen's texts were drawn
};

// The key script of a run: the random stream, then keys that lead out from
// any screen to the main menu and through the farewell screen.
std::string script_essai(const Essai& e);

// Runs the program on the script, in this process, and checks after every
// bead touch that T is within its ranges and every cell on the screen shows
// what T says, that every text lies inside its viewport, that no internal
// error was reported, that no loop runs without reading keys, and that the
// run ended through the farewell screen.
Bilan lancer_essai(const Essai& e);
// The same on a script of one's own (the --keys syntax) instead.
Bilan lancer_essai_script(const Essai& e, const std::string& script);

// "graine 12 (ega, entrée 3, 2000 touches)", for fault reports.
std::string decrire(const Essai& e);
