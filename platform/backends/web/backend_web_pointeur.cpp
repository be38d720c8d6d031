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

// A finger's least target, 44 CSS pixels (WCAG's 44), in the screen's pixels
// as the page shows it now: across times 4096, plus down.
EM_JS(int, web_cible, (), {
  var b = Module.boulier, r = Module.canvas.getBoundingClientRect();
  if (!b.image || !r.width || !r.height) return 0;
  return Math.ceil(44 * b.image.width / r.width) * 4096 + Math.ceil(44 * b.image.height / r.height);
});

namespace plat {

bool Page::tap_en_file(int c) {
  if (c < TAP_EN_FILE || c >= VIDE_EN_FILE) return false;
  c -= TAP_EN_FILE;
  tap_frappe(c % LIGNE_TAP, c / LIGNE_TAP);
  return true;
}

void Page::publier_zones() {
  const int cible = web_cible();
  zones_cible(cible >> 12, cible & 4095);
  if (zones_serie() == serie_publiee) return;
  serie_publiee = zones_serie();
  const CarteZones c = zones_carte();
  web_zones(c.rectangles.data(), (int)c.rectangles.size(), c.textes.data(), (int)c.textes.size(),
            c.partout ? 1 : 0);
}

}  // namespace plat
