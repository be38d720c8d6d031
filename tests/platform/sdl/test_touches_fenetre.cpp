// The window's keys: SDL's key codes turned into the old console's codes,
// the extended keys as their scan code (typed after a 0), the keypad as
// navigation keys only with Num Lock off, and the keys that give one code.
#include <gtest/gtest.h>

#include "platform/backends/sdl/backend_sdl.h"
#include "platform/keys/codes_touches.h"

namespace {

struct Cas {
  SDL_Keycode touche;
  Uint16 mod;
  int attendu;  // -1: not such a key
};

TEST(ToucheFenetre, ToucheEtendueDonneSonCodeDeBalayage) {
  const Cas cas[] = {
      {SDLK_UP, 0, SCAN_HAUT},          {SDLK_DOWN, 0, SCAN_BAS},
      {SDLK_LEFT, 0, SCAN_GAUCHE},      {SDLK_RIGHT, KMOD_NUM, SCAN_DROITE},
      {SDLK_HOME, 0, SCAN_ORIGINE},     {SDLK_END, 0, SCAN_FIN},
      {SDLK_PAGEUP, 0, SCAN_PAGE_HAUT}, {SDLK_PAGEDOWN, KMOD_SHIFT, SCAN_PAGE_BAS},
      {SDLK_INSERT, 0, SCAN_INSER},     {SDLK_DELETE, KMOD_NUM, SCAN_SUPPR},
      {SDLK_F1, 0, SCAN_F1},            {SDLK_F5, 0, 63},
      {SDLK_F10, KMOD_NUM, SCAN_F10},   {SDLK_F11, 0, -1},
      {SDLK_F12, 0, -1},                {SDLK_a, 0, -1},
      {SDLK_RETURN, 0, -1},             {SDLK_KP_ENTER, 0, -1},
      // The keypad with Num Lock off: the key printed under each digit.
      {SDLK_KP_1, 0, SCAN_FIN},         {SDLK_KP_2, 0, SCAN_BAS},
      {SDLK_KP_3, 0, SCAN_PAGE_BAS},    {SDLK_KP_4, 0, SCAN_GAUCHE},
      {SDLK_KP_5, 0, SCAN_CENTRE},      {SDLK_KP_6, KMOD_SHIFT, SCAN_DROITE},
      {SDLK_KP_7, 0, SCAN_ORIGINE},     {SDLK_KP_8, 0, SCAN_HAUT},
      {SDLK_KP_9, 0, SCAN_PAGE_HAUT},   {SDLK_KP_0, 0, SCAN_INSER},
      {SDLK_KP_PERIOD, 0, SCAN_SUPPR},
      // With Num Lock on its digits come as text, not as keys.
      {SDLK_KP_1, KMOD_NUM, -1},        {SDLK_KP_5, KMOD_NUM, -1},
      {SDLK_KP_0, KMOD_NUM, -1},        {SDLK_KP_PERIOD, KMOD_NUM | KMOD_SHIFT, -1},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(plat::scan_etendu(c.touche, c.mod), c.attendu) << SDL_GetKeyName(c.touche) << " mod " << c.mod;
}

TEST(ToucheFenetre, ToucheDUnSeulCode) {
  const Cas cas[] = {
      {SDLK_RETURN, 0, TOUCHE_ENTREE}, {SDLK_KP_ENTER, KMOD_NUM, TOUCHE_ENTREE},
      {SDLK_ESCAPE, 0, TOUCHE_ECHAP},  {SDLK_BACKSPACE, 0, TOUCHE_EFFACE},
      {SDLK_TAB, 0, TOUCHE_TAB},       {SDLK_a, KMOD_LCTRL, 1},
      {SDLK_c, KMOD_RCTRL, 3},         {SDLK_z, KMOD_LCTRL | KMOD_SHIFT, 26},
      {SDLK_a, 0, -1},                 {SDLK_a, KMOD_SHIFT, -1},
      {SDLK_1, KMOD_LCTRL, -1},        {SDLK_UP, 0, -1},
      {SDLK_SPACE, 0, -1},             {SDLK_KP_1, 0, -1},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(plat::code_simple(c.touche, c.mod), c.attendu) << SDL_GetKeyName(c.touche) << " mod " << c.mod;
}

}  // namespace
