// The soft keys: the keys the tutor uses, shown as buttons for a touch
// screen without a keyboard, in the window's strip (--soft-keys) and in the
// page's. One table for both; the page's script gets it generated at build
// time (tools/tables_page.cpp).
#pragma once

#include <vector>

namespace plat {

enum class Fleche { aucune, haut, bas, gauche, droite };

struct ToucheEcran {
  const char* texte;    // the window's label (UTF-8, in the program's font); none for an arrow
  Fleche fleche;        // an arrow drawn instead of a label
  int codes[2];         // what it types, as getch returns it
  int n;                // 1 or 2 codes
  int colonnes;         // 1, or 2 for the wide keys
  const char* signe = nullptr;  // the page's label, in any character; nullptr: texte
  const char* nom = nullptr;    // its name read out, when not its label
};
// Row by row of seven columns.
const std::vector<ToucheEcran>& touches_ecran();
// A key's label and codes in the language of the texts: its words
// translated, and the answer yes ("o") the letter the hint "(o/n)" names.
const char* etiquette_touche(const ToucheEcran& k);
int code_touche(const ToucheEcran& k, int i);

}  // namespace plat
