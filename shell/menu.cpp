// The main menu: one key starts an activity, Esc leaves the program.
#include "activities/activities.h"
#include "base/base.h"
#include "platform/graphics.h"
#include "activities/results/ecrans_resultats.h"
#include "records/carnet.h"
#include "shell/shell.h"

// Each entry is its digit or the keypad key in the same place with Num Lock
// off (the capital letters O P Q K L M share those codes).
static void LANCE_ENTREE(signed char touche) {
  switch (CHIFFRE_CHOISI(touche)) {
    case 1: PRESENTATION_BOULIER(); break;
    case 2: UTILISATION(); break;
    case 3: MENU_COURS(1); break;
    case 4: MENU_EXO(); break;
    case 5: LIBRE(); break;
    case 6: if (RESULTATS_DISPONIBLES()) RESULTATS(); break;
    case 7: if (carnet_actif()) ENTRAINEMENT(); break;
    case 8: if (carnet_actif()) CALCUL_MENTAL(); break;
    default: break;
  }
}

static void DESSINE_MENU() {
  PREPARE_ECRAN();
  settextstyle(1, 0, 12 / taille);
  setcolor(9);
  ECRAN(1, 0, "MENU PRINCIPAL");
  setcolor(15);
  coin_eleve(0);  // line 0 is free above the heading
  ECRAN(4, 1, "1-   Présentation du boulier");
  ECRAN(5, 1, "2-   Comment utiliser le boulier...");
  ECRAN(6, 1, "3-   Cours");
  ECRAN(7, 1, "4-   Exercices");
  ECRAN(8, 1, "5-   Utilisation libre du boulier");
  ECRAN(9, 1, "esc- Quitter le programme");
  if (RESULTATS_DISPONIBLES()) ECRAN(10, 1, "6-   Résultats");  // only once records exist
  if (carnet_actif()) {  // made from the learner's records, kept in them
    ECRAN(11, 1, "7-   Entraînement");
    ECRAN(11, 5, "8-   Calcul mental");
  }
}

void MENU_PRINCIPAL() {
  signed char touche = 0;  // codes above 127 match no entry
  for (;;) {
    LANCE_ENTREE(touche);
    DESSINE_MENU();
    touche = (signed char)CLAVIER();
    if (touche == TOUCHE_ECHAP) return;
  }
}
