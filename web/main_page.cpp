// Entry point of the page: a whole run of the program in the browser's page,
// and another each time the learner asks to start again.
#include <emscripten.h>

#include <string>

#include "langue/langue.h"
#include "platform/run/machine.h"
#include "shell/commandes.h"
#include "shell/options_resultats.h"
#include "shell/shell.h"
#include "speech/ecoute.h"

// The page's own words (its buttons, their names, its title) come from the
// program's catalogues, which the page carries inside the program.
extern "C" {

// The languages the program speaks, blank-separated ("fr en").
EMSCRIPTEN_KEEPALIVE const char* boulier_langues() {
  static std::string liste;
  liste.clear();
  for (const std::string& c : langue::connues()) liste += (liste.empty() ? "" : " ") + c;
  return liste.c_str();
}

// The text in the language code (which the run will then speak as well).
EMSCRIPTEN_KEEPALIVE const char* boulier_traduire(const char* code, const char* texte) {
  langue::choisir(code);
  return traduire(texte);
}

}  // extern "C"

int main(int argc, char** argv) {
  parole::ecouter();
  int statut;
  do statut = machine_executer(argc, argv, plat::creer_backend_page, PROGRAMME, {resultats_avant, resultats_apres, &LIGNE_DE_COMMANDE});
  while (statut == 0 && plat::page_recommencer());
  return statut;
}
