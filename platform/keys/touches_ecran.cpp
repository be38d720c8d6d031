// The soft keys, one table for the window's strip and the page's.
#include "platform/keys/touches_ecran.h"

#include "platform/keys/codes_touches.h"

namespace plat {

const std::vector<ToucheEcran>& touches_ecran() {
  // Row by row of seven columns, in the window as in the page: the digits
  // and operators as a keypad, the arrows as a cross, the letters, the
  // editing keys.
  static const std::vector<ToucheEcran> t = {
      {"Échap", Fleche::aucune, {TOUCHE_ECHAP}, 1, 2},
      {"Entrée", Fleche::aucune, {TOUCHE_ENTREE}, 1, 3},
      {"Espace", Fleche::aucune, {TOUCHE_ESPACE}, 1, 2},
      {"7", Fleche::aucune, {'7'}, 1, 1},
      {"8", Fleche::aucune, {'8'}, 1, 1},
      {"9", Fleche::aucune, {'9'}, 1, 1},
      {"+", Fleche::aucune, {'+'}, 1, 1, nullptr, "plus"},
      {"o", Fleche::aucune, {'o'}, 1, 1},
      {nullptr, Fleche::haut, {CODE_ETENDU, SCAN_HAUT}, 2, 1, "↑", "Flèche haut"},
      {"n", Fleche::aucune, {'n'}, 1, 1},
      {"4", Fleche::aucune, {'4'}, 1, 1},
      {"5", Fleche::aucune, {'5'}, 1, 1},
      {"6", Fleche::aucune, {'6'}, 1, 1},
      {"-", Fleche::aucune, {'-'}, 1, 1, "−", "moins"},
      {nullptr, Fleche::gauche, {CODE_ETENDU, SCAN_GAUCHE}, 2, 1, "←", "Flèche gauche"},
      {nullptr, Fleche::bas, {CODE_ETENDU, SCAN_BAS}, 2, 1, "↓", "Flèche bas"},
      {nullptr, Fleche::droite, {CODE_ETENDU, SCAN_DROITE}, 2, 1, "→", "Flèche droite"},
      {"1", Fleche::aucune, {'1'}, 1, 1},
      {"2", Fleche::aucune, {'2'}, 1, 1},
      {"3", Fleche::aucune, {'3'}, 1, 1},
      {"x", Fleche::aucune, {'*'}, 1, 1, "×", "fois"},
      {"r", Fleche::aucune, {'r'}, 1, 1},
      {"c", Fleche::aucune, {'c'}, 1, 1},
      {"p", Fleche::aucune, {'p'}, 1, 1},
      {"0", Fleche::aucune, {'0'}, 1, 2},
      {"/", Fleche::aucune, {'/'}, 1, 1, nullptr, "divisé par"},
      {"Effacer", Fleche::aucune, {TOUCHE_EFFACE}, 1, 4},
  };
  return t;
}

}  // namespace plat
