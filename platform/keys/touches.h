// Keys: the parser of key scripts, the queue of typed codes and the script
// still to be typed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace plat {

// One key of a script: the codes it types (an extended key: 0 then its scan
// code), or a tap at a point of the screen, and, for an @N key, the delay
// after the previous read.
struct Frappe {
  std::vector<int> codes;
  int caractere = -1;  // a digit-row key: the character its layout typed; -1: the digit itself
  int tap_x = -1, tap_y = -1;  // <Tap X Y>: the point, in the screen's pixels; codes empty
  double apres = -1;   // ms after the previous key was read; -1: when the program waits
};

// Parses a script; throws std::invalid_argument naming the bad token.
std::vector<Frappe> analyser_touches(const std::string& script);
// Checks a script file line by line, keeping nothing; throws as
// analyser_touches.
void verifier_touches(std::FILE* script);

// code_caractere and point_du_code, a character's code and back, are in
// platform/graphics.h.

// ---- What one code of a key gives to a read. The keys of the main block's
// digit row give their digit to the reads of digits (menus, cursor, number
// entries) whatever the layout, Shift or Caps Lock: a French layout types
// "&" on the 1 key. A read of characters gets what the layout typed.
struct Code {
  int code;       // what getch returns
  int caractere;  // what a read of characters returns
};

// What a key typing the character point (0: none) gives. usage names the
// key by its USB HID usage, the numbering of SDL's scancodes: 30 for the 1
// key of the digit row ... 39 for its 0 key. With Ctrl, Alt or AltGr held
// (modifiee) a digit-row key gives only its character: AltGr+0 types "@"
// on a French layout. code is -1 when the key gives nothing.
Code code_touche(int usage, bool modifiee, uint32_t point);

// A key-down paired with its text, for a backend that gets them apart: the
// key's position first, then the character it typed, in the same batch of
// events or, from an input method, a moment later. A key gives its code once
// its text is known or known not to come: each call returns what a key gives
// now, for the backend to hand to touche_frappee (code -1: nothing yet).
class Appariement {
 public:
  // A key-down that gave no code of its own; what the key before it gives.
  Code touche(int usage, bool modifiee);
  Code texte(uint32_t point);  // a character typed
  // A digit-row key still waits for its text: the only key whose code
  // depends on it (it gives its digit alone, a letter key gives nothing).
  bool attend_son_texte() const;
  Code sans_texte();  // no text came for the key pressed

 private:
  int usage_ = 0;          // the key awaiting its text; 0: none
  bool modifiee_ = false;  // Ctrl, Alt or AltGr held with it
};

// ---- The queue of codes typed and taps made, not yet read. A tap waits
// there as a point until it comes first; it is then turned into the codes
// its zone types (file_devant), or dropped.
void file_vider();
void file_pousser(int code);
void file_pousser(Code c);
// Every code of a scripted key, or its tap, made at quand (ms).
void file_pousser(const Frappe& f, double quand);
// A tap at (x, y) of the screen, made at quand (ms).
void file_pousser_tap(int x, int y, double quand);
bool file_vide();
// The first is a tap: taken out, its point given, and when it was made.
bool file_tap_en_tete(int& x, int& y, double* quand = nullptr);
void file_devant(const std::vector<int>& codes);  // codes to read before the rest
Code file_retirer();                    // the first code; the first must not be a tap

// ---- Skipping a show (armer_saut, in graphics.h, arms it)
// True once a skip is due: Esc queued while armed, or a tap on nothing that
// answers taps. The queue is then cut after it and the skip disarmed; tap_x,
// tap_y give the tap's point, or -1 for Esc.
bool prendre_saut(int& tap_x, int& tap_y);

// ---- The script still to be typed
void script_vider();
void script_ajouter(const std::vector<Frappe>& frappes);
// Further keys come from standard input; a read that a signal interrupts
// ends them when fin (if given) says the run must end.
void script_depuis_entree(bool oui, bool (*fin)() = nullptr);
// Further keys come from the file, read as they are needed; false when it
// cannot be opened.
bool script_depuis_fichier(const std::string& chemin);
// The next key of the script, reading standard input when it is the source;
// false when nothing is left.
bool script_suivante(Frappe& f);
// Looks at the next key without taking it; reads standard input for it only
// when lire is true (the program waits for a key).
const Frappe* script_prochaine(bool lire);
bool script_epuise();

}  // namespace plat
