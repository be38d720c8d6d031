// Reading the two numbers of free use: a line typed key by key, echoed where
// it will stand, and its value.
#pragma once

#include <cstdint>

// At most this many characters in an entry.
const int LONGUEUR_SAISIE = 9;

// Reads one entry into texte (room for LONGUEUR_SAISIE + 1 bytes), echoed in
// the current font with ECRAN(ligne, 4, ...) as it is typed. Enter ends it;
// Backspace and the Left arrow erase the last character; other extended keys,
// control keys and characters beyond the ninth are ignored. With echappe,
// Esc ends it too and sets *echappe.
void LIRE_SAISIE(int ligne, char* texte, bool* echappe = nullptr);

// What an entry is worth: leading blanks skipped, one optional sign, then the
// digits up to the first other character; no digit is worth 0. negatif tells
// whether the sign was "-".
struct Valeur {
  uint32_t nombre;
  bool negatif;
};
Valeur VALEUR_SAISIE(const char* texte);
