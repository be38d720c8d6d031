// The window's pointer: a mouse click or a finger tap on the picture is a tap
// at that point of the emulated screen, which the program turns into the key
// of what it drew there; on the strip of soft keys (--soft-keys) it types
// that key. The hand cursor shows over what a tap would type.
#include "platform/backends/sdl/backend_sdl.h"
#include "platform/core/zones.h"

namespace plat {

// Before the video starts: its hints.
void Fenetre::ouvrir_pointeur(const Options& o) {
  // A finger gives finger events only, a mouse mouse events only: no tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  avec_bande = o.soft_keys;
  enfoncee = -1;
  souris_x = souris_y = -1;
  serie_vue = ~0u;
  main_montree = false;
}

// Once the window is there.
void Fenetre::creer_curseur() {
  if (!curseur_main) curseur_main = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
}

void Fenetre::fermer_pointeur() {
  if (curseur_main) SDL_FreeCursor(curseur_main);
  curseur_main = nullptr;
}

bool Fenetre::point_ecran(int x, int y, int& ex, int& ey) const {
  if (ou.vide() || x < ou.x || y < ou.y || x >= ou.x + ou.w || y >= ou.y + ou.h) return false;
  // The screen pixel under the window pixel's centre.
  ex = (int)((2LL * (x - ou.x) + 1) * w / (2LL * ou.w));
  ey = (int)((2LL * (y - ou.y) + 1) * h / (2LL * ou.h));
  return true;
}

// Finger points are fractions of the window; the surface may have more
// pixels than the window has points.
void Fenetre::vers_surface(float fx, float fy, int& x, int& y) const {
  SDL_Surface* s = fenetre ? SDL_GetWindowSurface(fenetre) : nullptr;
  x = s ? (int)(fx * s->w) : -1;
  y = s ? (int)(fy * s->h) : -1;
}

void Fenetre::appui(int x, int y) {
  const int k = avec_bande ? bande.touche_sous(x, y) : -1;
  if (k >= 0) {
    const ToucheEcran& t = touches_ecran()[k];
    for (int i = 0; i < t.n; ++i) touche_frappee(code_touche(t, i));
    enfoncee = k;
    redessiner();
    return;
  }
  int ex, ey;
  if (point_ecran(x, y, ex, ey)) tap_frappe(ex, ey);
}

void Fenetre::relache() {
  if (enfoncee < 0) return;
  enfoncee = -1;
  redessiner();
}

void Fenetre::survol(int x, int y) {
  souris_x = x;
  souris_y = y;
  serie_vue = ~0u;
  suivre_zones();
}

void Fenetre::suivre_zones() {
  if (!curseur_main || zones_serie() == serie_vue) return;
  serie_vue = zones_serie();
  int ex, ey;
  const bool sur_touche = avec_bande && bande.touche_sous(souris_x, souris_y) >= 0;
  const bool main = sur_touche || (point_ecran(souris_x, souris_y, ex, ey) && zones_touchable(ex, ey));
  if (main == main_montree) return;
  main_montree = main;
  SDL_SetCursor(main ? curseur_main : SDL_GetDefaultCursor());
}

// The strip is drawn at the window's size, then only its band is copied to
// the surface, in whatever format the surface has.
void Fenetre::dessiner_bande(SDL_Surface* s) {
  if (!avec_bande || place_bande.vide()) return;
  pixels_bande.assign((size_t)s->w * s->h, 0);
  bande.dessiner(pixels_bande.data(), s->w, s->w, s->h, enfoncee);
  SDL_Surface* b = SDL_CreateRGBSurfaceWithFormatFrom(pixels_bande.data(), s->w, s->h, 32, s->w * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  SDL_Rect r = {place_bande.x, place_bande.y, place_bande.w, place_bande.h};
  if (b) SDL_BlitSurface(b, &r, s, &r);
  SDL_FreeSurface(b);
}

}  // namespace plat
