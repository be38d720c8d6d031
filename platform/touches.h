// Keys: the parser of key scripts, the queue of typed codes and the script
// still to be typed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// One key of a script: the codes it types (an extended key: 0 then its scan
// code) and, for an @N key, the delay after the previous read.
struct Frappe {
  std::vector<int> codes;
  double apres = -1;  // ms after the previous key was read; -1: when the program waits
};

// Reads a whole file (a key script); false when it cannot be read.
bool lire_fichier(const std::string& chemin, std::string& texte);

// Parses a script; throws std::invalid_argument naming the bad token.
std::vector<Frappe> analyser_touches(const std::string& script);

// The code a typed character gives (code page 437 for the accented letters),
// or -1 when it has none.
int code_caractere(uint32_t point_de_code);

// ---- The queue of codes typed and not yet read
void file_vider();
void file_pousser(int code);
bool file_vide();
int file_retirer();

// ---- The script still to be typed
void script_vider();
void script_ajouter(const std::vector<Frappe>& frappes);
void script_depuis_entree(bool oui);  // further keys come from standard input
// The next key of the script, reading standard input when it is the source;
// false when nothing is left.
bool script_suivante(Frappe& f);
// Looks at the next key without taking it; reads standard input for it only
// when lire is true (the program waits for a key).
const Frappe* script_prochaine(bool lire);
bool script_epuise();

}  // namespace plat
