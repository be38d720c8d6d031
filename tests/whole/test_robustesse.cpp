// The whole program under long seeded streams of random keys: whatever the
// learner types, every run must end through the farewell screen with the
// abacus, the texts and the internal errors checked all the way.
#include <gtest/gtest.h>

#include "tools/soak/soak.h"

namespace {

const int TOUCHES_PAR_ESSAI = 2000;

struct Totaux {
  long touches = 0, touchers = 0, textes = 0;
};

// Runs the seed and fails with its replay line on a fault.
void essayer(uint32_t graine, Totaux& t) {
  Essai e = essai_de_graine(graine, TOUCHES_PAR_ESSAI);
  Bilan b = lancer_essai(e);
  EXPECT_TRUE(b.sain) << decrire(e) << " : " << b.defaut
                      << "\n  rejouer : outil_soak --rejouer=" << graine
                      << " --par-essai=" << TOUCHES_PAR_ESSAI;
  t.touches += b.touches_lues;
  t.touchers += b.touchers;
  t.textes += b.textes;
}

// The seed picks the adapter (seed mod 3) and the main-menu entry opened
// first ((seed / 3) mod 6, 0 for none): 18 k + 3 entry + adapter covers the
// three adapters for an entry. Each entry gets some 15,000 keys, the six of
// them more than 90,000.
class SoakParEntree : public ::testing::TestWithParam<int> {};

TEST_P(SoakParEntree, ChaqueEssaiFinitParLAdieuSansDefaut) {
  const int entree = GetParam();
  Totaux t;
  for (uint32_t k = 0; k < 2; ++k)
    for (uint32_t adaptateur = 0; adaptateur < 3; ++adaptateur)
      essayer(18 * k + 3 * (uint32_t)entree + adaptateur, t);
  // The stream must reach the screens, not stop at the main menu.
  EXPECT_GE(t.touches, 8000);
  EXPECT_GT(t.touchers, 10000);
  RecordProperty("touches", (int)t.touches);
}

std::string nom_entree(const ::testing::TestParamInfo<int>& i) {
  static const char* const NOMS[] = {"menu", "presentation", "guide", "cours", "exercices", "libre"};
  return NOMS[i.param];
}

INSTANTIATE_TEST_SUITE_P(Entrees, SoakParEntree, ::testing::Range(0, 6), nom_entree);

// Seeds that once showed a fault, each replayed as it was found.
TEST(SoakRegressions, GrainesDesDefautsTrouves) {
  struct Cas {
    uint32_t graine;
    const char* quoi;
  };
  const Cas CAS[] = {
      // The usage guide leaves the cursor frame on rod 11 after showing
      // what Space does; the next page clears the abacus under it.
      {3, "cadre du curseur laissé par le guide"},
      // The page arrow's line height overhangs its small area on the 350-
      // and 200-row adapters; its strokes stay inside.
      {1, "flèche de page sur ega"},
      {2, "flèche de page sur cga"},
      // A letter with a tail typed into a free-use entry on line 2 (ega).
      {37, "queue de lettre dans une saisie"},
      {1273, "barre oblique dans une saisie"},
      {1438, "signe et barre oblique dans une saisie"},
  };
  for (const Cas& c : CAS) {
    Essai e = essai_de_graine(c.graine, TOUCHES_PAR_ESSAI);
    Bilan b = lancer_essai(e);
    EXPECT_TRUE(b.sain) << c.quoi << " : " << decrire(e) << " : " << b.defaut;
  }
}

// The same seed gives the same keys and the same run: a fault's seed is
// enough to replay it.
TEST(SoakRejeu, UneGraineRejoueLeMemeEssai) {
  Essai e = essai_de_graine(46, 600);
  EXPECT_EQ(script_essai(e), script_essai(essai_de_graine(46, 600)));
  EXPECT_NE(script_essai(e), script_essai(essai_de_graine(47, 600)));
  Bilan a = lancer_essai(e), b = lancer_essai(e);
  EXPECT_TRUE(a.sain) << a.defaut;
  EXPECT_GT(a.touches_lues, 300);
  EXPECT_EQ(a.touches_lues, b.touches_lues);
  EXPECT_EQ(a.touchers, b.touchers);
  EXPECT_EQ(a.textes, b.textes);
}

// A script that stops before the way out is reported, not taken for a
// farewell: the driver's own check of the end.
TEST(SoakRejeu, SansLesTouchesDeSortieLEssaiEstSignale) {
  Essai e = essai_de_graine(3, 0);
  // Into the course, then Space only: no Esc, so no way to the farewell.
  Bilan b = lancer_essai_script(e, "<Space> <Space> 3 <Space> <Space> <Space>");
  EXPECT_FALSE(b.sain);
  EXPECT_NE(b.defaut.find("plus de touches"), std::string::npos) << b.defaut;
  EXPECT_FALSE(b.adieu);
}

}  // namespace
