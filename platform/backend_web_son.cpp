// The page's speaker: a WebAudio square wave.
#include <emscripten.h>

#include "platform/backend_web.h"

// Written without relying on line ends: the preprocessor joins each body of
// JavaScript into one line.

// The sound, set up once per page after the keys: the audio context starts
// at the first key, a square wave plays while a tone sounds.
EM_JS(void, web_installer_son, (), {
  var b = Module.boulier;
  if (b.son) return;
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

EM_JS(void, web_son, (unsigned hz), { Module.boulier.son(hz); });

namespace plat {

void installer_son() { web_installer_son(); }

void Page::son(unsigned hz) { web_son(hz); }

}  // namespace plat
