// The learner's cursor: its moves and bounds, Space and Enter, and the
// learner helper that the activity tests use to play through JEU.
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

class Curseur : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    INITIALISATION_BOULIER();
    machine_effacer_trace();
  }
};

struct CasDeplacement {
  int x, y;             // start
  const char* touches;  // before <Enter>
  int fx, fy;           // end
};

TEST_F(Curseur, DeplacementsBornesEtPoutre) {
  const CasDeplacement cas[] = {
      {12, 7, "<Down>", 12, 7},        {12, 7, "<Right>", 12, 7},
      {0, 7, "<Left>", 0, 7},          {5, -3, "<Up>", 5, -3},
      {5, 1, "<Up>", 5, -1},           {5, -1, "<Down>", 5, 1},
      {5, -1, "<Up>", 5, -2},          {5, 2, "<Up> <Up> <Up> <Up>", 5, -3},
      {5, 7, "8 8 4 4 4", 2, 5},       {5, 3, "2 2 6", 6, 5},
      {5, 1, "8", 5, -1},              {5, -1, "2", 5, 1},
      {0, 7, "<KP5> z <F1>", 0, 7},    {3, 4, "<Left> <Left> <Left> <Left> <Left>", 0, 4},
      {10, 7, "6 6 6 6", 12, 7},       {5, -2, "<Down> <Down> <Down>", 5, 2},
  };
  for (const CasDeplacement& c : cas) {
    int x = c.x, y = c.y, fin = 0;
    ASSERT_TRUE(jouer(std::string(c.touches) + " <Enter>", [&] { fin = DEPLACE_CURSEUR(&x, &y); }))
        << c.touches;
    EXPECT_EQ(fin, 13) << c.touches;
    EXPECT_EQ(x, c.fx) << c.x << "," << c.y << " " << c.touches;
    EXPECT_EQ(y, c.fy) << c.x << "," << c.y << " " << c.touches;
  }
}

TEST_F(Curseur, EspaceRendLaMain) {
  int x = 4, y = 7, fin = 0;
  ASSERT_TRUE(jouer("<Up> <Space>", [&] { fin = DEPLACE_CURSEUR(&x, &y); }));
  EXPECT_EQ(fin, 32);
  EXPECT_EQ(y, 6);
  std::string detail;
  EXPECT_TRUE(image_conforme(&detail)) << detail;  // the frame is gone
}

// Every key redraws: the old cell put back, the new one framed, even when
// the position does not change.
std::vector<std::pair<int, int>> dessins;
void noter(int x, int y, void*) { dessins.push_back({x, y}); }

TEST_F(Curseur, ChaqueToucheRedessine) {
  dessins.clear();
  OBSERVE_DESSIN = noter;
  int x = 12, y = 7;
  jouer("<Right> q <Up> <Enter>", [&] { DEPLACE_CURSEUR(&x, &y); });
  OBSERVE_DESSIN = nullptr;
  const std::vector<std::pair<int, int>> attendu = {
      {12, 7},            // shown
      {12, 7}, {12, 7},   // Right, absorbed
      {12, 7}, {12, 7},   // q
      {12, 7}, {12, 6},   // Up
      {12, 6},            // Enter erases it
  };
  EXPECT_EQ(dessins, attendu);
}

TEST_F(Curseur, EntreeAussitotNeChangeRien) {
  poser_etats({{12, {-1, 3}}});
  ASSERT_TRUE(jouer("<Enter>", [] { JEU(12, 7); }));
  EXPECT_EQ(T[0][12], -1);
  EXPECT_EQ(T[1][12], 3);
  EXPECT_TRUE(image_conforme());
}

TEST_F(Curseur, EspaceAgitSurLEtatLaisse) {
  // row 7 twice: five beads up, then the cell is empty
  ASSERT_TRUE(jouer("<Space> <Space> <Enter>", [] { JEU(12, 7); }));
  EXPECT_EQ(T[1][12], 5);
  // row -2 lowers one five-bead, row -1 lifts it again
  ASSERT_TRUE(jouer("<Up> <Up> <Up> <Up> <Up> <Up> <Up> <Up> <Space> <Enter>", [] { JEU(11, 7); }));
  EXPECT_EQ(T[0][11], -1);
  ASSERT_TRUE(jouer("<Up> <Up> <Up> <Up> <Up> <Up> <Up> <Space> <Enter>", [] { JEU(11, 7); }));
  EXPECT_EQ(T[0][11], 0);
  std::string detail;
  EXPECT_TRUE(image_conforme(&detail)) << detail;
}

