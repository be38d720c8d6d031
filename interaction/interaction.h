// The learner's hand on the abacus and the reading of the abacus against an
// expected value.
#pragma once

#include <cstdint>

// ---- Cursor manipulation (interaction/jeu.cpp)
void JEU(int curposx, int curposy);                 // until Enter
int DEPLACE_CURSEUR(int* curposx, int* curposy);    // returns 32 or 13

// ---- Result checking (interaction/verification.cpp)
extern int16_t test;  // verdict of the last TEST: 0 exact, 1 wrong
// In parentheses, so that a macro of that name (the test framework has one)
// leaves the declaration alone; the tests call it through appel_TEST.
int (TEST)(uint32_t nombre, int code);
void TEST_FIN(uint32_t nombre, int code, int ajout);
