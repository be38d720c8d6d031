// The browser backend, for the WebAssembly build of the page: the framebuffer
// painted into the page's canvas (keys and waits in backend_web_clavier.cpp,
// the speaker in backend_web_son.cpp).
#include <emscripten.h>

#include "platform/backends/web/backend_web.h"

// Written without relying on line ends: the preprocessor joins each body of
// JavaScript into one line.

// The frame lives in b.image, a canvas at the mode's own size. The page's
// canvas holds it enlarged by whole numbers to at least the size it is shown
// at, nearest pixel; the browser's smooth scaling then reduces it to that
// size ("sharp bilinear": even strokes at any size, a whole multiple crisp).
// Each present paints only its changed rectangles into the frame's canvas
// and enlarges them from there into the page's (b.agrandir); the whole frame
// is enlarged again only when the shown size changes.
EM_JS(void, web_ouvrir, (int largeur, int hauteur), {
  var b = Module.boulier;
  var c = Module.canvas;
  b.image = document.createElement("canvas");
  b.image.width = largeur;
  b.image.height = hauteur;
  b.source = b.image.getContext("2d", { alpha: false });
  b.kx = 0;
  b.ky = 0;
  b.vierge = true;
  b.agrandir = function(x, y, w, h) {
    var e = b.contexte;
    e.imageSmoothingEnabled = false;
    e.drawImage(b.image, x, y, w, h, x * b.kx, y * b.ky, w * b.kx, h * b.ky);
  };
  /* noir: the frame is still black, as a canvas just sized is: nothing to enlarge */
  b.ajuster = function(noir) {
    var r = c.getBoundingClientRect();
    var dpr = window.devicePixelRatio || 1;
    var kx = Math.max(1, Math.ceil(r.width * dpr / b.image.width - 1e-6));
    var ky = Math.max(1, Math.ceil(r.height * dpr / b.image.height - 1e-6));
    if (kx == b.kx && ky == b.ky) return;
    b.kx = kx;
    b.ky = ky;
    c.width = kx * b.image.width;
    c.height = ky * b.image.height;
    b.contexte = c.getContext("2d", { alpha: false });
    if (!noir) b.agrandir(0, 0, b.image.width, b.image.height);
  };
  b.ajuster(true);
  if (!b.observateur && window.ResizeObserver) {
    b.observateur = new ResizeObserver(function() { b.ajuster(); });
    b.observateur.observe(c);
    window.addEventListener("resize", function() { b.ajuster(); });  /* zoom: a new pixel ratio */
  }
});

// One changed rectangle (x, y, w, h) of the frame into the frame's canvas
// (rgba holds the whole frame), then enlarged into the page's canvas: the
// browser copies and scales at memory speed, where the program's own
// enlargement, a whole frame of four times its pixels put through the page,
// held the first frame back by some 15 ms.
EM_JS(void, web_peindre, (const uint8_t* rgba, int largeur, int hauteur, int x, int y, int w, int h), {
  var b = Module.boulier;
  var donnees = new Uint8ClampedArray(HEAPU8.buffer, rgba, largeur * hauteur * 4);
  b.source.putImageData(new ImageData(donnees, largeur, hauteur), 0, 0, x, y, w, h);
  b.agrandir(x, y, w, h);
  b.vierge = false;
});

// A whole new frame is about to replace the picture: the picture is kept,
// so that the farewell, which the program clears as it ends, can stay in
// sight until the tutor starts again.
EM_JS(void, web_garder_image, (), {
  var b = Module.boulier;
  if (b.vierge) {  /* nothing drawn since the frame opened: a black picture, nothing to keep */
    b.gardee = null;
    return;
  }
  if (!b.gardee) b.gardee = document.createElement("canvas");
  b.gardee.width = b.image.width;
  b.gardee.height = b.image.height;
  b.gardee.getContext("2d").drawImage(b.image, 0, 0);
});

// The times of the first frames; the page is told of the first lit one
// (Module.premiereImage), after the black one of the opening.
EM_JS(void, web_image_peinte, (), {
  var b = Module.boulier;
  if (b.images.length < 4) b.images.push(performance.now());
  if (b.images.length == 2 && Module.premiereImage) Module.premiereImage();
});

EM_JS(void, web_fin, (), {
  Module.boulier.son(0);
  if (Module.finDuProgramme) Module.finDuProgramme();
});

// After the farewell the page offers to start again (Module.offrirRecommencer,
// given by the page, calls back once the learner asks); 0 when it does not.
EM_ASYNC_JS(int, web_recommencer, (), {
  if (!Module.offrirRecommencer) return 0;
  var b = Module.boulier, l = b.image.width, h = b.image.height;
  var d = b.source.getImageData(0, 0, l, h).data, noire = true;
  for (var i = 0; noire && i < d.length; i += 4) noire = !(d[i] | d[i + 1] | d[i + 2]);
  if (noire && b.gardee) {  /* the run ended on a cleared screen: the farewell again */
    b.source.drawImage(b.gardee, 0, 0);
    b.agrandir(0, 0, l, h);
  }
  await new Promise(function(suite) { Module.offrirRecommencer(suite); });
  Module.boulier.file.length = 0;  /* the key that asked is not the new run's */
  return 1;
});

namespace plat {

Page::Page() {
  installer_clavier();
  installer_son();
  installer_voix();
}

Page::~Page() { web_fin(); }

bool Page::ouvrir(int largeur, int hauteur, const Options& o) {
  volume_son(o.volume);
  w = largeur;
  h = hauteur;
  // Left unfilled: each present writes the pixels of its rectangles before
  // it paints them, and nothing else is read.
  rgba.reset(new uint32_t[(size_t)w * h]);
  web_ouvrir(w, h);  // both canvases black at once, before the first drawing
  web_image_peinte();
  return true;
}

// Only the changed rectangles are converted and painted.
void Page::presenter(const uint8_t* pixels, int largeur, int hauteur, const uint32_t* palette,
                     int couleurs, const std::vector<Rect>& zones) {
  if (largeur != w || hauteur != h) return;
  uint32_t abgr[256] = {};  // canvas bytes are R, G, B, A: little-endian ABGR words
  for (int i = 0; i < couleurs && i < 256; ++i) {
    uint32_t p = palette[i];
    abgr[i] = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }
  for (const Rect& z : zones) {
    if (z.x == 0 && z.y == 0 && z.w == w && z.h == h) web_garder_image();
    for (int y = z.y; y < z.y + z.h; ++y) {
      const uint8_t* p = pixels + (size_t)y * w + z.x;
      uint32_t* o = rgba.get() + (size_t)y * w + z.x;
      for (const uint8_t* fin = p + z.w; p < fin;) *o++ = abgr[*p++];
    }
    web_peindre((const uint8_t*)rgba.get(), w, h, z.x, z.y, z.w, z.h);
  }
  if (!zones.empty()) web_image_peinte();
}

Backend* creer_backend_page() { return new Page(); }

bool page_recommencer() { return web_recommencer() != 0; }

}  // namespace plat
