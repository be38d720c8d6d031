// The soft keys, one table for the window's strip and the page's.
#include "platform/keys/touches_ecran.h"

#include "langue/langue.h"
#include "platform/keys/codes_touches.h"

namespace plat {

const std::vector<ToucheEcran>& touches_ecran() {
  // Row by row of seven columns, in the window as in the page: the digits
  // and operators as a keypad, the arrows as a cross, the letters, the
  // editing keys.
  static const std::vector<ToucheEcran> t = {
      {N_("Échap"), Fleche::aucune, {TOUCHE_ECHAP}, 1, 2},
      {N_("Entrée"), Fleche::aucune, {TOUCHE_ENTREE}, 1, 3},
      {N_("Espace"), Fleche::aucune, {TOUCHE_ESPACE}, 1, 2},
      {"7", Fleche::aucune, {'7'}, 1, 1},
      {"8", Fleche::aucune, {'8'}, 1, 1},
      {"9", Fleche::aucune, {'9'}, 1, 1},
      {"+", Fleche::aucune, {'+'}, 1, 1, nullptr, N_("plus")},
      {"o", Fleche::aucune, {'o'}, 1, 1},
      {nullptr, Fleche::haut, {CODE_ETENDU, SCAN_HAUT}, 2, 1, "↑", N_("Flèche haut")},
      {"n", Fleche::aucune, {'n'}, 1, 1},
      {"4", Fleche::aucune, {'4'}, 1, 1},
      {"5", Fleche::aucune, {'5'}, 1, 1},
      {"6", Fleche::aucune, {'6'}, 1, 1},
      {"-", Fleche::aucune, {'-'}, 1, 1, "−", N_("moins")},
      {nullptr, Fleche::gauche, {CODE_ETENDU, SCAN_GAUCHE}, 2, 1, "←", N_("Flèche gauche")},
      {nullptr, Fleche::bas, {CODE_ETENDU, SCAN_BAS}, 2, 1, "↓", N_("Flèche bas")},
      {nullptr, Fleche::droite, {CODE_ETENDU, SCAN_DROITE}, 2, 1, "→", N_("Flèche droite")},
      {"1", Fleche::aucune, {'1'}, 1, 1},
      {"2", Fleche::aucune, {'2'}, 1, 1},
      {"3", Fleche::aucune, {'3'}, 1, 1},
      {"x", Fleche::aucune, {'*'}, 1, 1, "×", N_("fois")},
      {"r", Fleche::aucune, {'r'}, 1, 1},
      {"c", Fleche::aucune, {'c'}, 1, 1},
      {"p", Fleche::aucune, {'p'}, 1, 1},
      {"0", Fleche::aucune, {'0'}, 1, 2},
      {"/", Fleche::aucune, {'/'}, 1, 1, nullptr, N_("divisé par")},
      {N_("Effacer"), Fleche::aucune, {TOUCHE_EFFACE}, 1, 4},
  };
  return t;
}

namespace {
bool est_oui(const ToucheEcran& k) { return k.n == 1 && k.codes[0] == 'o'; }
}  // namespace

const char* etiquette_touche(const ToucheEcran& k) {
  static char oui[2];
  if (!est_oui(k)) return k.texte ? traduire(k.texte) : nullptr;
  oui[0] = traduire("(o/n)")[1];
  return oui;
}

int code_touche(const ToucheEcran& k, int i) { return est_oui(k) ? traduire("(o/n)")[1] : k.codes[i]; }

}  // namespace plat
