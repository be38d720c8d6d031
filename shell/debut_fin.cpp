// Start-up and the end of a run: graphics mode, the random seed, the screen
// metrics every layout derives from, and the farewell screen.
#include <cstdio>
#include <cstdlib>

#include "abacus/abacus.h"
#include "activities/activities.h"
#include "base/base.h"
#include "platform/graphics.h"
#include "activities/results/ecrans_resultats.h"
#include "shell/shell.h"

// Drivers and fonts are part of the program; nothing is loaded from disk.
static void ENREGISTRE_PILOTES() {
  registerfarbgidriver(CGA_driver_far);
  registerbgidriver(EGAVGA_driver);
  registerfarbgifont(triplex_font_far);
  registerfarbgifont(small_font_far);
}

void DEBUT() {
  pc_srand((unsigned)(pc_time() & 0xFFFF));
  ENREGISTRE_PILOTES();
  int pilote = DETECT, mode = 0;
  initgraph(&pilote, &mode, "");
  int erreur = graphresult();
  if (erreur != 0) {
    // Nothing of the layout can be computed without a mode: stop here.
    std::printf(traduire("ERREUR DU SYSTEME GRAPHIQUE:  %d\n"), erreur);
    std::fflush(stdout);
    std::exit(1);
  }
  CALCULE_METRIQUES();
  setlinestyle(0, 0, 1);
  // The small font at user size; the graphics layer takes a divisor of 0
  // (the CGA layout's H / 50) as 1.
  setusercharsize((int)(H / 4.3), (int)(10 * R), H / 25, H / 50);
}

static void TONALITE(unsigned hz, unsigned ms) {
  sound(hz);
  delay(ms);
  nosound();
}

void FIN() {
  PREPARE_ECRAN();
  settextstyle(1, 0, 12 / taille);
  ECRAN(2, 0, "VOUS AVEZ TERMINE");
  TONALITE(100, 300);
  ECRAN(6, 0, "AU REVOIR");
  TONALITE(110, 500);
  ECRAN(9, 0, "ET A BIENTOT ...");
  TONALITE(120, 500);
  ATTENDRE(20);
  closegraph();
}

void PROGRAMME() {
  DEBUT();
  BILLE();
  PRESENTATION();
  QUI_ETES_VOUS();
  MENU_PRINCIPAL();
  FIN();
}
