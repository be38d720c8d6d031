// Pointer zones: what a tap or a click on the screen types. The procedure
// that draws a menu line, a key word or a cell declares the zone it covers
// with the key it stands for; clearing a viewport ends the zones it covers.
// A tap is turned into keys when the program reads it, against the zones of
// that moment, so that it lands on the screen the program then shows.
#pragma once

#include <vector>

// The program's calls, setzone and the others, are in platform/graphics.h.
#include "platform/graphics.h"

// ---- For the platform: the machine's key reading, the backends' cursor

namespace plat {

// The codes a tap at (x, y) of the screen types; empty when it types none.
// An ordinary zone first, then the nearest one whose reach holds the point
// (see zones_cible), then the wait's any key, then a page's mark.
std::vector<int> zones_tap(int x, int y);
// The least target a finger hits, in screen pixels, as the backend shows
// the screen (44 CSS pixels in the page): a tap off every zone goes to the
// nearest one whose reach, grown to that size around it, holds the point.
// 0 (the default): zones reach no further than declared.
void zones_cible(int largeur, int hauteur);
bool zones_touchable(int x, int y);  // a tap there would type something
void zones_effacer_ecran(int left, int top, int right, int bottom);  // screen coordinates
void zones_vider();                  // every zone and the any key gone

// What a backend needs to show the hand cursor without asking at every move:
// the rectangles of the ordinary zones (left, top, right, bottom, inclusive),
// and whether a tap anywhere types something. The serial number changes
// whenever either does.
struct CarteZones {
  std::vector<int> rectangles;  // four numbers a zone
  std::vector<int> textes;      // the zones that open the device's keyboard, the same way
  bool partout = false;
};
unsigned zones_serie();
CarteZones zones_carte();

}  // namespace plat
