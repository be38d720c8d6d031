// The page's speaker: a WebAudio square wave.
#include <emscripten.h>

#include "platform/backends/web/backend_web.h"
#include "platform/core/onde_carree.h"

// Written without relying on line ends: the preprocessor joins each body of
// JavaScript into one line.

// The sound, set up once per page after the keys: the audio context starts
// at the first key, a square wave plays while a tone sounds.
EM_JS(void, web_installer_son, (), {
  var b = Module.boulier;
  if (b.son) return;
  b.volume = 0.25;  /* the gain of the square wave, set by each run's --volume */
  /* A square wave swinging from -1 to 1, as its Fourier series gives it
     (4 / (pi n) for the odd harmonics), not normalised: its loudness is the
     gain's, as in the window, where the built-in square wave of the browser
     comes out quieter. The browser drops the harmonics above its Nyquist
     frequency, so the edges stay clean. */
  b.carre = function(contexte) {
    var N = 1024, reel = new Float32Array(N), imaginaire = new Float32Array(N);
    for (var n = 1; n < N; n += 2) imaginaire[n] = 4 / (Math.PI * n);
    return contexte.createPeriodicWave(reel, imaginaire, { disableNormalization: true });
  };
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
    b.gain.gain.value = b.volume;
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
    b.osc.setPeriodicWave(b.carre(a));
    b.osc.frequency.value = hz;
    b.osc.connect(b.gain);
    b.osc.start();
    b.tons++;
  };
});

EM_JS(void, web_son, (unsigned hz), { Module.boulier.son(hz); });

EM_JS(void, web_volume, (double gain), {
  var b = Module.boulier;
  b.volume = gain;
  if (b.gain) b.gain.gain.value = gain;
});

namespace plat {

void installer_son() { web_installer_son(); }

// WebAudio's square wave swings from -1 to 1: its gain is the amplitude's
// share of full scale.
void volume_son(int volume) { web_volume(amplitude_du_volume(volume) / 32767.0); }

void Page::son(unsigned hz) { web_son(hz); }

}  // namespace plat
