// The browser backend, for the WebAssembly build of the page: the framebuffer
// painted into the page's canvas (keys and waits in backend_web_clavier.cpp,
// the speaker in backend_web_son.cpp).
#include <emscripten.h>

#include "platform/backend_web.h"

// Written without relying on line ends: the preprocessor joins each body of
// JavaScript into one line.

EM_JS(void, web_ouvrir, (int largeur, int hauteur), {
  var c = Module.canvas;
  c.width = largeur;
  c.height = hauteur;
  Module.boulier.contexte = c.getContext("2d", { alpha: false });
});

EM_JS(void, web_peindre, (const uint8_t* rgba, int largeur, int hauteur), {
  var b = Module.boulier;
  var donnees = new Uint8ClampedArray(HEAPU8.buffer, rgba, largeur * hauteur * 4);
  b.contexte.putImageData(new ImageData(donnees, largeur, hauteur), 0, 0);
  if (b.images.length < 4) b.images.push(performance.now());
});

EM_JS(void, web_fin, (), {
  Module.boulier.son(0);
  if (Module.finDuProgramme) Module.finDuProgramme();
});

namespace plat {

Page::Page() {
  installer_clavier();
  installer_son();
}

Page::~Page() { web_fin(); }

bool Page::ouvrir(int largeur, int hauteur, const Options&) {
  w = largeur;
  h = hauteur;
  rgba.assign((size_t)w * h, 0xFF000000u);
  web_ouvrir(w, h);
  web_peindre((const uint8_t*)rgba.data(), w, h);  // black at once, before the first drawing
  return true;
}

void Page::presenter(const uint8_t* pixels, int largeur, int hauteur, const uint32_t* palette,
                     int couleurs, const std::vector<Rect>&) {
  if (largeur != w || hauteur != h) return;
  uint32_t abgr[256] = {};  // canvas bytes are R, G, B, A: little-endian ABGR words
  for (int i = 0; i < couleurs && i < 256; ++i) {
    uint32_t p = palette[i];
    abgr[i] = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = abgr[pixels[i]];
  web_peindre((const uint8_t*)rgba.data(), w, h);
}

Backend* creer_backend_page() { return new Page(); }

}  // namespace plat
