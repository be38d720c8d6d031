// The skills a step needs, against cases worked by hand on a drawn abacus:
// each line gives the rods before, what the step does, and the moves a
// teacher would name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "abacus/competences.h"

namespace {

// The skills of a mask by their codes, sorted, for readable failures.
std::string codes(Competences m) {
  std::set<std::string> s;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c)
    if (a_competence(m, c)) s.insert(code_competence(c));
  std::string r;
  for (const std::string& c : s) r += (r.empty() ? "" : " ") + c;
  return r;
}

// The same codes, written in any order, sorted.
std::string tries(const std::string& mots) {
  std::set<std::string> s;
  for (size_t p = 0; p < mots.size();) {
    size_t q = mots.find(' ', p);
    if (q == std::string::npos) q = mots.size();
    s.insert(mots.substr(p, q - p));
    p = q + 1;
  }
  std::string r;
  for (const std::string& m : s) r += (r.empty() ? "" : " ") + m;
  return r;
}

Geste ajoute(uint32_t n) { return Geste{SorteGeste::ajoute, n, 0, 0}; }
Geste retire(uint32_t n) { return Geste{SorteGeste::retire, n, 0, 0}; }
Geste multiplie(uint32_t chiffre, uint32_t facteur) { return Geste{SorteGeste::multiplie, chiffre, facteur, 0}; }

struct Cas {
  uint64_t avant;
  Geste geste;
  const char* attendu;  // codes, sorted
  const char* pourquoi;
};

const Cas CAS[] = {
    {3, ajoute(1), "direct+", "3 + 1: one more one-bead"},
    {5, ajoute(3), "direct+", "the five-bead is down, three one-beads go up"},
    {3, ajoute(2), "cinq+2", "3 + 2: only one one-bead left: +5 -3"},
    {4, ajoute(4), "cinq+4", "4 + 4 = +5 -1"},
    {1, ajoute(3), "direct+", "1 + 3 = 4, one-beads enough"},
    {7, ajoute(3), "dix+3", "7 + 3 = 10: +10 -7, the 7 taken directly"},
    {8, ajoute(9), "dix+9", "8 + 9 = 17: +10 -1"},
    {5, ajoute(9), "dix-cinq+", "5 + 9 = 14: +10, and the 1 taken as -5 +4"},
    {5, ajoute(6), "dix-cinq+", "5 + 6 = 11: +10 -5 +1"},
    {7, ajoute(6), "dix-cinq+", "7 + 6 = 13: +10, the 4 taken as -5 +1"},
    {9, ajoute(6), "dix+6", "9 + 6 = 15: +10 -4, four one-beads are there to take"},
    {99, ajoute(1), "dix+1 retenue-chaine", "99 + 1: the carry passes the tens' 9 to the hundreds"},
    {45, ajoute(7), "cinq+1 dix-cinq+", "45 + 7: 5 + 7 on the units, the carry +1 on the tens' 4 as +5 -4"},
    {12, ajoute(34), "cinq+4 direct+", "12 + 34: tens direct, units 2 + 4 = +5 -1"},
    {95, ajoute(15), "dix+1 dix+5", "tens first: 9 + 1 carries to the hundreds, then units 5 + 5"},
    {0, ajoute(2607), "direct+", "a number set on empty rods"},
    {8, retire(3), "direct-", "8 - 3: three one-beads down"},
    {6, retire(2), "cinq-2", "6 - 2 = -5 +3"},
    {5, retire(4), "cinq-4", "5 - 4 = -5 +1"},
    {13, retire(9), "dix-9", "13 - 9: -10 +1, the ten taken from the tens' 1"},
    {13, retire(6), "dix-cinq-", "13 - 6: -10, and the 4 added as +5 -1"},
    {100, retire(1), "dix-1 emprunt-chaine", "100 - 1: the borrow passes the tens' 0 to the hundreds"},
    {1003, retire(5), "dix-5 emprunt-chaine", "1003 - 5: over two empty rods"},
    {52, retire(7), "cinq-1 dix-cinq-", "52 - 7: 2 + 3 = +5 -2 on the units, the tens' 5 lends as -5 +4"},
    {5, retire(7), "", "more than the rods hold: no such step"},
    {0, multiplie(40, 7), "direct+ table-7", "4 x 7 = 28 set on empty rods"},
    {86, multiplie(9, 2), "dix-cinq+ direct+ retenue-chaine table-9",
     "9 x 2 = 18 onto 86: tens 8 + 1, then 6 + 8 carries through the 9"},
    {0, multiplie(1, 7), "direct+", "1 x 7 asks for no table"},
    {0, multiplie(3, 45), "direct+ table-4 table-5", "3 x 45: two facts"},
};

TEST(Competences, CasTravaillesALaMain) {
  for (const Cas& c : CAS)
    EXPECT_EQ(codes(competences_nombre(c.avant, c.geste)), tries(c.attendu)) << c.avant << " : " << c.pourquoi;
}

// The division reads the rod and the one on its left: an empty left rod
// gets the quotient, one holding a quotient digit already is corrected.
TEST(Competences, ChiffreDuQuotientEtCorrection) {
  struct {
    int16_t gauche, courante;
    uint32_t diviseur;
    const char* attendu;
  } const cas[] = {
      {0, 8, 4, "quotient"},      // 8 / 4: 2 on the empty rod to the left
      {8, 10, 8, "correction"},   // 74 / 8: 8 set from 70, then the 10 left raises it
      {0, 3, 4, ""},              // 3 / 4: nothing to take on this rod
      {0, 12, 0, ""},             // no divisor: no step
  };
  for (const auto& c : cas) {
    int16_t tiges[13] = {};
    tiges[11] = c.gauche;
    tiges[12] = c.courante;
    EXPECT_EQ(codes(competences_geste(tiges, Geste{SorteGeste::divise, 0, c.diviseur, 12})), c.attendu)
        << c.courante << " / " << c.diviseur;
  }
}

// The rods count by their values, as TEST reads them: a rod holding 12
// is ten on the rod to its left and 2.
TEST(Competences, TigesLuesCommeLesLitLeTest) {
  int16_t tiges[13] = {};
  tiges[11] = 4;
  tiges[12] = 12;  // 52
  EXPECT_EQ(codes(competences_geste(tiges, retire(7))), "cinq-1 dix-cinq-");
  EXPECT_EQ(geste_entre(52, 45).sorte, SorteGeste::retire);
  EXPECT_EQ(geste_entre(52, 45).nombre, 7u);
  EXPECT_EQ(geste_entre(45, 52).sorte, SorteGeste::ajoute);
  EXPECT_EQ(geste_entre(45, 45).sorte, SorteGeste::aucun);
}

// The records keep the codes: each names one skill, and back.
TEST(Competences, CodesUniquesEtRelus) {
  std::set<std::string> vus;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c) {
    EXPECT_TRUE(vus.insert(code_competence(c)).second) << code_competence(c);
    EXPECT_EQ(competence_du_code(code_competence(c)), c);
    EXPECT_STRNE(nom_competence(c), "");
  }
  EXPECT_EQ(competence_du_code("dix+10"), -1);
}

}  // namespace
