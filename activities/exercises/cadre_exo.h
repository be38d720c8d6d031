// The exercise frame that the four series share: the series' title page, the
// operation display with its course key, the protocol of a tested step, the
// verdict, the end-of-exercise prompt and the loop over the eight exercises.
#pragma once

#include <cstdint>
#include <functional>

#include "abacus/competences.h"
#include "activities/common/pages.h"  // TEXTE
#include "records/carnet.h"            // GenreEtape

// ---- The four series, started by MENU_EXO (each returns after FIN_EXO)
void EX_ADDITION(int niveau);
void EX_SOUSTRACTION(int niveau);
void EX_MULTIPLICATION(int niveau);
void EX_DIVISION(int niveau);
void FIN_EXO();  // closing screen of a series: "FIN DES EXERCICES", red dots

// In the menus' order, the order of LECONS.
enum class OperationExo { addition, soustraction, multiplication, division };

// What tells the series apart in the frame: the title page, the sign of the
// operation display, and which lesson the "c" key opens.
struct SerieExo {
  const char* titre1;
  const char* titre2;
  const char* signe;
  OperationExo operation;
};

// The four series' own frames, in the menus' order.
extern const SerieExo SERIE_ADDITION, SERIE_SOUSTRACTION, SERIE_MULTIPLICATION, SERIE_DIVISION;
const SerieExo& SERIE_DE(OperationExo operation);

// An exercise whose operands are given instead of drawn: training's.
struct ExerciceImpose {
  OperationExo operation;
  int16_t niveau;
  uint32_t nb1, nb2;
};

// The running series. Everything is set again when a series starts, and
// erreurs when an exercise starts: nothing carries from one call to another.
struct EtatExo {
  const SerieExo* serie;  // the series running
  int16_t niveau;         // 1 or 2
  int16_t i;              // exercise index, 0 to 7
  int16_t erreurs;        // 1 once a check of this exercise failed; a flag
  int16_t k;              // the last key read with CLAVIER
  const ExerciceImpose* impose = nullptr;  // the operands given; null: drawn
};
extern EtatExo exo;

// Runs the series: title page, then the exercises one after the other
// through the series' own procedure below, each closed by the verdict and
// the end prompt; Esc at a prompt, or the eighth exercise, ends it.
void SERIE_EXO(const SerieExo& serie, int niveau);
// Runs exercises given one by one, each in its own series' frame, after a
// title page of two lines and two lines under them (as "niveau" and its
// digit); suivant gives each when its turn comes, false when there is no
// more. The end prompt closes each; Esc at a prompt, or the last exercise,
// ends it, on the closing screen. Returns how many were done.
int SERIE_IMPOSEE(const char* titre1, const char* titre2, const char* ligne6, const char* ligne8,
                  const std::function<bool(ExerciceImpose&)>& suivant);
// One exercise of each series: draws its operands, shows the operation and
// runs the steps and the closing display. Called by SERIE_EXO only.
void EXERCICE_ADDITION();
void EXERCICE_SOUSTRACTION();
void EXERCICE_MULTIPLICATION();
void EXERCICE_DIVISION();

// The division's method run on the dividend's rods alone: true when no rod
// ever has to hold more than two fives and four (exercice_division.cpp).
bool FAISABLE(uint32_t dividende, int16_t diviseur);

// The random offset of an operand: 0 to n, n only when rand() gives 32767.
int16_t HASARD(int16_t n);

// The operation display: both operands around the sign, the hint "cours : c",
// the abacus emptied, one key; "c" runs the lesson of this series' operation
// and level, and the abacus is drawn again. The key stays in exo.k.
void AFFICHE_OPERATION(uint32_t nb1, uint32_t nb2);

// ---- Tested steps

// When a step's reset runs, for a step that has one.
enum class MomentRemise {
  avant_consigne,  // before the text area is written
  avant_barre,     // after the text lines and the marks, before the top bar
  apres_barre,     // after the top bar, just before the learner's turn
};

// One check of a tested step: what the text area says, the rods marked under
// the abacus, the value the right-hand or left-hand number must then show.
struct PartieExo {
  const char* lignes[3];  // lines 0 to 2 of the text area; null: left blank
  int16_t ligne_nombre;   // line on which `nombre` is written; -1: none
  uint32_t nombre;        // written in decimal
  int16_t marques[2];     // rods marked with the small arrow; -1: none
  uint32_t attendu;       // the value TEST expects
  GenreEtape genre;       // the kind of step the records store for it
  // The abacus skills the check needs; 0: found by the frame from the
  // rods before the learner's turn and the value expected after it.
  Competences competences = 0;
};

// A tested step: usually one check; the products of a two-digit multiplier
// are one step of two checks, done one after the other and taken up again
// together on "r".
struct EtapeExo {
  PartieExo parties[2];
  int16_t nb_parties;
  int16_t depart;              // rod where the cursor starts (row 7)
  int16_t code;                // reading code of TEST and TEST_FIN
  int16_t ajout;               // added without exchange by the solution display
  void (*remise)();            // puts back the position before the step; may be null
  MomentRemise quand;
  bool toujours;               // the reset runs at every start, not only after "r"
  bool premiere_sans_remise;   // the first start never resets, whatever the key
};

// A check of the kind genre with its lines; no mark, no number, expected
// value 0 until set.
PartieExo PARTIE_EXO(GenreEtape genre, const char* l0, const char* l1 = nullptr, const char* l2 = nullptr);
PartieExo PARTIE_NOMBRE(GenreEtape genre, const char* l0, const char* l1, const char* l2, int16_t ligne_nombre,
                        uint32_t nombre, uint32_t attendu);
// A step of one check, cursor on rod 12, code 0, no reset.
EtapeExo ETAPE_EXO(const PartieExo& partie, uint32_t attendu);

// Runs a tested step: reset when asked, instruction, the learner's turn,
// TEST, one key, again on "r" after a failed check, else TEST_FIN. Returns
// the verdict of the last check (1: the solution was shown).
int ETAPE_TESTEE(const EtapeExo& etape);

// The skills of check n of a step, the rods being as the learner finds them.
Competences COMPETENCES_PARTIE(const EtapeExo& etape, int n);

// Tests that play the learner see each check just before the learner's
// turn: the value expected, TEST's reading code (CODE_GAUCHE_VIDE: rods 0
// to 2 to be emptied), the skills it needs. Null in the program.
const int CODE_GAUCHE_VIDE = -1;
extern void (*AVANT_TOUR_EXO)(uint32_t attendu, int code, Competences competences);

// ---- Small pieces of the steps

// "déplacement : ESPACE   fin d'étape : ENTREE", the hint of every manipulation.
extern const char* const BARRE_DEPLACEMENT;
// "écran suivant : une touche".
extern const char* const BARRE_SUIVANT_EXO;


// True when the learner's last key asks for a retry ("r" or "R").
bool RECOMMENCER_DEMANDE();

// The multiplier or divisor set again from rod 0 with the manipulation hint.
void REDESSINE_GAUCHE(int16_t nombre);
// The learner clears the left-hand number (cursor on rod 0); beads left on
// rods 0 to 2 count as an error and the abacus then shows `resultat` alone.
void ENLEVE_GAUCHE(GenreEtape genre, const char* consigne, int16_t gauche, const char* barre, uint32_t resultat);
