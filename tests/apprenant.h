// Plays the learner in tests: the arrow and Space keys that bring chosen rods
// of the abacus to chosen states, with the cursor starting as JEU starts it
// (row 7 of the given rod).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The learner's hand: a key script typed from where the cursor stands, the
// cursor moving as JEU moves it (kept on the abacus, row 0 jumped over).
struct Apprenant {
  std::string script;
  int x = 12, y = 7;

  void touche(const std::string& jeton);  // any key, as a key-script token
  void une_touche() { touche("x"); }      // a key with no meaning at a prompt
  void aller(int tige, int rang);
  void toucher(int tige, int rang);       // aller, then Space
  // From rod depart, row 7: each rod (tige, value 0 to 14) cleared, then
  // set, whatever it held, so that the keys can be written before the run;
  // then Enter.
  void poser(int depart, const std::vector<std::pair<int, int>>& tiges);
};

// The functions below read T when called and return a key script ending
// with <Enter>, for jouer() around JEU.

// The right-hand number on rods 3 to 12, in normal form; rods 0 to 2 untouched.
std::string cles_pour_droite(uint32_t valeur, int rod_depart = 12);

// The left-hand number (0 to 9999) from rod 0, one rod per digit, in normal
// form; the rods after its last digit untouched.
std::string cles_pour_gauche(int valeur, int rod_depart = 0);

// Explicit states: rod -> (T[0], T[1]), T[0] in -2..0 and T[1] in 0..5, so
// that forms such as 12 on one rod can be made. Throws std::invalid_argument
// on a rod or a state off the abacus.
std::string cles_pour_etats(const std::map<int, std::pair<int, int>>& cibles, int rod_depart);

// Sets the states at once through the bead engine (no keys): each rod is
// cleared, then its five-beads and its one-beads are touched into place.
void poser_etats(const std::map<int, std::pair<int, int>>& cibles);
