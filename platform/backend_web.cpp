// The browser backend, for the WebAssembly build of the page: the framebuffer
// painted into the page's canvas, keys from keydown with the console's codes,
// the speaker as a WebAudio square wave. The program's blocking waits sleep
// on a Promise (ASYNCIFY) until their deadline or a key: nothing spins.
// It also stands in for the window backend, which the page does not have.
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "platform/backend.h"
#include "platform/machine.h"
#include "platform/touches.h"

// ---- The JavaScript half. Written without relying on line ends: the
// preprocessor joins each body into one line.

// Key handlers, the code queue and the sound, set up once per page. Keys
// typed while the program runs wait in the queue; a sleeping wait is woken.
EM_JS(void, web_installer, (), {
  if (Module.boulier) return;
  var b = { file: [], reveil: null, audio: null, osc: null, gain: null, hz: 0, repos: null };
  Module.boulier = b;
  b.enAttente = false;  // a key wait sleeps
  b.pris = 0;           // codes handed to the program
  b.images = [];        // when the first frames were painted (ms since load)
  b.tons = 0;           // square waves started
  var ETENDUES = { ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
                   PageUp: 73, PageDown: 81, Insert: 82, Delete: 83, Clear: 76,
                   F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68 };
  var SIMPLES = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };
  b.reveiller = function() {
    var r = b.reveil;
    b.reveil = null;
    if (r) r();
  };
  b.codes = function(e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return null;
    var k = e.key;
    if (ETENDUES.hasOwnProperty(k)) return [0, ETENDUES[k]];
    if (SIMPLES.hasOwnProperty(k)) return [SIMPLES[k]];
    var points = Array.from(k);
    if (points.length == 1) return [-points[0].codePointAt(0)];
    return null;
  };
  window.addEventListener("keydown", function(e) {
    b.demarrerSon();
    var c = b.codes(e);
    if (!c) return;
    /* The program reads no function key: F5 still reloads, F1 still helps. */
    if (c[0] != 0 || c[1] < 59 || c[1] > 68) e.preventDefault();
    for (var i = 0; i < c.length; ++i) b.file.push(c[i]);
    b.reveiller();
  });
  b.demarrerSon = function() {
    if (b.audio) return;
    var Contexte = window.AudioContext || window.webkitAudioContext;
    if (!Contexte) return;
    try {
      b.audio = new Contexte();
    } catch (err) {
      return;
    }
    b.gain = b.audio.createGain();
    b.gain.gain.value = 0.06;
    b.gain.connect(b.audio.destination);
    b.son(b.hz);
  };
  b.son = function(hz) {
    b.hz = hz;
    var a = b.audio;
    if (!a) return;
    if (b.osc) {
      b.osc.stop();
      b.osc.disconnect();
      b.osc = null;
    }
    clearTimeout(b.repos);
    if (!hz) {
      b.repos = setTimeout(function() { if (!b.hz) a.suspend(); }, 1000);
      return;
    }
    if (a.state != "running") a.resume();
    b.osc = a.createOscillator();
    b.osc.type = "square";
    b.osc.frequency.value = hz;
    b.osc.connect(b.gain);
    b.osc.start();
    b.tons++;
  };
});

// The next queued code: a console code, minus a Unicode code point for a
// character (mapped on the C++ side), or a positive sentinel of 1 << 30 when
// the queue is empty.
EM_JS(int, web_prendre, (), {
  var b = Module.boulier;
  if (!b.file.length) return 1 << 30;
  b.pris++;
  return b.file.shift();
});

// Sleeps ms milliseconds (negative: until a key), or less when a key comes.
// The timer's callback goes through a message before resuming, so that the
// next timer is not counted as nested in this one and clamped to 4 ms.
EM_ASYNC_JS(void, web_dormir, (double ms), {
  var b = Module.boulier;
  if (b.file.length) return;
  if (!b.canal) {
    b.canal = new MessageChannel();
    b.canal.port1.onmessage = function() { b.reveiller(); };
  }
  b.enAttente = ms < 0;
  await new Promise(function(resolve) {
    var minuterie = null;
    b.reveil = function() {
      clearTimeout(minuterie);
      resolve();
    };
    if (ms >= 0) minuterie = setTimeout(function() { b.canal.port2.postMessage(0); }, ms);
  });
  b.enAttente = false;
});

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

EM_JS(void, web_son, (unsigned hz), { Module.boulier.son(hz); });

EM_JS(void, web_fin, (), {
  Module.boulier.son(0);
  if (Module.finDuProgramme) Module.finDuProgramme();
});

namespace plat {
namespace {

const int VIDE = 1 << 30;
// A page busy without waiting still lets the browser deliver keys and paint
// this often, so that a loop of polls cannot freeze it.
const double CEDER_MS = 50;

class Page : public Backend {
 public:
  Page() { web_installer(); }
  ~Page() override { web_fin(); }
  bool ouvrir(int largeur, int hauteur, const Options&) override;
  void fermer() override { son(0); }
  bool temps_reel() const override { return true; }
  bool attendre(double ms) override;
  void presenter(const uint8_t* pixels, int largeur, int hauteur, const uint32_t* palette,
                 int couleurs) override;
  void son(unsigned hz) override { web_son(hz); }

 private:
  bool vider_file();

  int w = 0, h = 0;
  std::vector<uint32_t> rgba;
  double dernier_repos = 0;
};

bool Page::ouvrir(int largeur, int hauteur, const Options&) {
  w = largeur;
  h = hauteur;
  rgba.assign((size_t)w * h, 0xFF000000u);
  web_ouvrir(w, h);
  web_peindre((const uint8_t*)rgba.data(), w, h);  // black at once, before the first drawing
  return true;
}

// Hands the queued keys to the machine; true when there were any.
bool Page::vider_file() {
  bool vu = false;
  for (int c = web_prendre(); c != VIDE; c = web_prendre()) {
    vu = true;
    if (c >= 0) {
      touche_frappee(c);
      continue;
    }
    int code = code_caractere((uint32_t)-c);
    if (code >= 0) touche_frappee(code);
  }
  return vu;
}

bool Page::attendre(double ms) {
  if (vider_file()) return true;
  double maintenant = emscripten_get_now();
  if (ms == 0 && maintenant - dernier_repos < CEDER_MS) return true;
  web_dormir(ms);
  dernier_repos = emscripten_get_now();
  vider_file();
  return true;
}

void Page::presenter(const uint8_t* pixels, int largeur, int hauteur, const uint32_t* palette,
                     int couleurs) {
  if (largeur != w || hauteur != h) return;
  uint32_t abgr[256] = {};  // canvas bytes are R, G, B, A: little-endian ABGR words
  for (int i = 0; i < couleurs && i < 256; ++i) {
    uint32_t p = palette[i];
    abgr[i] = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = abgr[pixels[i]];
  web_peindre((const uint8_t*)rgba.data(), w, h);
}

}  // namespace

// The page has no window: the machine's window factory gives the page.
Backend* creer_backend_fenetre() { return new Page(); }

}  // namespace plat
