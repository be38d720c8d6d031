// Screen metrics, computed once from the mode, and the frame geometry CADRE
// computes from them: every layout derives from these.
#include "base/base.h"
#include "platform/graphics.h"

int16_t MAXX = 0;
int16_t MAXY = 0;
double R = 0;
int16_t H = 0;
int16_t taille = 0;

int16_t BX = 0;
int16_t BY = 0;
int16_t orx = 0;
int16_t orysup = 0;
int16_t oryinf = 0;
int16_t haut_barre = 0;
int16_t bas_cadre = 0;

void CALCULE_METRIQUES() {
  int xasp = 0, yasp = 0;
  getaspectratio(&xasp, &yasp);
  R = (double)xasp / (double)yasp;
  MAXX = (int16_t)(getmaxx() + 1);
  MAXY = (int16_t)(getmaxy() + 1);
  H = (int16_t)((MAXY - MAXX * R * 7.0 / 16.0) / 2.0);
  // 110 / H is 1 for H from 56 to 110; a layout without room (H <= 0) is
  // treated like a small screen rather than divided by.
  taille = (H > 0 && 110 / H == 1) ? 2 : 3;
}
