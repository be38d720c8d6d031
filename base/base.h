// The bottom layer of the program: screen metrics, the frame's geometry,
// screen areas and text placement, keyboard and waiting, internal errors.
// It includes nothing of the program above it, only the platform.
#pragma once

#include <cstdint>
#include <string>

#include "langue/langue.h"  // N_: the texts of tables, looked up where they are drawn

// ---- Screen metrics, set once by CALCULE_METRIQUES (base/metriques.cpp)
extern int16_t MAXX;    // screen width in pixels
extern int16_t MAXY;    // screen height in pixels
extern double R;        // aspect ratio xasp / yasp
extern int16_t H;       // layout height unit: the text area is H + 15 rows high
extern int16_t taille;  // divisor of every triplex size: 2 on EGA/VGA, 3 on CGA
void CALCULE_METRIQUES();  // from the mode initgraph opened

// ---- The frame's geometry, set by CADRE (base/metriques.cpp holds them)
extern int16_t BX;         // cell width, also the distance between rods
extern int16_t BY;         // cell height
extern int16_t orx;        // x of the left edge of rod 0's cells
extern int16_t orysup;     // y of the top of the upper deck (row -3)
extern int16_t oryinf;     // y of the top of the lower deck (row 1)
extern int16_t haut_barre; // rows kept above the frame for the top bar
extern int16_t bas_cadre;  // y of the last row of the bottom rail

// ---- Screen areas and text output (base/ecran.cpp)
void PREPARE_ECRAN();    // whole screen, cleared
void PREPARE_BOULIER();  // abacus area, cleared
void PREPARE_AFFICHE();  // text area under the abacus, cleared
void ECRAN(int ligne, int code, const char* m);  // full-screen line grid
// Line ligne of that grid, where a text is typed next: a tap types touche
// (-1: nothing) and opens a phone's or tablet's own keyboard.
void LIGNE_DE_TEXTE(int ligne, int touche);
void AFFICHE(int ligne, const char* m);          // line 0..2 of the text area
void BARRE_MENU(const char* msg);                // top bar, cleared, msg centred
// The learner whose work is recorded, named in the top right corner of the
// menus and of the top bar wherever the text of that line leaves room, so
// that a child sees who is recorded. "" (no records) shows nothing.
void coin_eleve_nom(const std::string& nom);
// Draws the name on line 0 of a full-screen page in the small font, right of
// x_libre, the end of what that line holds; the small font stays set.
void coin_eleve(int x_libre);
void AFFICHE_FLECHE();                           // the page arrow, bottom right
void AFFICHE_SIGNE(int indice);                  // small arrow under rod indice
// A number in decimal, held by the caller for as long as the text is needed.
struct Decimal {
  char ch[21];
};
Decimal DECIMAL(int64_t nombre);

// ---- The words that stand for keys (base/mots_touches.cpp). Text placement
// declares the pointer zones of what it draws: a tap on a key word is that key.
void ZONES_MOTS(int x, int y, const char* m);  // m drawn at (x, y) in the current font
int TOUCHE_ENTREE_MENU(const char* m);         // '0' .. '9' or Esc for a menu line, else -1
// The answer yes to a "(o/n)" question: the letter the hint names in the
// language of the texts ("o" in French), either case.
bool OUI(int touche);

// ---- Keyboard and waiting (base/clavier.cpp)
int CLAVIER();              // one key: a character code or a scan code alone
int CARACTERE();            // one key as typed: its character, 0 for an extended key
// One key, both ways: CLAVIER's code, and in caractere what the layout
// typed (0 for an extended key), for a screen that takes digits by their
// place and signs as typed.
int CLAVIER_ET_CARACTERE(int& caractere);
void PAUSE();               // one key read and discarded, both codes of an extended key
void ATTENDRE(int couleur); // dot border, flush of pending keys, screen cleared
// The menus' choices: 1 to 9 for a digit, or for the keypad key in the same
// place with Num Lock off (End is 1, Up is 8); 0 for any other key.
int CHIFFRE_CHOISI(int touche);

// ---- Internal errors (base/erreur.cpp): a caller broke a precondition; the
// operation is refused, one line goes to standard error and the trace, the
// program goes on.
void ERREUR_INTERNE(const char* procedure, const char* raison);
