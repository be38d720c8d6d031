// Training made for one learner: a series whose operands exercise the
// skills that are due for them, mixed with skills already held, played in
// the exercises' own frame; and mental calculation.
#pragma once

#include <string>
#include <vector>

#include "activities/exercises/cadre_exo.h"
#include "records/maitrise.h"

const int EXERCICES_ENTRAINEMENT = 8;
const int EXERCICES_PLACEMENT = 8;  // a learner's first training, easiest skills first

struct PlanEntrainement {
  ExerciceImpose exercices[EXERCICES_ENTRAINEMENT];
  Competences visees[EXERCICES_ENTRAINEMENT];  // what each exercise is chosen for
  int nombre = 0;
  bool placement = false;
};

// The skills each check of the exercise will need, in the order of its
// checks, when every step before is right; empty when the frame could not
// run it (operands out of the series' range or a division the rods
// cannot hold).
std::vector<Competences> competences_exercice(const ExerciceImpose& e);

// A small generator of its own, so that drawing candidates leaves the
// program's random sequence alone.
struct Hasard {
  uint32_t etat;
  uint32_t entre(uint32_t a, uint32_t b);  // a to b
};

// Chooses a series' exercises one at a time, each from the masteries as
// they stand when it comes, so that a skill found weak in the series comes
// back in it. A learner who never practised gets the placement, chosen
// whole at the start.
class Entraineur {
 public:
  Entraineur(const records::Maitrises& debut, uint32_t graine);
  bool placement() const { return placement_.nombre > 0; }
  int nombre() const;  // exercises in the series
  // The next exercise and what it is chosen for (aujourd_hui: YYYY-MM-DD);
  // false once the series is complete.
  bool suivant(const records::Maitrises& m, const std::string& aujourd_hui, ExerciceImpose& x,
               Competences& visees);

 private:
  Hasard hasard_;
  PlanEntrainement placement_;
  int faits_ = 0;
  int deja_[NOMBRE_COMPETENCES] = {};  // exercises chosen for each skill
  int par_operation_[4] = {};
  int pour_fragiles_ = 0;
  Competences impossibles_ = 0;
};

// A whole series for a learner with these masteries on that day, as if
// nothing moved them during it (graine draws the operands).
PlanEntrainement plan_entrainement(const records::Maitrises& m, const std::string& aujourd_hui,
                                   uint32_t graine);

// Main menu entry 7: the learner's series, then which skills went up.
void ENTRAINEMENT();

// ---- Mental calculation (calcul_mental.cpp)

// A level: how many numbers of how many digits, how long each is shown,
// and whether on the abacus or as digits only.
struct NiveauMental {
  int chiffres, nombres;
  unsigned duree_ms;
  bool boulier;
};
const int NIVEAUX_MENTAL = 10;
extern const NiveauMental NIVEAUX[NIVEAUX_MENTAL];  // level 1 first

// The level from one answer to the next: up after three right answers in
// a row, down after two wrong ones in a row, within 1 to NIVEAUX_MENTAL.
struct ProgressionMentale {
  int niveau = 1;
  int justes = 0, fautes = 0;  // in a row, since the level was reached
  int repondre(bool juste);    // +1 up, -1 down, 0 the same
};

// One number set on the abacus (rods 3 to 12), or written large in the
// text area, as a round shows it.
void MONTRE_NOMBRE_MENTAL(uint32_t nombre, bool boulier);

// Tests that play the learner see each total asked for, just before the
// learner types it. Null in the program.
extern void (*AVANT_REPONSE_MENTALE)(uint32_t total);

// Main menu entry 8: numbers shown one after another, their total typed.
void CALCUL_MENTAL();
