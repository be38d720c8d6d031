// The application shell: screen metrics, screen areas and text placement,
// keyboard and waiting, the main menu, start-up and the farewell screen.
#pragma once

#include <cstdint>

// ---- Screen metrics, set once by DEBUT (shell/debut_fin.cpp)
extern int16_t MAXX;    // screen width in pixels
extern int16_t MAXY;    // screen height in pixels
extern double R;        // aspect ratio xasp / yasp
extern int16_t H;       // layout height unit: the text area is H + 15 rows high
extern int16_t taille;  // divisor of every triplex size: 2 on EGA/VGA, 3 on CGA

// ---- Start-up and end (shell/debut_fin.cpp)
void DEBUT();  // graphics on, random seed, metrics
void FIN();    // farewell screen, three tones, dot border, text mode
void PROGRAMME();  // a whole run: DEBUT, BILLE, PRESENTATION, MENU_PRINCIPAL, FIN

// ---- Screen areas and text output (shell/ecran.cpp)
void PREPARE_ECRAN();    // whole screen, cleared
void PREPARE_BOULIER();  // abacus area, cleared
void PREPARE_AFFICHE();  // text area under the abacus, cleared
void ECRAN(int ligne, int code, const char* m);  // full-screen line grid
void AFFICHE(int ligne, const char* m);          // line 0..2 of the text area
void BARRE_MENU(const char* msg);                // top bar, cleared, msg centred
void AFFICHE_FLECHE();                           // the page arrow, bottom right
void AFFICHE_SIGNE(int indice);                  // small arrow under rod indice

// ---- Keyboard and waiting (shell/clavier.cpp)
int CLAVIER();              // one key: a character code or a scan code alone
void PAUSE();               // one code read and discarded
void ATTENDRE(int couleur); // dot border, flush of pending keys, screen cleared

// ---- Main menu (shell/menu.cpp)
void MENU_PRINCIPAL();

// ---- Shared by the course and exercise menus (shell/choix.cpp)
// 1 to 8 for the eight operation-and-level choices (a digit, or the keypad
// key in the same place with Num Lock off), 0 for any other key.
int CHOIX_OPERATION(signed char touche);
void LISTE_OPERATIONS();           // the eight choices on lines 3 to 10
void INVITE_FIN(const char* fin);  // fin in green, then "Tapez ESC pour quitter..."

// ---- Internal errors: a caller broke a precondition; the operation is
// refused, one line goes to standard error and the trace, the program goes on.
void ERREUR_INTERNE(const char* procedure, const char* raison);
