// The window backend, over SDL2: the framebuffer shown at 4:3 whatever the
// mode. Keys are in backend_sdl_clavier.cpp, the speaker in backend_sdl_son.cpp.
#include "platform/backend_sdl.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/machine.h"

namespace plat {

bool Fenetre::ouvrir(int largeur, int hauteur, const Options& o) {
  fermer();
  // The window surface, not an accelerated renderer: software GL would cost
  // tens of MiB and a thread per core for a 640-pixel screen.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // With no display SDL falls back to a driver that shows nothing; a run
  // nobody can see is a failed start, unless that driver was asked for.
  const char* pilote = SDL_GetCurrentVideoDriver();
  const char* demande = std::getenv("SDL_VIDEODRIVER");
  bool invisible = pilote && (!std::strcmp(pilote, "offscreen") || !std::strcmp(pilote, "dummy"));
  if (!pilote || (invisible && !(demande && !std::strcmp(demande, pilote)))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  int n = o.scale;
  SDL_Rect r;
  if (n <= 0 && SDL_GetDisplayUsableBounds(0, &r) == 0)
    n = std::min(r.w / 640, (r.h - 40) / 480);  // room left for the title bar
  if (n <= 0) n = 1;
  Uint32 drapeaux = SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  fenetre = SDL_CreateWindow("Boulier chinois", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             640 * n, 480 * n, drapeaux);
  if (!fenetre) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_StartTextInput();
  quitter = false;
  w = largeur;
  h = hauteur;
  image.assign((size_t)w * h, 0);
  redessiner();  // black at once: the window shows before the first drawing
  return true;
}

void Fenetre::fermer() {
  son(0);
  if (audio) SDL_CloseAudioDevice(audio);
  audio = 0;
  if (audio_essaye) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_essaye = false;
  if (fenetre) {
    SDL_StopTextInput();
    SDL_DestroyWindow(fenetre);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  fenetre = nullptr;
}

void Fenetre::basculer_plein_ecran() {
  bool plein = SDL_GetWindowFlags(fenetre) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(fenetre, plein ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redessiner();
}

void Fenetre::presenter(const uint8_t* pixels, int largeur, int hauteur, const uint32_t* palette,
                        int couleurs) {
  if (largeur != w || hauteur != h) return;
  std::memcpy(image.data(), pixels, image.size());
  for (int i = 0; i < couleurs && i < 256; ++i) couleurs_rgb[i] = 0xFF000000u | palette[i];
  redessiner();
}

// The frame scaled by nearest pixel into the largest 4:3 rectangle of the
// window, black bands around it. A 32-bit window surface is written in
// place; any other goes through a conversion.
void Fenetre::redessiner() {
  SDL_Surface* s = fenetre ? SDL_GetWindowSurface(fenetre) : nullptr;
  if (!s || w <= 0) return;
  int rw = s->w, rh = s->h;
  if (rw * 3 > rh * 4) rw = rh * 4 / 3;
  else rh = rw * 3 / 4;
  if (rw <= 0 || rh <= 0) return;
  bool direct = s->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(s);
  uint32_t teintes[256];
  for (int i = 0; i < 256; ++i) {
    uint32_t c = couleurs_rgb[i];
    teintes[i] = direct ? SDL_MapRGB(s->format, (Uint8)(c >> 16), (Uint8)(c >> 8), (Uint8)c) : c;
  }
  SDL_Rect ou = {(s->w - rw) / 2, (s->h - rh) / 2, rw, rh};
  const SDL_Rect bandes[4] = {{0, 0, s->w, ou.y},
                              {0, ou.y + rh, s->w, s->h - ou.y - rh},
                              {0, ou.y, ou.x, rh},
                              {ou.x + rw, ou.y, s->w - ou.x - rw, rh}};
  SDL_FillRects(s, bandes, 4, SDL_MapRGB(s->format, 0, 0, 0));
  if (!direct) tampon.resize((size_t)rw * rh);
  colonnes.resize((size_t)rw);
  for (int x = 0; x < rw; ++x) colonnes[x] = x * w / rw;
  for (int y = 0; y < rh; ++y) {
    const uint8_t* src = &image[(size_t)(y * h / rh) * w];
    uint32_t* dst = direct ? (uint32_t*)((uint8_t*)s->pixels + (size_t)(ou.y + y) * s->pitch) + ou.x
                           : &tampon[(size_t)y * rw];
    for (int x = 0; x < rw; ++x) dst[x] = teintes[src[colonnes[x]]];
  }
  if (!direct) {
    SDL_Surface* cadre = SDL_CreateRGBSurfaceWithFormatFrom(tampon.data(), rw, rh, 32, rw * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
    if (cadre) SDL_BlitSurface(cadre, nullptr, s, &ou);
    SDL_FreeSurface(cadre);
  }
  SDL_UpdateWindowSurface(fenetre);
}

Backend* creer_backend_fenetre() { return new Fenetre(); }

}  // namespace plat
