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

// ---- Free use (activities/free_use/)
void LIBRE();

// ---- The four lessons, also opened by the "c" key of an exercise series
void ADDITION(int niveau);
void SOUSTRACTION(int niveau);
void MULTIPLICATION(int niveau);
void DIVISION(int niveau);

// ---- Shared by the course and exercise menus (activities/choix.cpp)
// 1 to 8 for the eight operation-and-level choices (a digit, or the keypad
// key in the same place with Num Lock off), 0 for any other key.
int CHOIX_OPERATION(signed char touche);
void LISTE_OPERATIONS();           // the eight choices on lines 3 to 10
void INVITE_FIN(const char* fin);  // fin in green, then "Tapez ESC pour quitter..."
