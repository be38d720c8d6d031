// The abacus skills: what one step of a calculation asks of the hand, named
// from the rods before the step and what the step adds, takes, multiplies
// or divides. The beads of the program's abacus could often do without a
// complement (a rod holds up to fifteen); the skills are those of the
// method taught, where each rod shows a digit in its ordinary form.
#pragma once

#include <cstdint>
#include <string>

// One bit per skill, in the order of the table of skills.
using Competences = uint64_t;

// The skills, easiest first within each family.
enum Competence : int {
  DIRECT_PLUS,                    // beads added as they are
  DIRECT_MOINS,                   // beads taken as they are
  CINQ_PLUS_1,                    // +1 as +5 -4 ... +4 as +5 -1
  CINQ_MOINS_1 = CINQ_PLUS_1 + 4, // -1 as -5 +4 ... -4 as -5 +1
  DIX_PLUS_1 = CINQ_MOINS_1 + 4,  // +1 as +10 -9 ... +9 as +10 -1
  DIX_MOINS_1 = DIX_PLUS_1 + 9,   // -1 as -10 +9 ... -9 as -10 +1
  DIX_CINQ_PLUS = DIX_MOINS_1 + 9,  // +6 on 5: +10 -5 +1, the complement's five-bead too
  DIX_CINQ_MOINS,                 // -6 from 13: -10 +5 -1
  RETENUE_CHAINE,                 // a carry running over two rods or more
  EMPRUNT_CHAINE,                 // a borrow running over two rods or more
  TABLE_2,                        // facts n x m whose larger factor is 2 ... 9
  QUOTIENT = TABLE_2 + 8,         // a digit of the quotient found
  CORRECTION,                     // a quotient digit set before, raised
  NOMBRE_COMPETENCES
};

// The skill's stable code, as the records keep it ("dix+9"), and its French
// name for the report ("+9 = +10 -1"), the catalogue's message for the
// screens, which look it up where they draw it.
const char* code_competence(int c);
const char* nom_competence(int c);
int competence_du_code(const char* code);  // -1 when unknown
// The skills as their codes separated by blanks ("direct+ dix+9"), and
// back; a code this version does not know, from a later one, is left out.
std::string codes_competences(Competences m);
Competences competences_des_codes(const std::string& codes);

// The skill of a complement by its digit k: cinq_plus(4) is +4 = +5 -1.
constexpr int cinq_plus(int k) { return CINQ_PLUS_1 + k - 1; }
constexpr int cinq_moins(int k) { return CINQ_MOINS_1 + k - 1; }
constexpr int dix_plus(int k) { return DIX_PLUS_1 + k - 1; }
constexpr int dix_moins(int k) { return DIX_MOINS_1 + k - 1; }
constexpr int table(int n) { return TABLE_2 + n - 2; }  // n 2 to 9

inline Competences bit_competence(int c) { return (Competences)1 << c; }
inline bool a_competence(Competences m, int c) { return (m >> c) & 1u; }

// What a step does to the rods.
enum class SorteGeste { aucun, ajoute, retire, multiplie, divise };
struct Geste {
  SorteGeste sorte = SorteGeste::aucun;
  uint32_t nombre = 0;   // added or taken; multiplie: the multiplicand's digit with its weight (40)
  uint32_t facteur = 0;  // multiplie: the multiplier or its digit with its weight; divise: the divisor
  int tige = 0;          // divise: the rod divided, its quotient going to the rod on its left
};

// The skills of a step on rods 3 to 12 (each rod counting by its value,
// as TEST reads them). Adding and taking go digit by digit from the
// highest, as the learner works: a carry falls on the rods already done.
// Multiplying names the facts, then the adding of the product. Dividing
// reads the rod and the rod on its left: an empty one gets a quotient
// digit, one that holds a digit already gets a correction.
Competences competences_geste(const int16_t tiges[13], const Geste& g);
// The same on the number the rods show.
Competences competences_nombre(uint64_t avant, const Geste& g);
// The geste that takes the rods from avant to apres: adding or taking.
Geste geste_entre(uint64_t avant, uint64_t apres);