// Row 0 is the beam: a start there counts as row 1, just under it.
TEST_F(Curseur, DepartSurLaPoutre) {
  poser_etats({{12, {0, 3}}});
  ASSERT_TRUE(jouer("<Space> <Enter>", [] { JEU(12, 0); }));
  EXPECT_EQ(T[1][12], 0);  // row 1 touched: the raised beads fall
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}

// ---- The learner helper: its keys, fed to JEU, leave exactly the target.

using Etats = std::map<int, std::pair<int, int>>;

Etats etat_actuel() {
  Etats e;
  for (int c = 0; c <= 12; ++c) e[c] = {T[0][c], T[1][c]};
  return e;
}

void verifier(const Etats& avant, const Etats& cibles, const std::string& quoi) {
  Etats attendu = avant;
  for (const auto& [rod, etat] : cibles) attendu[rod] = etat;
  EXPECT_EQ(etat_actuel(), attendu) << quoi;
  std::string detail;
  EXPECT_TRUE(image_conforme(&detail)) << quoi << " " << detail;
}

struct CasEtats {
  Etats depart, cibles;
  int rod;
};

TEST_F(Curseur, ApprenantAtteintLesEtats) {
  const CasEtats cas[] = {
      {{}, {{12, {-2, 2}}}, 12},                                  // 12 on one rod
      {{{12, {-1, 4}}, {0, {-2, 5}}}, {{12, {0, 1}}, {0, {0, 0}}}, 12},
      {{{5, {-1, 2}}}, {{5, {-2, 5}}, {6, {0, 5}}, {7, {-1, 0}}}, 0},
      {{{3, {0, 4}}, {4, {-1, 1}}}, {{3, {0, 0}}, {4, {-1, 1}}, {9, {-2, 0}}}, 6},
  };
  for (const CasEtats& c : cas) {
    INITIALISATION_BOULIER();
    poser_etats(c.depart);
    Etats avant = etat_actuel();
    std::string cles = cles_pour_etats(c.cibles, c.rod);
    ASSERT_TRUE(jouer(cles, [&] { JEU(c.rod, 7); })) << cles;
    verifier(avant, c.cibles, cles);
  }
}

TEST_F(Curseur, ApprenantPoseLesNombres) {
  poser_etats({{0, {-1, 1}}, {1, {0, 3}}, {7, {-1, 4}}, {12, {-2, 5}}});
  Etats avant = etat_actuel();
  ASSERT_TRUE(jouer(cles_pour_droite(40157), [] { JEU(12, 7); }));
  Etats cibles;
  const int chiffres[10] = {0, 0, 0, 0, 0, 4, 0, 1, 5, 7};
  for (int i = 0; i < 10; ++i) cibles[3 + i] = {chiffres[i] >= 5 ? -1 : 0, chiffres[i] % 5};
  verifier(avant, cibles, "40157");

  avant = etat_actuel();
  ASSERT_TRUE(jouer(cles_pour_gauche(286), [] { JEU(0, 7); }));
  verifier(avant, {{0, {0, 2}}, {1, {-1, 3}}, {2, {-1, 1}}}, "286");
}

TEST_F(Curseur, ApprenantRefuseUneCibleHorsDuBoulier) {
  EXPECT_THROW(cles_pour_etats({{13, {0, 0}}}, 12), std::invalid_argument);
  EXPECT_THROW(cles_pour_etats({{2, {-3, 0}}}, 12), std::invalid_argument);
  EXPECT_THROW(cles_pour_etats({{2, {0, 6}}}, 12), std::invalid_argument);
  EXPECT_THROW(cles_pour_gauche(10000), std::invalid_argument);
}

}  // namespace
