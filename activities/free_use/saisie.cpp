// The line input of free use, written over getch: the console's own line
// input would echo in text mode, not where the entry stands on the screen.
#include "activities/free_use/saisie.h"

#include <cstring>

#include "base/base.h"
#include "platform/graphics.h"

// Redraws the entry after a change: the old text is drawn again in black to
// wipe it, then the new one in white.
static void ECHO(int ligne, const char* avant, const char* apres) {
  setcolor(0);
  ECRAN(ligne, 4, avant);
  setcolor(15);
  ECRAN(ligne, 4, apres);
}

void LIRE_SAISIE(int ligne, char* texte, bool* echappe) {
  int n = 0;
  texte[0] = '\0';
  if (echappe) *echappe = false;
  for (;;) {
    int c = getch();
    if (c == TOUCHE_ENTREE) return;
    if (c == TOUCHE_ECHAP && echappe) {
      *echappe = true;
      return;
    }
    char avant[LONGUEUR_SAISIE + 1];
    std::memcpy(avant, texte, n + 1);
    if (c == CODE_ETENDU) {          // extended key: its scan code follows
      if (getch() != SCAN_GAUCHE) continue;  // only the Left arrow edits
      c = TOUCHE_EFFACE;
    }
    if (c == TOUCHE_EFFACE) {
      if (n == 0) continue;
      texte[--n] = '\0';
    } else if (c >= TOUCHE_ESPACE && c < 127 && n < LONGUEUR_SAISIE) {
      texte[n++] = static_cast<char>(c);
      texte[n] = '\0';
    } else {
      continue;
    }
    ECHO(ligne, avant, texte);
  }
}

Valeur VALEUR_SAISIE(const char* texte) {
  Valeur v = {0, false};
  const char* p = texte;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '+' || *p == '-') v.negatif = (*p++ == '-');
  for (; *p >= '0' && *p <= '9'; ++p) v.nombre = v.nombre * 10u + (*p - '0');
  return v;
}
