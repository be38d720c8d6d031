// The frames shared by the title pages, closing pages and text-area messages.
#include "activities/common/pages.h"

#include "base/base.h"
#include "platform/graphics.h"

// The font is selected before the lines are drawn and is not set back here, unlike in
// PAGE_DE_TEXTE and BARRE_TITRE, so a caller that writes small text next selects its own font.
void PAGE_TITRE(int corps, const LigneTitre* lignes, int nombre, int couleur) {
  settextstyle(1, 0, corps / taille);
  PREPARE_ECRAN();
  for (int i = 0; i < nombre; ++i) ECRAN(lignes[i].ligne, 0, lignes[i].texte);
  ATTENDRE(couleur);
}

void PAGE_DE_TEXTE(int corps, int ligne_titre, const char* titre, int premiere,
                   const char* const lignes[], int nombre) {
  settextstyle(1, 0, corps / taille);
  setcolor(3);
  ECRAN(ligne_titre, 0, titre);
  setcolor(15);
  settextstyle(2, 0, 0);
  for (int n = 0; n < nombre; ++n) ECRAN(premiere + n, 2, lignes[n]);
  AFFICHE_FLECHE();
  PAUSE();
}

// A null line is skipped, not blanked: after TEXTE has cleared the area it stays empty, while
// under SURIMPRESSION the words already there remain.
static void LIGNES(const char* ligne0, const char* ligne1, const char* ligne2) {
  if (ligne0) AFFICHE(0, ligne0);
  if (ligne1) AFFICHE(1, ligne1);
  if (ligne2) AFFICHE(2, ligne2);
}

void TEXTE(const char* ligne0, const char* ligne1, const char* ligne2) {
  PREPARE_AFFICHE();
  LIGNES(ligne0, ligne1, ligne2);
}

void SURIMPRESSION(int couleur, const char* ligne0, const char* ligne1,
                   const char* ligne2) {
  setcolor(couleur);
  LIGNES(ligne0, ligne1, ligne2);
  setcolor(15);
}

void BARRE_TITRE(const char* titre, int couleur) {
  settextstyle(1, 0, 6 / taille);
  setcolor(couleur);
  BARRE_MENU(titre);
  // Colour and font are global drawing state, so both are put back for the text that follows.
  setcolor(15);
  settextstyle(2, 0, 0);
}
