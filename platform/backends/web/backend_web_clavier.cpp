// The page's keys and waits: keydown gives the console's codes (characters
// mapped on the C++ side), and the program's blocking waits sleep on a
// Promise (ASYNCIFY) until their deadline or a key: nothing spins.
#include <emscripten.h>

#include "platform/backends/web/backend_web.h"
#include "platform/keys/touches.h"

// Written without relying on line ends: the preprocessor joins each body of
// JavaScript into one line.

// The page's shared object, the key handlers and the code queue, set up once
// per page. Keys typed while the program runs wait in the queue; a sleeping
// wait is woken. A key also starts the sound (browsers allow it only then).
EM_JS(void, web_installer_clavier, (), {
  if (Module.boulier) return;
  var b = { file: [], reveil: null, audio: null, osc: null, gain: null, hz: 0, repos: null };
  Module.boulier = b;
  b.enAttente = false;  // a key wait sleeps
  b.pris = 0;           // codes handed to the program
  b.images = [];        // when the first frames were painted (ms since load)
  b.tons = 0;           // square waves started
  /* The key names, codes and packings of codes_page.h, from tables.js. */
  var T = boulierTables, ETENDUES = T.etendues, SIMPLES = T.simples;
  /* A key of the digit row comes as one value: its digit and its character
     part on the C++ side. */
  var RANGEE = T.rangee, PLACE = T.place;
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
    var point = points.length == 1 ? points[0].codePointAt(0) : 0;
    var rangee = /^Digit([0-9])$/.exec(e.code || "");
    var altgr = e.getModifierState && e.getModifierState("AltGraph");
    if (rangee && !altgr) return [RANGEE + ((+rangee[1] + 9) % 10) * PLACE + point];
    return point ? [-point] : null;
  };
  window.addEventListener("keydown", function(e) {
    b.demarrerSon();
    var c = b.codes(e);
    if (!c) return;
    /* The program reads no function key: F5 still reloads, F1 still helps. */
    if (c[0] != 0 || c[1] < T.f1 || c[1] > T.f10) e.preventDefault();
    for (var i = 0; i < c.length; ++i) b.file.push(c[i]);
    b.reveiller();
  });
});

// The next queued code: a console code, minus a Unicode code point for a
// character, a digit-row key from RANGEE up (both mapped on the C++ side),
// a tap (TAP_EN_FILE and up), or VIDE_EN_FILE when the queue is empty.
EM_JS(int, web_prendre, (), {
  var b = Module.boulier;
  if (!b.file.length) return boulierTables.vide;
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

namespace plat {
namespace {

const int USAGE_UN = 30;                      // the 1 key's scancode, the digit row's first
// A page busy without waiting still lets the browser deliver keys and paint
// this often, so that a loop of polls cannot freeze it.
const double CEDER_MS = 50;

}  // namespace

void installer_clavier() { web_installer_clavier(); }

// Hands the queued keys to the machine; true when there were any.
bool Page::vider_file() {
  bool vu = false;
  for (int c = web_prendre(); c != VIDE_EN_FILE; c = web_prendre()) {
    vu = true;
    if (tap_en_file(c)) continue;
    if (c >= RANGEE)
      touche_frappee(code_touche(USAGE_UN + (c - RANGEE) / PLACE, false, (uint32_t)((c - RANGEE) % PLACE)));
    else if (c >= 0)
      touche_frappee(c);
    else
      touche_frappee(code_touche(0, false, (uint32_t)-c));
  }
  return vu;
}

bool Page::attendre(double ms) {
  publier_zones();
  if (vider_file()) return true;
  double maintenant = emscripten_get_now();
  if (ms == 0 && maintenant - dernier_repos < CEDER_MS) return true;
  web_dormir(ms);
  dernier_repos = emscripten_get_now();
  vider_file();
  return true;
}

}  // namespace plat
