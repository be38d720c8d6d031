// Reading the abacus against the expected value: the verdict, its texts,
// and the solution set when the learner's step was wrong.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "abacus/abacus.h"
#include "base/base.h"
#include "interaction/interaction.h"
#include "tests/apprenant.h"
#include "tests/image_boulier.h"
#include "tests/outils.h"

namespace {

using Etats = std::map<int, std::pair<int, int>>;

// Copies the thirteen rods, so that a test can compare the abacus before and after a call. In
// these pairs the upper count is zero or negative and each upper bead is worth five: {-1, 0} reads
// 5, {-2, 2} reads 12.
Etats etat_actuel() {
  Etats e;
  for (int c = 0; c <= 12; ++c) e[c] = {T[0][c], T[1][c]};
  return e;
}

// The trace is cleared last, or the texts and waits of the start would count among those a test
// looks for.
class Verification : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    INITIALISATION_BOULIER();
    machine_effacer_trace();
  }
};

struct CasLecture {
  const char* quoi;
  Etats abaque;
  uint32_t nombre;
  // With 0 or 1 the number ends with its units on rod 12; the larger codes here read it from rod 0
  // on, one rod for each digit, as 6004 on rods 0 to 3.
  int code;
  int verdict;
};

TEST_F(Verification, LectureSelonLeCode) {
  // In the last case rod 3 holds 15, worth 15000000000; three times 2^32 drop out and 2115098112
  // is expected.
  const CasLecture cas[] = {
      {"exact", {{11, {-1, 0}}, {12, {0, 2}}}, 52, 0, 0},
      {"faux", {{11, {-1, 0}}, {12, {0, 1}}}, 52, 0, 1},
      {"douze sur une tige", {{12, {-2, 2}}}, 12, 0, 0},
      {"dix puis deux", {{11, {0, 1}}, {12, {-2, 2}}}, 22, 1, 0},
      {"tiges 0 a 2 ignorees", {{0, {-1, 4}}, {1, {0, 3}}, {2, {-2, 5}}, {12, {-1, 0}}}, 5, 1, 0},
      {"tige 3 lue", {{3, {0, 1}}}, 1000000000u, 0, 0},
      {"code 23", {{0, {0, 2}}, {1, {0, 3}}, {2, {-1, 4}}, {12, {-2, 5}}}, 23, 23, 0},
      {"code 23 faux", {{0, {0, 2}}, {1, {0, 4}}}, 23, 23, 1},
      {"code a quatre chiffres", {{0, {-1, 1}}, {1, {0, 0}}, {2, {0, 0}}, {3, {0, 4}}}, 6004, 6004, 0},
      {"lecture modulo 2^32", {{3, {-2, 5}}}, 15000000000ull % 4294967296ull, 0, 0},
  };
  for (const CasLecture& c : cas) {
    INITIALISATION_BOULIER();
    poser_etats(c.abaque);
    const Etats avant = etat_actuel();
    machine_effacer_trace();
    // The opposite of the expected verdict goes in first, so the check on test fails if the call
    // does not write it.
    test = (int16_t)(1 - c.verdict);
    EXPECT_EQ(appel_TEST(c.nombre, c.code), c.verdict) << c.quoi;
    EXPECT_EQ(test, c.verdict) << c.quoi;
    EXPECT_EQ(attentes(), 0) << c.quoi;
    EXPECT_EQ(etat_actuel(), avant) << c.quoi;
    if (c.verdict == 0) {
      EXPECT_TRUE(texte_vu("Résultat exact")) << c.quoi;
      EXPECT_TRUE(texte_vu("écran suivant : une touche")) << c.quoi;
    } else {
      EXPECT_TRUE(texte_vu("Vous avez fait des erreurs !")) << c.quoi;
      EXPECT_TRUE(texte_vu("solution : une touche   recommencer : r")) << c.quoi;
    }
  }
}

struct CasFin {
  const char* quoi;
  Etats abaque;
  uint32_t nombre;
  // ajout is the part of nombre added without exchanges: for 52 with 7 the rods take 45, then the
  // units rod goes from 5 to 12, which leaves 40 + 12.
  int code, ajout;
  bool nombre_ecrit;
  Etats apres;  // rods checked after the call
};

