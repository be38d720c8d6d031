// The lesson frame: the pages and prompts every lesson shows the same way,
// and the walk through its eight examples.
#include "activities/lessons/lecon.h"

#include "abacus/abacus.h"
#include "activities/activities.h"
#include "base/base.h"
#include "platform/graphics.h"
#include "records/carnet.h"

static const char* const SUIVANT = "écran suivant : une touche";

void TITRE_LECON(const char* ligne1, const char* ligne3, int niveau) {
  const Decimal ch = DECIMAL(niveau);
  const LigneTitre lignes[] = {{1, ligne1}, {3, ligne3}, {6, "niveau"}, {8, ch.ch}};
  PAGE_TITRE(14, lignes, 4, 9);
}

void PAGE_EXPLICATION(int ligne_titre, const char* titre, int premiere,
                      const char* const lignes[], int nombre) {
  PREPARE_ECRAN();
  PAGE_DE_TEXTE(10, ligne_titre, titre, premiere, lignes, nombre);
}

void BARRE_SUIVANT() { BARRE_MENU(SUIVANT); }

void OPERANDES(long nb1, const char* signe, long nb2) {
  TEXTE(DECIMAL(nb1).ch, signe, DECIMAL(nb2).ch);
  BARRE_SUIVANT();
  VIDER_BOULIER();
}

void PAGE_OPERANDES(long nb1, const char* signe, long nb2) {
  OPERANDES(nb1, signe, nb2);
  PAUSE();
}

static void FIN_EXEMPLE() {
  BARRE_MENU("");
  INVITE_FIN(N_("Fin de l'exemple."));
}

void EXEMPLES(void (*exemple)(int16_t i, int niveau), int niveau) {
  int16_t i = 0;
  for (;;) {
    exemple(i, niveau);
    note_exemple();
    FIN_EXEMPLE();
    ++i;
    if (i == 8) break;        // after the eighth no key is read
    if (CLAVIER() == TOUCHE_ECHAP) break;
  }
  note_fin_lecon(i == 8);
  FIN_COURS();
}

// The light red dots select the small font again and throw away the keys
// typed while they run.
void FIN_COURS() {
  static const LigneTitre fin[] = {{4, N_("FIN DU COURS")}};
  PAGE_TITRE(14, fin, 1, 12);
}
