// Running the program's procedures headless inside a test: a fresh machine,
// a key script, and what the screen and the trace then show.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/run/machine.h"

// A fresh headless machine on the adapter (with the voice given), then
// DEBUT and BILLE. Speed 0
// makes drawing cost no time; pass 1 to check the pace model.
void demarrer(Adaptateur adaptateur = Adaptateur::vga, double speed = 0,
              uint32_t graine = 1, Parole voix = Parole::aucune);

// TEST, the verification procedure: its name is also the test framework's
// macro, so the tests call it through this.
int appel_TEST(uint32_t nombre, int code);

// Queues the keys of the script (the --keys syntax), then runs the body.
// Returns true when the body returned, false when it was still waiting for
// a key when the script ran out.
bool jouer(const std::string& script, const std::function<void()>& corps);

// A key script of n keys drawn from cles with a seeded generator, for runs
// that throw a storm of keys at an activity.
std::string touches_au_hasard(const std::vector<std::string>& cles, int n, uint32_t graine);

// The eight choices of the course and exercise menus, in order: the keys
// that name each (its digit, the keypad key in its place with Num Lock off,
// the capital letter that shares that key's code), the second line of its
// lesson's title page and of its series' title page, and its level.
struct ChoixOperation {
  const char* touches[3];
  const char* lecon;
  const char* serie;
  const char* niveau;
};
extern const ChoixOperation CHOIX_OPERATIONS[8];

// A fresh folder in the temporary directory, removed with all it holds
// (read-only entries included) when the test is done.
struct DossierTemporaire {
  std::string chemin;
  DossierTemporaire();
  ~DossierTemporaire();
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;
  std::string operator/(const std::string& nom) const { return chemin + "/" + nom; }
};

// The strings drawn with outtextxy since the last machine_effacer_trace().
std::vector<std::string> textes();
// True when s was drawn since the last machine_effacer_trace().
bool texte_vu(const std::string& s);
// A French text where another language is shown: a text of the program
// drawn untranslated; in English also French letters, or a word only French
// has.
bool en_francais(const std::string& s);
// Number of key waits (wait events) since the last machine_effacer_trace().
int attentes();

// The program built beside the test binary (build/boulier).
std::string programme();
// Runs a shell command (the program with the environment given): its exit
// status, and its standard output in sortie.
int executer(const std::string& commande, std::string& sortie);