TEST_F(Verification, TestFin) {
  const CasFin cas[] = {
      {"exact, code 0", {{11, {0, 4}}, {12, {-1, 0}}}, 45, 0, 0, true, {{11, {0, 4}}, {12, {-1, 0}}}},
      {"exact, code 1", {{11, {0, 4}}, {12, {-1, 0}}}, 45, 1, 0, false, {{12, {-1, 0}}}},
      {"faux, code 0",
       {{0, {-1, 2}}, {11, {0, 4}}},
       45,
       0,
       0,
       true,
       {{0, {-1, 2}}, {10, {0, 0}}, {11, {0, 4}}, {12, {-1, 0}}}},
      {"faux, code 1", {{12, {0, 3}}}, 45, 1, 0, false, {{11, {0, 4}}, {12, {-1, 0}}}},
      {"52 dont 7 sans retenue", {}, 52, 0, 7, true, {{10, {0, 0}}, {11, {0, 4}}, {12, {-2, 2}}}},
      {"gauche", {{0, {0, 1}}, {3, {-1, 0}}, {4, {0, 2}}, {12, {0, 3}}}, 23, 23, 0, true,
       {{0, {0, 2}}, {1, {0, 3}}, {2, {0, 0}}, {3, {0, 0}}, {4, {0, 2}}, {12, {0, 3}}}},
      {"le plus grand nombre", {}, 4294967295u, 0, 0, true, {{3, {0, 4}}, {12, {-1, 0}}}},
  };
  for (const CasFin& c : cas) {
    INITIALISATION_BOULIER();
    poser_etats(c.abaque);
    machine_effacer_trace();
    // Stays 1 for the exact cases too, which still expect praise: TEST_FIN judges by the rods, not
    // by the verdict left in test.
    test = 1;
    ASSERT_TRUE(jouer("x", [&] { TEST_FIN(c.nombre, c.code, c.ajout); })) << c.quoi;
    EXPECT_EQ(attentes(), 1) << c.quoi;
    EXPECT_EQ(test, 1) << c.quoi;  // left as it was
    EXPECT_EQ(texte_vu(std::to_string(c.nombre)), c.nombre_ecrit) << c.quoi;
    // The name decides which texts are expected: a case whose rods are right from the start must
    // have a name beginning with "exact", and no other may.
    const bool faux = std::string(c.quoi).rfind("exact", 0) != 0;
    EXPECT_EQ(texte_vu("Vous avez fait des erreurs."), faux) << c.quoi;
    EXPECT_EQ(texte_vu("Voici la solution"), faux) << c.quoi;
    EXPECT_EQ(texte_vu("C'est bien !"), !faux) << c.quoi;
    if (faux) {
      EXPECT_TRUE(texte_vu("écran suivant : une touche")) << c.quoi;
    }
    Etats e = etat_actuel();
    for (const auto& [rod, etat] : c.apres) EXPECT_EQ(e[rod], etat) << c.quoi << " tige " << rod;
    std::string detail;
    EXPECT_TRUE(image_conforme(&detail)) << c.quoi << " " << detail;
  }
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}

// The part added without exchanges must fit on the rods; else the solution
// is shown in normal form and the call reported.
TEST_F(Verification, AjoutImpossibleMontreLaFormeNormale) {
  // 60 exceeds 52 and -1 is negative; 16 less 8 leaves 8 on the units rod, and 8 more would need
  // 16 there, where two upper and five lower beads make 15 at most.
  const struct {
    uint32_t nombre;
    int ajout;
  } cas[] = {{52, 60}, {52, -1}, {16, 8}};
  for (const auto& c : cas) {
    const uint32_t nombre = c.nombre;
    const int ajout = c.ajout;
    INITIALISATION_BOULIER();
    const int erreurs = machine_nombre_erreurs();
    ASSERT_TRUE(jouer("x", [&] { TEST_FIN(nombre, 0, ajout); }));
    EXPECT_EQ(machine_nombre_erreurs(), erreurs + 1) << nombre << " " << ajout;
    DECODE_BOULIER();
    uint32_t lu = 0;
    // The total alone would not prove the normal form, since 4 then 12 also gives 10 * 4 + 12 =
    // 52; the limit of 9 on each rod rules that out.
    for (int c = 3; c <= 12; ++c) {
      EXPECT_LE(DECODE[c], 9) << nombre << " " << ajout;
      lu = 10 * lu + DECODE[c];
    }
    EXPECT_EQ(lu, nombre);
  }
}

// A step as the exercises run it: the learner's keys, the verdict, the end.
TEST_F(Verification, EtapeJoueeParLApprenant) {
  AFFICHE_NOMBRE(38);
  std::string cles = cles_pour_etats({{12, {-2, 2}}, {11, {0, 4}}}, 12);  // 52 as 40 + 12
  // The last x answers the one key wait of TEST_FIN; appel_TEST takes no key.
  ASSERT_TRUE(jouer(cles + " x", [] {
    JEU(12, 7);
    appel_TEST(52, 0);
    TEST_FIN(52, 0, 0);
  }));
  EXPECT_EQ(test, 0);
  EXPECT_TRUE(texte_vu("C'est bien !"));
  EXPECT_EQ(T[0][12], -2);  // the learner's form is kept
}

}  // namespace
