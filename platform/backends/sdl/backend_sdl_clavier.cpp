// The window backend's events and keys: SDL's key-down and text-input events
// translated to the old console's codes, the close button, window exposes;
// the pointer's events go to backend_sdl_pointeur.cpp.
#include <cmath>

#include "platform/backends/sdl/backend_sdl.h"
#include "platform/keys/codes_touches.h"
#include "platform/keys/touches.h"
#include "platform/core/utf8.h"

namespace plat {
namespace {

const int ATTENTE_TEXTE_MS = 50;  // at most, for the text of a digit key

}  // namespace

int scan_etendu(SDL_Keycode s, Uint16 mod) {
  switch (s) {
    case SDLK_UP: return SCAN_HAUT;
    case SDLK_DOWN: return SCAN_BAS;
    case SDLK_LEFT: return SCAN_GAUCHE;
    case SDLK_RIGHT: return SCAN_DROITE;
    case SDLK_HOME: return SCAN_ORIGINE;
    case SDLK_END: return SCAN_FIN;
    case SDLK_PAGEUP: return SCAN_PAGE_HAUT;
    case SDLK_PAGEDOWN: return SCAN_PAGE_BAS;
    case SDLK_INSERT: return SCAN_INSER;
    case SDLK_DELETE: return SCAN_SUPPR;
    default: break;
  }
  if (s >= SDLK_F1 && s <= SDLK_F10) return SCAN_F1 + (int)(s - SDLK_F1);
  if (mod & KMOD_NUM) return -1;
  switch (s) {
    case SDLK_KP_1: return SCAN_FIN;
    case SDLK_KP_2: return SCAN_BAS;
    case SDLK_KP_3: return SCAN_PAGE_BAS;
    case SDLK_KP_4: return SCAN_GAUCHE;
    case SDLK_KP_5: return SCAN_CENTRE;
    case SDLK_KP_6: return SCAN_DROITE;
    case SDLK_KP_7: return SCAN_ORIGINE;
    case SDLK_KP_8: return SCAN_HAUT;
    case SDLK_KP_9: return SCAN_PAGE_HAUT;
    case SDLK_KP_0: return SCAN_INSER;
    case SDLK_KP_PERIOD: return SCAN_SUPPR;
    default: return -1;
  }
}

int code_simple(SDL_Keycode s, Uint16 mod) {
  switch (s) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return TOUCHE_ENTREE;
    case SDLK_ESCAPE: return TOUCHE_ECHAP;
    case SDLK_BACKSPACE: return TOUCHE_EFFACE;
    case SDLK_TAB: return TOUCHE_TAB;
    default: break;
  }
  if ((mod & KMOD_CTRL) && s >= SDLK_a && s <= SDLK_z) return 1 + (int)(s - SDLK_a);
  return -1;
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
    // An input method sends a key's text on its own, a moment after the
    // key-down: a digit key waits for it a little before giving its digit.
    if (!recu && appariement.attend_son_texte()) recu = SDL_WaitEventTimeout(&e, ATTENTE_TEXTE_MS);
  }
  touche_frappee(appariement.sans_texte());
  suivre_zones();
  return !quitter;
}

void Fenetre::traiter(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quitter = true; break;  // the close button, SIGINT, SIGTERM
    case SDL_KEYDOWN: touche(e.key.keysym); break;
    case SDL_TEXTINPUT: texte(e.text.text); break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) appui(e.button.x, e.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) relache();
      break;
    case SDL_MOUSEMOTION: survol(e.motion.x, e.motion.y); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      int x, y;
      vers_surface(e.tfinger.x, e.tfinger.y, x, y);
      if (e.type == SDL_FINGERDOWN) appui(x, y);
      else relache();
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) survol(-1, -1);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
        redessiner();
      break;
    default:
      if (evenement_audio && e.type == evenement_audio) evenement_de_son(e.user.code);
      break;
  }
}

void Fenetre::touche(const SDL_Keysym& k) {
  touche_frappee(appariement.sans_texte());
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
  if (code >= 0) {
    touche_frappee(code);
    return;
  }
  touche_frappee(appariement.touche(k.scancode, k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI | KMOD_MODE)));
}

// Text input gives the characters of any layout as UTF-8; the first one
// belongs to the key pressed just before.
void Fenetre::texte(const char* s) {
  for (const unsigned char* p = (const unsigned char*)s; *p;) {
    uint32_t point = 0;
    const int n = decode_utf8(p, 4, point);
    p += n ? n : 1;  // a malformed byte gives no character
    if (n) touche_frappee(appariement.texte(point));
  }
}

}  // namespace plat
