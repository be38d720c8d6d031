// The window backend, over SDL2: the framebuffer shown at 4:3 whatever the
// mode, keys translated to the old console's codes, the speaker as a square
// wave. The only file of the program that includes SDL.
#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/machine.h"
#include "platform/touches.h"

namespace plat {
namespace {

const int VOLUME = 2500;  // of 32767: a moderate square wave
const int FREQUENCE = 44100;

std::atomic<unsigned> hz_actuel{0};
double phase = 0;  // only the audio thread touches it

void remplir_son(void*, Uint8* flux, int octets) {
  Sint16* e = (Sint16*)flux;
  int n = octets / 2;
  unsigned hz = hz_actuel.load();
  for (int i = 0; i < n; ++i) {
    if (!hz) {
      e[i] = 0;
      continue;
    }
    phase += (double)hz / FREQUENCE;
    if (phase >= 1) phase -= std::floor(phase);
    e[i] = (Sint16)(phase < 0.5 ? VOLUME : -VOLUME);
  }
}

// Keys that give no text: editing keys, and the extended keys as 0 then their
// scan code. The keypad gives navigation keys only with Num Lock off; with it
// on its digits come as text.
int scan_etendu(SDL_Keycode s, Uint16 mod) {
  switch (s) {
    case SDLK_UP: return 72;
    case SDLK_DOWN: return 80;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_HOME: return 71;
    case SDLK_END: return 79;
    case SDLK_PAGEUP: return 73;
    case SDLK_PAGEDOWN: return 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    default: break;
  }
  if (s >= SDLK_F1 && s <= SDLK_F10) return 59 + (int)(s - SDLK_F1);
  if (mod & KMOD_NUM) return -1;
  switch (s) {
    case SDLK_KP_1: return 79;
    case SDLK_KP_2: return 80;
    case SDLK_KP_3: return 81;
    case SDLK_KP_4: return 75;
    case SDLK_KP_5: return 76;
    case SDLK_KP_6: return 77;
    case SDLK_KP_7: return 71;
    case SDLK_KP_8: return 72;
    case SDLK_KP_9: return 73;
    case SDLK_KP_0: return 82;
    case SDLK_KP_PERIOD: return 83;
    default: return -1;
  }
}

int code_simple(SDL_Keycode s, Uint16 mod) {
  switch (s) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    default: break;
  }
  if ((mod & KMOD_CTRL) && s >= SDLK_a && s <= SDLK_z) return 1 + (int)(s - SDLK_a);
  return -1;
}

class Fenetre : public Backend {
 public:
  bool ouvrir(int largeur, int hauteur, const Options& o) override;
  void fermer() override;
  bool temps_reel() const override { return true; }
  bool attendre(double ms) override;
  void presenter(const uint8_t* pixels, int largeur, int hauteur, const uint32_t* palette,
                 int couleurs) override;
  void son(unsigned hz) override;

 private:
  void traiter(const SDL_Event& e);
  void touche(const SDL_Keysym& k);
  void texte(const char* utf8);
  void redessiner();
  void basculer_plein_ecran();

  SDL_Window* fenetre = nullptr;
  SDL_AudioDeviceID audio = 0;
  bool audio_essaye = false;
  bool quitter = false;
  std::vector<uint8_t> image;  // the last frame, redrawn on expose and resize
  int w = 0, h = 0;
  uint32_t couleurs_rgb[256] = {};
  std::vector<uint32_t> tampon;  // the frame scaled to the window, ARGB
  std::vector<int> colonnes;
};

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

bool Fenetre::attendre(double ms) {
  if (!fenetre) {  // after closegraph: time still passes, nothing to answer
    if (ms > 0) SDL_Delay((Uint32)std::ceil(ms));
    return !quitter;
  }
  SDL_Event e;
  int recu;
  if (ms < 0) recu = SDL_WaitEvent(&e);
  else if (ms == 0) recu = SDL_PollEvent(&e);
  else recu = SDL_WaitEventTimeout(&e, (int)std::ceil(ms));
  while (recu) {
    traiter(e);
    recu = SDL_PollEvent(&e);
  }
  return !quitter;
}

void Fenetre::traiter(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quitter = true; break;  // the close button, SIGINT, SIGTERM
    case SDL_KEYDOWN: touche(e.key.keysym); break;
    case SDL_TEXTINPUT: texte(e.text.text); break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
        redessiner();
      break;
    default: break;
  }
}

void Fenetre::touche(const SDL_Keysym& k) {
  bool entree = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
  if (k.sym == SDLK_F11 || (entree && (k.mod & KMOD_ALT))) {
    basculer_plein_ecran();
    return;
  }
  int scan = scan_etendu(k.sym, k.mod);
  if (scan >= 0) {
    touche_frappee(0);
    touche_frappee(scan);
    return;
  }
  int code = code_simple(k.sym, k.mod);
  if (code >= 0) touche_frappee(code);
}

// Text input gives the characters of any layout as UTF-8.
void Fenetre::texte(const char* s) {
  const unsigned char* p = (const unsigned char*)s;
  while (*p) {
    uint32_t point = *p;
    int suite = point >= 0xF0 ? 3 : point >= 0xE0 ? 2 : point >= 0xC0 ? 1 : 0;
    if (suite) point &= 0x3F >> suite;
    ++p;
    for (; suite > 0 && (*p & 0xC0) == 0x80; --suite, ++p) point = (point << 6) | (*p & 0x3F);
    int code = code_caractere(point);
    if (code >= 0) touche_frappee(code);
  }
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

// The device opens at the first tone, so that a silent run never opens one;
// without a device the run goes on silent.
void Fenetre::son(unsigned hz) {
  hz_actuel = hz;
  if (hz && !audio_essaye) {
    audio_essaye = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec voulu = {}, obtenu = {};
      voulu.freq = FREQUENCE;
      voulu.format = AUDIO_S16SYS;
      voulu.channels = 1;
      voulu.samples = 512;
      voulu.callback = remplir_son;
      audio = SDL_OpenAudioDevice(nullptr, 0, &voulu, &obtenu, 0);
    }
  }
  if (audio) SDL_PauseAudioDevice(audio, hz ? 0 : 1);
}

}  // namespace

Backend* creer_backend_fenetre() { return new Fenetre(); }

}  // namespace plat
