// Pointer zones: what a tap or a click on the screen types. The procedure
// that draws a menu line, a key word or a cell declares the zone it covers
// with the key it stands for; clearing a viewport ends the zones it covers.
// A tap is turned into keys when the program reads it, against the zones of
// that moment, so that it lands on the screen the program then shows.
#pragma once

#include <vector>

// ---- For the program (classic style, like the graphics calls)

// A tap in the rectangle types codes[0] .. codes[n-1], as getch returns them
// (an extended key: 0, then its scan code). Placed from the viewport's
// origin like an image, clipped only to the screen. Where zones overlap, the
// latest declared wins.
void setzone(int left, int top, int right, int bottom, const int* codes, int n);
// The mark of a page that takes any key (its arrow, its "une touche"): a tap
// in it, or anywhere outside every other zone, types code while it stays.
void setpagezone(int left, int top, int right, int bottom, int code);
// Ends the zones that meet the rectangle (viewport-relative).
void clearzones(int left, int top, int right, int bottom);
// For a wait that takes any key whatever the screen shows: until the next
// key is read, a tap outside every zone types code (-1: none).
void setanykey(int code);

// ---- For the platform: the machine's key reading, the backends' cursor

namespace plat {

// The codes a tap at (x, y) of the screen types; empty when it types none.
// An ordinary zone first, then the wait's any key, then a page's mark.
std::vector<int> zones_tap(int x, int y);
bool zones_touchable(int x, int y);  // a tap there would type something
void zones_effacer_ecran(int left, int top, int right, int bottom);  // screen coordinates
void zones_vider();                  // every zone and the any key gone

// What a backend needs to show the hand cursor without asking at every move:
// the rectangles of the ordinary zones (left, top, right, bottom, inclusive),
// and whether a tap anywhere types something. The serial number changes
// whenever either does.
struct CarteZones {
  std::vector<int> rectangles;  // four numbers a zone
  bool partout = false;
};
unsigned zones_serie();
CarteZones zones_carte();

}  // namespace plat
