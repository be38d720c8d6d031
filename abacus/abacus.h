// The abacus: its state, frame geometry, cell images, the bead movement
// engine, and the arithmetic procedures that work through it.
#pragma once

#include <cstdint>

#include "base/base.h"  // the frame geometry CADRE sets

// ---- State (abacus/etat.cpp)
extern int16_t T[2][13];    // T[0][c]: minus the five-beads lowered; T[1][c]: one-beads raised
extern int16_t DECODE[13];  // rod values, valid right after DECODE_BOULIER

// ---- Cell images, made by BILLE
extern void* bille;  // a cell with a bead
extern void* vide;   // an empty cell (the rod line only)
extern void* curs;   // the green cursor frame, drawn with OR
extern void* sauve;  // the cell under the cursor, saved by SAUVE

// ---- Frame and images (abacus/cadre.cpp)
void INITIALISATION_BOULIER();  // fresh frame, fresh images, T all zero
void CADRE_NEUF();              // the same, the beads not drawn
void LIBERE_IMAGES();           // the four cell images given back
void CADRE();
void BILLE();
void LES_BILLES();
void DECODE_BOULIER();

// ---- Reading the rods (abacus/etat.cpp)
int16_t VALEUR_TIGE(int tige);  // the value a rod shows, 0 to 15
// Rods premiere to derniere (ten at most) read as one number, each rod
// counting by its value even above 9: exact, wider than 32 bits.
uint64_t VALEUR_TIGES(int premiere, int derniere);
bool TIGE_VIDE(int tige);  // no bead touches the beam

// ---- Bead movement engine (abacus/mouvement.cpp)
extern const int16_t CODE[11][8];
int DECODE_CURSEUR(int t, int y);
void EXECUTE_ORDRE(int x, int y);  // touch cell (rod x, row y); the only way beads move
void COULISSE(int x, int y, int sens);
void DESSIN(int x, int y, void* image, int mode);
extern void (*OBSERVE_DESSIN)(int x, int y, void* image);  // tests: sees every cell drawn
extern void (*APRES_ORDRE)(int x, int y);  // tests: called once each touch is done
void SAUVE(int x, int y);
// The pointer zone of cell (x, y), placed as DESSIN places the cell; a tap
// there types the codes. The zones of every cell end together.
void ZONE_CELLULE(int x, int y, const int* codes, int n);
void EFFACE_ZONES_CELLULES();
void VIDER_COLONNE(int colonne);
void VIDER_BOULIER();
void CINQ_EN_UNITES(int tige);  // a lowered five-bead changed for five one-beads
void DIX_EN_TIGE(int tige);     // an empty rod receives ten: a five-bead and five one-beads

// ---- Numbers and carries (abacus/calcul_addition.cpp)
int COMPTE_CHIFFRE(uint32_t nombre);
void AFFICHE_NOMBRE(uint32_t nombre);      // right-aligned on rods 3..12
void AFFICHE_NOMBRE_GAUCHE(int nombre);    // left-aligned from rod 0, at most 4 digits
void AJOUTER(uint32_t nombre, int code);   // code 0: no exchange
void RETENUE(int k);
void RETENUE_SUP(int i);
void RETENUE_INF(int i);

// ---- Subtraction and digit helpers (abacus/calcul_soustraction.cpp)
void SOUSTRAIRE(uint32_t nb2);
void SUPPRIMER_GAUCHE(int nombre);
int SEPARER_NOMBRE(int nombre, int ind);

// ---- Shared numeric helper: 10^p as an unsigned 32-bit value (p 0..9)
uint32_t PUISSANCE10(int p);
