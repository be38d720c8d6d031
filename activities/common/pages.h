// The frames that the activities share: title pages, closing pages, text
// pages and the text-area messages.
#pragma once

#include <cstdint>

// One centred line of a full-screen title page.
struct LigneTitre {
  int16_t ligne;      // line of the full-screen grid, 0 to 11
  const char* texte;  // drawn centred in the triplex font
};

// A full-screen page of centred triplex lines at size corps / taille, in
// white, closed by the dot border in couleur (9 after a title page, 12 after
// a closing page), which also throws away the keys typed meanwhile.
void PAGE_TITRE(int corps, const LigneTitre* lignes, int nombre, int couleur);

// A text page on the screen as it stands: the cyan heading at size
// corps / taille on page line ligne_titre, the lines against the left edge
// from page line premiere on, then the page arrow; any key turns the page.
void PAGE_DE_TEXTE(int corps, int ligne_titre, const char* titre, int premiere,
                   const char* const lignes[], int nombre);

// The text area cleared, then each line that is not null written centred.
void TEXTE(const char* ligne0, const char* ligne1 = nullptr,
           const char* ligne2 = nullptr);

// The same lines drawn over what stands there, in couleur, then white again:
// the blanks of the overlay let the white words show through its gaps.
void SURIMPRESSION(int couleur, const char* ligne0, const char* ligne1 = nullptr,
                   const char* ligne2 = nullptr);

// A heading in the top bar: triplex at size 6 / taille in couleur, then the
// small font and white are current again. The top bar stays active.
void BARRE_TITRE(const char* titre, int couleur = 3);
