// Reading the abacus against the value a step should give: the verdict, and
// the solution set on the abacus when the step was wrong.
#include "abacus/abacus.h"
#include "base/base.h"
#include "interaction/interaction.h"

int16_t test = 0;

// The number the rods show: rods 3 to 12 for the right-hand number (codes 0
// and 1), else as many rods from rod 0 as the expected left-hand number,
// passed as the code, has digits. Each rod counts by its value, even above 9.
static uint32_t LECTURE(int code) {
  int i = 3, limite = 12;
  if (code != 0 && code != 1) {
    i = 0;
    limite = COMPTE_CHIFFRE((uint32_t)code) - 1;
  }
  DECODE_BOULIER();
  return (uint32_t)VALEUR_TIGES(i, limite);
}

// Line 2 of the text area: the expected number, unless the code hides it.
static void AFFICHE_ATTENDU(uint32_t nombre, int code) {
  if (code == 1) return;
  AFFICHE(2, DECIMAL(nombre).ch);
}

int TEST(uint32_t nombre, int code) {
  const uint32_t decode = LECTURE(code);
  PREPARE_AFFICHE();
  if (decode == nombre) {
    test = 0;
    AFFICHE(1, "Résultat exact");
    BARRE_MENU("écran suivant : une touche");
  } else {
    test = 1;
    AFFICHE(1, "Vous avez fait des erreurs !");
    BARRE_MENU("solution : une touche   recommencer : r");
  }
  return test;
}

// The part added without exchanges must fit: at most the solution, and each
// rod's digit of the rest plus its digit of ajout at most 14 (two fives).
static bool AJOUT_POSSIBLE(uint32_t nombre, int ajout) {
  if (ajout < 0 || (uint32_t)ajout > nombre) return false;
  uint32_t reste = nombre - (uint32_t)ajout, part = (uint32_t)ajout;
  for (; reste != 0 || part != 0; reste /= 10, part /= 10)
    if (reste % 10 + part % 10 > 14) return false;
  return true;
}

void TEST_FIN(uint32_t nombre, int code, int ajout) {
  if (LECTURE(code) != nombre) {
    PREPARE_AFFICHE();
    AFFICHE(0, "Vous avez fait des erreurs.");
    AFFICHE(1, "Voici la solution");
    AFFICHE_ATTENDU(nombre, code);
    BARRE_MENU("écran suivant : une touche");
    if (code == 0 || code == 1) {
      if (!AJOUT_POSSIBLE(nombre, ajout)) {
        ERREUR_INTERNE("TEST_FIN", "partie ajoutee sans retenue impossible");
        ajout = 0;  // the solution is shown in normal form instead
      }
      AFFICHE_NOMBRE(nombre - (uint32_t)ajout);
      AJOUTER((uint32_t)ajout, 0);
    } else {
      AFFICHE_NOMBRE_GAUCHE((int16_t)nombre);
    }
  } else {
    PREPARE_AFFICHE();
    AFFICHE(1, "C'est bien !");
    AFFICHE_ATTENDU(nombre, code);
  }
  PAUSE();
}
