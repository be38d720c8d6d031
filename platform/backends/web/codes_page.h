// What the page's script and its C++ half agree on: how the script packs a
// key or a tap into one number of the key queue, and which of the browser's
// key names give which code. Written here once; the script gets them in
// tables.js, generated at build time by tools/tables_page.cpp. No emscripten
// here, so that the native generator can read it.
#pragma once

#include "platform/keys/codes_touches.h"

namespace plat {

// ---- The numbers of the page's key queue: a console code; minus a Unicode
// code point for a character typed; a digit-row key from RANGEE up; a tap
// from TAP_EN_FILE up; VIDE_EN_FILE when the queue is empty.
// A digit-row key: RANGEE, plus its place (0 for the 1 key ... 9 for the 0
// key) times PLACE, plus the code point it typed (0 for none).
constexpr int RANGEE = 1 << 24, PLACE = 1 << 21;
// A tap at (x, y) of the emulated screen: TAP_EN_FILE + y * LIGNE_TAP + x.
constexpr int TAP_EN_FILE = 1 << 29;
constexpr int LIGNE_TAP = 4096;
constexpr int VIDE_EN_FILE = 1 << 30;

// ---- The browser's names of the keys (KeyboardEvent.key) that give a code
// of their own; any other key gives the character it typed.
struct ClePage {
  const char* nom;
  int code;
};
// The extended keys: CODE_ETENDU, then this scan code.
constexpr ClePage ETENDUES_PAGE[] = {
    {"ArrowUp", SCAN_HAUT},     {"ArrowDown", SCAN_BAS},       {"ArrowLeft", SCAN_GAUCHE},
    {"ArrowRight", SCAN_DROITE}, {"Home", SCAN_ORIGINE},        {"End", SCAN_FIN},
    {"PageUp", SCAN_PAGE_HAUT}, {"PageDown", SCAN_PAGE_BAS},   {"Insert", SCAN_INSER},
    {"Delete", SCAN_SUPPR},     {"Clear", SCAN_CENTRE},        {"F1", SCAN_F1},
    {"F2", SCAN_F1 + 1},        {"F3", SCAN_F1 + 2},           {"F4", SCAN_F1 + 3},
    {"F5", SCAN_F1 + 4},        {"F6", SCAN_F1 + 5},           {"F7", SCAN_F1 + 6},
    {"F8", SCAN_F1 + 7},        {"F9", SCAN_F1 + 8},           {"F10", SCAN_F10},
};
// The keys of one character code.
constexpr ClePage SIMPLES_PAGE[] = {
    // Not Tab: in the page it moves the focus, as everywhere on the web, so
    // that the keyboard can leave the screen for the page's buttons.
    {"Enter", TOUCHE_ENTREE}, {"Escape", TOUCHE_ECHAP}, {"Backspace", TOUCHE_EFFACE},
};

}  // namespace plat
