// The page's voice: the browser's speech synthesis, in the language of the
// texts (French, English), and a live
// region of the page that carries the same texts to screen readers. The page
// always reads its screens (it runs with --voice); its "Voix" button
// (Module.voixActive) decides whether the browser speaks them.
#include <emscripten.h>

#include <string>

#include "langue/langue.h"
#include "platform/backends/web/backend_web.h"

// Written without relying on line ends: the preprocessor joins each body of
// JavaScript into one line.

// Set up once per page, after the keys. A text is said sentence by sentence:
// some browsers' voices stop in the middle of a long utterance.
EM_JS(void, web_installer_voix, (), {
  var b = Module.boulier;
  if (b.dire) return;
  var synthese = window.speechSynthesis;
  b.dernierDit = "";  /* said again when the voice is turned on */
  b.enCours = 0;      /* utterances of the text said not yet ended */
  b.langue = "fr";
  /* A voice of the language: France's for French; for another, the
     browser's own language when it is that one, else the first. */
  b.voixDeLaLangue = function() {
    var toutes = synthese && synthese.getVoices ? synthese.getVoices() : [];
    var code = b.langue, prefere = code == "fr" ? "fr-FR" : navigator.language || "";
    var siennes = toutes.filter(function(v) { return (v.lang || "").toLowerCase().replace("_", "-").split("-")[0] == code; });
    return siennes.filter(function(v) { return v.lang.replace("_", "-").toLowerCase() == prefere.toLowerCase(); })[0] ||
           siennes[0] || null;
  };
  /* Each text has its generation: the end of an utterance cut short, told
     late, does not count for the text said since. */
  b.generation = 0;
  /* A text is queued after what is being said (a title is heard whole
     before its page); only b.taire cuts. */
  b.prononcer = function(texte) {
    if (!synthese || !Module.voixActive || !texte) return;
    var g = b.generation, voix = b.voixDeLaLangue();
    var phrases = texte.split(/(?<=[.!?]) +/);
    b.enCours += phrases.length;
    phrases.forEach(function(phrase) {
      var u = new SpeechSynthesisUtterance(phrase);
      u.lang = voix ? voix.lang : b.langue == "fr" ? "fr-FR" : b.langue;
      if (voix) u.voice = voix;
      u.onend = u.onerror = function() {
        if (g != b.generation || --b.enCours > 0) return;
        b.enCours = 0;
        b.reveiller();  /* the end of a run waits for its last word */
      };
      synthese.speak(u);
    });
  };
  b.taire = function() {
    ++b.generation;
    b.enCours = 0;
    if (synthese) synthese.cancel();
  };
  b.dire = function(texte) {
    b.dernierDit = texte;
    var region = document.getElementById("parole");
    if (region) region.textContent = texte;
    b.prononcer(texte);
  };
  b.voixChangee = function() {
    b.taire();
    if (Module.voixActive) b.prononcer(b.dernierDit);
  };
});

EM_JS(void, web_dire, (const char* texte, const char* langue), {
  Module.boulier.langue = UTF8ToString(langue);
  Module.boulier.dire(UTF8ToString(texte));
});
EM_JS(void, web_taire, (), { Module.boulier.taire(); });
EM_JS(int, web_parle, (), {
  var b = Module.boulier;
  return Module.voixActive && b.enCours > 0 ? 1 : 0;
});

namespace plat {

void installer_voix() { web_installer_voix(); }

void Page::dire(const std::string& texte) { web_dire(texte.c_str(), langue::courante().c_str()); }
void Page::taire() { web_taire(); }
bool Page::parle() { return web_parle() != 0; }

}  // namespace plat
