// The activities that the main menu and the title sequence call.
#pragma once

// ---- Presentation (activities/presentation/)
void PRESENTATION();          // title sequence at start-up
void PRESENTATION_BOULIER();  // menu entry 1
void UTILISATION();           // menu entry 2, the usage guide

// ---- Course (activities/lessons/)
void MENU_COURS(int code);    // 1: Esc returns to the main menu; other: to free use

// ---- Exercises (activities/exercises/)
void MENU_EXO();

// ---- Training for the learner at the keyboard (activities/training/)
void ENTRAINEMENT();  // main menu entry 7
void CALCUL_MENTAL();  // main menu entry 8

// ---- Free use (activities/free_use/)
void LIBRE();

// ---- The four lessons, also opened by the "c" key of an exercise series
void ADDITION(int niveau);
void SOUSTRACTION(int niveau);
void MULTIPLICATION(int niveau);
void DIVISION(int niveau);
// The same four in the menus' order (activities/lessons/menu_cours.cpp).
extern void (*const LECONS[4])(int niveau);

// ---- Shared by the course and exercise menus (activities/common/choix.cpp)
// The key's choice among the eight, if it names one (CHIFFRE_CHOISI): the
// activity of its operation (addition, subtraction, multiplication,
// division) at its level, 1 then 2.
void LANCE_CHOIX(signed char touche, void (*const activite[4])(int niveau));
void LISTE_OPERATIONS();           // the eight choices on lines 3 to 10
void INVITE_FIN(const char* fin);  // fin in green, then "Tapez ESC pour quitter..."
