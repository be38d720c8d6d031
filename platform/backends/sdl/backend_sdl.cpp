// The window backend, over SDL2: the framebuffer shown at 4:3 whatever the
// mode. Keys are in backend_sdl_clavier.cpp, the speaker in backend_sdl_son.cpp.
#include "platform/backends/sdl/backend_sdl.h"
#include "platform/core/zones.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/run/machine.h"
#include "platform/core/onde_carree.h"

namespace plat {

// SDL hands the window's title to X in the C library's character type: in
// the C locale the desktop got no UTF-8 title (_NET_WM_NAME) and showed the
// bytes of the dash as Latin-1. A UTF-8 one serves while the window is made,
// and only then: SDL 2.26 overruns a buffer on non-ASCII keys typed under a
// UTF-8 character type (text converted twice).
static SDL_Window* creer_fenetre(const Rect& taille, Uint32 drapeaux) {
  const char* avant = std::setlocale(LC_CTYPE, nullptr);
  const std::string ancienne = avant ? avant : "C";
  std::setlocale(LC_CTYPE, "C.UTF-8");
  SDL_Window* f = SDL_CreateWindow(traduire(TITRE_FENETRE), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   taille.w, taille.h, drapeaux);
  std::setlocale(LC_CTYPE, ancienne.c_str());
  return f;
}

// The window of --scale=N, lowered with a line on the error output when it
// would not fit in the usable desktop: a title bar above the screen cannot
// be caught to move the window.
static Rect taille_a_l_echelle_dite(int n, const SDL_Rect& bureau, double part_image) {
  int echelle = n;
  const Rect taille = taille_a_l_echelle(n, bureau.w, bureau.h, part_image, echelle);
  if (echelle != n)
    std::fprintf(stderr, traduire("boulier: --scale=%d : la fenêtre dépasserait le bureau (%d×%d) ; %s\n"), n,
                 bureau.w, bureau.h,
                 echelle ? formater(traduire("échelle %d à la place"), echelle).c_str()
                         : traduire("fenêtre à la taille du bureau"));
  return taille;
}

// The designed message names only the graphics error's number: SDL's own
// words go to the error output, so that a failed start says its cause.
static bool echec_video(const char* cause) {
  std::fprintf(stderr, traduire("boulier: pas de fenêtre : %s\n"), cause ? cause : SDL_GetError());
  return false;
}

bool Fenetre::ouvrir(int largeur, int hauteur, const Options& o) {
  fermer();
  // The window surface, not an accelerated renderer: software GL would cost
  // tens of MiB and a thread per core for a 640-pixel screen.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  ouvrir_pointeur(o);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return echec_video(nullptr);
  // With no display SDL falls back to a driver that shows nothing; a run
  // nobody can see is a failed start, unless that driver was asked for.
  const char* pilote = SDL_GetCurrentVideoDriver();
  const char* demande = std::getenv("SDL_VIDEODRIVER");
  bool invisible = pilote && (!std::strcmp(pilote, "offscreen") || !std::strcmp(pilote, "dummy"));
  if (!pilote || (invisible && !(demande && !std::strcmp(demande, pilote)))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return echec_video(traduire("aucun écran (DISPLAY ou WAYLAND_DISPLAY)"));
  }
  SDL_Rect bureau = {0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &bureau) != 0) bureau = {0, 0, 0, 0};
  // With the soft keys, room beside the picture for them.
  const double part_image = o.soft_keys ? 2.0 / 3 : 1;
  Rect taille = taille_fenetre((int)(bureau.w * part_image), bureau.h);
  if (o.scale > 0) taille = taille_a_l_echelle_dite(o.scale, bureau, part_image);
  if (o.soft_keys) taille.w = taille.w * 3 / 2;  // a third of the window for them
  Uint32 drapeaux = SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  fenetre = creer_fenetre(taille, drapeaux);
  if (!fenetre) {
    const bool echec = echec_video(nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return echec;
  }
  SDL_StartTextInput();
  creer_curseur();
  quitter = false;
  appariement = Appariement();
  amplitude = amplitude_du_volume(o.volume);
  w = largeur;
  h = hauteur;
  image.assign((size_t)w * h, 0);
  ou = Rect{};
  redessiner();  // black at once: the window shows before the first drawing
  return true;
}

void Fenetre::fermer() {
  taire();
  son(0);
  if (audio) SDL_CloseAudioDevice(audio);
  audio = 0;
  fermer_voix();
  if (audio_essaye) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_essaye = false;
  if (fenetre) {
    fermer_pointeur();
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
                        int couleurs, const std::vector<Rect>& zones) {
  if (largeur != w || hauteur != h) return;
  for (const Rect& z : zones)
    for (int y = z.y; y < z.y + z.h; ++y)
      std::memcpy(&image[(size_t)y * w + z.x], pixels + (size_t)y * w + z.x, (size_t)z.w);
  bool autres = false;  // the palette is the mode's: it changes only with the mode
  for (int i = 0; i < couleurs && i < 256; ++i) {
    uint32_t c = 0xFF000000u | palette[i];
    autres |= c != couleurs_rgb[i];
    couleurs_rgb[i] = c;
  }
  if (autres) redessiner();
  else redessiner(zones);
}

Rect Fenetre::zone_image(int sw, int sh) const { return disposer(sw, sh, avec_bande).ecran; }

constexpr int CIBLE_DOIGT = 44;  // the least target a finger hits, in window pixels (WCAG's 44)

// The picture's place, scale and colours for the surface as it is now.
bool Fenetre::preparer_surface(SDL_Surface* s) {
  const Disposition d = disposer(s->w, s->h, avec_bande);
  ou = d.ecran;
  if (d.bande.x != place_bande.x || d.bande.y != place_bande.y || d.bande.w != place_bande.w ||
      d.bande.h != place_bande.h)
    bande.placer(d.bande);
  place_bande = d.bande;
  if (ou.vide() || w <= 0) return false;
  // A finger's least target, 44 pixels of the window, in the screen's pixels.
  zones_cible((CIBLE_DOIGT * w + ou.w - 1) / ou.w, (CIBLE_DOIGT * h + ou.h - 1) / ou.h);
  if (!agrandisseur.pret(w, h, ou.w, ou.h)) agrandisseur.preparer(w, h, ou.w, ou.h);
  direct = s->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(s);
  for (int i = 0; i < 256; ++i) {
    uint32_t c = couleurs_rgb[i];
    teintes[i] = direct ? SDL_MapRGB(s->format, (Uint8)(c >> 16), (Uint8)(c >> 8), (Uint8)c) : c;
  }
  if (!direct) tampon.resize((size_t)ou.w * ou.h);
  return true;
}

// Scales the picture's rectangle cible (picture coordinates) into the surface.
void Fenetre::peindre(SDL_Surface* s, const Rect& cible) {
  if (direct) {
    uint32_t* origine = (uint32_t*)((uint8_t*)s->pixels + (size_t)ou.y * s->pitch) + ou.x;
    agrandisseur.dessiner(image.data(), teintes, cible, origine, s->pitch / 4);
    return;
  }
  agrandisseur.dessiner(image.data(), teintes, cible, tampon.data(), ou.w);
  SDL_Surface* cadre = SDL_CreateRGBSurfaceWithFormatFrom(tampon.data(), ou.w, ou.h, 32, ou.w * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
  SDL_Rect de = {cible.x, cible.y, cible.w, cible.h}, vers = {ou.x + cible.x, ou.y + cible.y, 0, 0};
  if (cadre) SDL_BlitSurface(cadre, &de, s, &vers);
  SDL_FreeSurface(cadre);
}

// The whole window: black bands around the picture, the soft keys in theirs.
void Fenetre::redessiner() {
  SDL_Surface* s = fenetre ? SDL_GetWindowSurface(fenetre) : nullptr;
  if (!s || !preparer_surface(s)) return;
  const SDL_Rect bandes[4] = {{0, 0, s->w, ou.y},
                              {0, ou.y + ou.h, s->w, s->h - ou.y - ou.h},
                              {0, ou.y, ou.x, ou.h},
                              {ou.x + ou.w, ou.y, s->w - ou.x - ou.w, ou.h}};
  SDL_FillRects(s, bandes, 4, SDL_MapRGB(s->format, 0, 0, 0));
  dessiner_bande(s);
  peindre(s, Rect{0, 0, ou.w, ou.h});
  SDL_UpdateWindowSurface(fenetre);
}

// Only the changed rectangles, each scaled with the neighbours the filter
// mixes into it, and only those sent to the display.
void Fenetre::redessiner(const std::vector<Rect>& zones) {
  SDL_Surface* s = fenetre ? SDL_GetWindowSurface(fenetre) : nullptr;
  if (!s || zones.empty()) return;
  if (ou.vide() || ou.x + ou.w > s->w || ou.y + ou.h > s->h || !agrandisseur.pret(w, h, ou.w, ou.h))
    return redessiner();  // the surface changed under us
  std::vector<SDL_Rect> envoyes;
  for (const Rect& z : zones) {
    Rect c = agrandisseur.cible(z);
    if (c.vide()) continue;
    peindre(s, c);
    envoyes.push_back({ou.x + c.x, ou.y + c.y, c.w, c.h});
  }
  if (!envoyes.empty()) SDL_UpdateWindowSurfaceRects(fenetre, envoyes.data(), (int)envoyes.size());
}

Backend* creer_backend_fenetre() { return new Fenetre(); }

}  // namespace plat

// What the program finds in the module (platform/run/modules.cpp).
extern "C" __attribute__((visibility("default"))) plat::Backend* boulier_creer_fenetre() {
  return plat::creer_backend_fenetre();
}
