// The codes a key gives a read: the old console's character codes, and for an
// extended key a 0 followed by its scan code. One set for the program, the
// backends, the key scripts and the tests. Scan codes share their values with
// capital letters (Down is 'P', End is 'O'): a read of a scan code alone
// (CLAVIER) cannot tell them apart, and the design counts on it.
#pragma once

// ---- Character codes
constexpr int TOUCHE_EFFACE = 8;    // Backspace
constexpr int TOUCHE_TAB = 9;
constexpr int TOUCHE_ENTREE = 13;
constexpr int TOUCHE_ECHAP = 27;    // Esc
constexpr int TOUCHE_ESPACE = 32;

// ---- Extended keys: CODE_ETENDU, then the scan code
constexpr int CODE_ETENDU = 0;
constexpr int SCAN_F1 = 59;         // F1 to F10 follow on: 59 to 68
constexpr int SCAN_F10 = 68;
constexpr int SCAN_ORIGINE = 71;    // Home, keypad 7
constexpr int SCAN_HAUT = 72;       // Up, keypad 8
constexpr int SCAN_PAGE_HAUT = 73;  // PgUp, keypad 9
constexpr int SCAN_GAUCHE = 75;     // Left, keypad 4
constexpr int SCAN_CENTRE = 76;     // keypad 5 with Num Lock off
constexpr int SCAN_DROITE = 77;     // Right, keypad 6
constexpr int SCAN_FIN = 79;        // End, keypad 1
constexpr int SCAN_BAS = 80;        // Down, keypad 2
constexpr int SCAN_PAGE_BAS = 81;   // PgDn, keypad 3
constexpr int SCAN_INSER = 82;      // Ins, keypad 0
constexpr int SCAN_SUPPR = 83;      // Del, keypad period
// No key gives it: a tap on a bead cell, whose rod and row follow as two
// more codes, CELLULE_TIGE + rod (0 to 12) and CELLULE_RANG + 3 + row (-3 to
// 7), so that the cursor goes straight there.
constexpr int SCAN_CELLULE = 1;
constexpr int CELLULE_TIGE = 'A';
constexpr int CELLULE_RANG = 'a';
