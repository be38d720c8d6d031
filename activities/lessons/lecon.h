// The lesson frame that the four lessons share: title page, explanation
// pages, the operand page, the steps under the abacus, the end-of-example
// prompt, the loop over the eight examples and the closing screen.
#pragma once

#include <cstdint>

#include "activities/common/pages.h"  // TEXTE, SURIMPRESSION, BARRE_TITRE

// Title page: the two title lines, "niveau" and the level, then the light
// blue dots, which leave the screen cleared and the small font selected.
void TITRE_LECON(const char* ligne1, const char* ligne3, int niveau);

// Full-screen explanation page: the screen cleared, then PAGE_DE_TEXTE with
// the heading at size 10.
void PAGE_EXPLICATION(int ligne_titre, const char* titre, int premiere,
                      const char* const lignes[], int nombre);

// "écran suivant : une touche" in the top bar, shown before a bead move.
void BARRE_SUIVANT();

// The two operands around the operation sign, the hint in the top bar and
// the abacus emptied rod by rod. PAGE_OPERANDES then waits for a key.
void OPERANDES(long nb1, const char* signe, long nb2);
void PAGE_OPERANDES(long nb1, const char* signe, long nb2);

// Runs the examples from the first: each is closed by the end-of-example
// prompt; Esc there, or the end of the eighth, closes the lesson through
// FIN_COURS.
void EXEMPLES(void (*exemple)(int16_t i, int niveau), int niveau);

// The closing screen of a lesson.
void FIN_COURS();
