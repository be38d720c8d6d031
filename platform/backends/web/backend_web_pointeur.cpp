// The page's pointer: taps on the canvas come through the key queue as
// points of the emulated screen (the page's script puts them there), and
// the zones the program declared are handed to the page at each wait, for
// the hand cursor over what a tap would type.
#include <emscripten.h>

#include "platform/backends/web/backend_web.h"
#include "platform/core/zones.h"

// Written without relying on line ends: the preprocessor joins each body of
// JavaScript into one line.

EM_JS(void, web_zones, (const int* rectangles, int n, const int* textes, int nt, int partout), {
  var b = Module.boulier;
  b.zones = { rectangles: Array.from(HEAP32.subarray(rectangles >> 2, (rectangles >> 2) + n)),
              textes: Array.from(HEAP32.subarray(textes >> 2, (textes >> 2) + nt)),
              partout: !!partout };
  if (window.boulierCurseur) window.boulierCurseur();
});

namespace plat {

bool Page::tap_en_file(int c) {
  if (c < TAP_EN_FILE || c >= VIDE_EN_FILE) return false;
  c -= TAP_EN_FILE;
  tap_frappe(c % LIGNE_TAP, c / LIGNE_TAP);
  return true;
}

void Page::publier_zones() {
  if (zones_serie() == serie_publiee) return;
  serie_publiee = zones_serie();
  const CarteZones c = zones_carte();
  web_zones(c.rectangles.data(), (int)c.rectangles.size(), c.textes.data(), (int)c.textes.size(),
            c.partout ? 1 : 0);
}

}  // namespace plat
