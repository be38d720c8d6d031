// The usage guide: its paging, its demonstrations and the learner's trial.
#include <gtest/gtest.h>

#include <string>

#include "abacus/abacus.h"
#include "activities/activities.h"
#include "activities/presentation/utilisation.h"
#include "base/base.h"
#include "tests/image_boulier.h"
#include "tests/outils.h"

namespace {

// The bar heading that each page writes, page 1 to 10 (page 10's bar holds
// the manipulation hint).
const char* const BARRES[] = {
    "UTILISATION DU BOULIER", "POSITION DE DEPART",       "VALEUR DES COLONNES",
    "VALEUR DES BOULES",      "LES RETENUES",             "LES RETENUES (suite)",
    "POUR DEPLACER LES BOULES", "POUR DEPLACER LES BOULES", "ESSAI",
    "déplacement : ESPACE    pour arrêter : ENTREE"};

// The keys that go from page 1 to page n: one key a page, plus the key that
// pages 5 and 6 wait for before their exchange, plus Enter to end page 10's
// trial.
std::string jusqua(int n) {
  std::string s;
  for (int p = 2; p <= n; ++p) {
    s += "a ";
    if (p == 5 || p == 6) s += "a ";
    if (p == 10) s += "<Enter> ";
  }
  return s;
}

// The last bar heading drawn.
std::string derniere_barre() {
  std::string derniere;
  for (const Evenement& e : machine_trace())
    if (e.ev == "text" && e.y == 1)
      for (const char* b : BARRES)
        if (e.s == b) derniere = e.s;
  return derniere;
}

}  // namespace

// Esc leaves from every page, page 1 included, through the closing screen.
TEST(Guide, EchapQuitteDeToutePage) {
  for (int n = 1; n <= 10; ++n) {
    demarrer();
    ASSERT_TRUE(jouer(jusqua(n) + "<Esc>", [] { UTILISATION(); })) << "page " << n;
    EXPECT_EQ(derniere_barre(), BARRES[n - 1]) << "page " << n;
    EXPECT_TRUE(texte_vu("LE CALCULIN ...")) << "page " << n;
    EXPECT_TRUE(machine_touches_epuisees());
    EXPECT_EQ(machine_nombre_erreurs(), 0) << "page " << n;
  }
}

// p on page 1 leaves page 1 on screen; p on page 2 goes back to it.
TEST(Guide, PSurLaPremierePage) {
  demarrer();
  ASSERT_FALSE(jouer("p P", [] { UTILISATION(); }));
  EXPECT_FALSE(texte_vu("POSITION DE DEPART"));
  demarrer();
  ASSERT_FALSE(jouer("a p", [] { UTILISATION(); }));
  EXPECT_EQ(derniere_barre(), "UTILISATION DU BOULIER");
}

// Each demonstration leaves its number on the abacus, picture and state
// agreeing; going back never shows a stale abacus.
TEST(Guide, DemonstrationsEtRetours) {
  const struct { std::string script; int valeur; const char* barre; } CAS[] = {
      {jusqua(3), 123, "VALEUR DES COLONNES"},
      {jusqua(4), 2705, "VALEUR DES BOULES"},
      {jusqua(4) + "p", 123, "VALEUR DES COLONNES"},  // exactly 123, no 2705
      {jusqua(3) + "p", 0, "POSITION DE DEPART"},
      {jusqua(5), 10, "LES RETENUES"},          // the two fives became one ten
      {jusqua(6), 5, "LES RETENUES (suite)"},   // five ones became one five
      {jusqua(7) + "p a", 5, "LES RETENUES (suite)"},
      {jusqua(9) + "a <Space> <Enter> p", 0, "ESSAI"},
  };
  for (const auto& c : CAS) {
    demarrer();
    jouer(c.script, [] { UTILISATION(); });
    EXPECT_EQ(VALEUR_TIGES(3, 12), c.valeur) << c.script;
    EXPECT_EQ(derniere_barre(), c.barre) << c.script;
    std::string detail;
    if (std::string(c.barre) != "POUR DEPLACER LES BOULES") {
      EXPECT_TRUE(image_conforme(&detail)) << c.script << ": " << detail;
    }
    EXPECT_EQ(machine_nombre_erreurs(), 0) << c.script;
  }
}

// Pages 5 and 6 show the overfull rod and wait for a key before the
// exchange; that key does not turn the page.
TEST(Guide, LesEchangesAttendentUneTouche) {
  demarrer();
  jouer(jusqua(4) + "a", [] { UTILISATION(); });
  DECODE_BOULIER();
  EXPECT_EQ(T[0][12], -2);  // both five-beads down, the exchange to come
  EXPECT_EQ(derniere_barre(), "LES RETENUES");
  EXPECT_FALSE(texte_vu("Comme ceci !"));
}

// Page 8 raises the five lower beads of rod 11, where page 7 left the cursor;
// keys typed during the pauses of pages 7 and 8 are thrown away.
TEST(Guide, CurseurEtBarreDEspace) {
  demarrer(Adaptateur::vga, 1);
  ASSERT_FALSE(jouer(jusqua(7) + "@300 x", [] { UTILISATION(); }));
  EXPECT_EQ(derniere_barre(), "POUR DEPLACER LES BOULES");
  EXPECT_FALSE(texte_vu("On tape ensuite        pour déplacer les boules"));
  demarrer(Adaptateur::vga, 1);
  ASSERT_FALSE(jouer(jusqua(8) + "@300 x", [] { UTILISATION(); }));
  EXPECT_FALSE(texte_vu("Vous avez compris ?"));
  EXPECT_EQ(T[1][11], 5);
  EXPECT_EQ(VALEUR_TIGES(3, 12), 50);
}

// On page 10 the learner works the abacus; afterwards only p and Esc act
// (the Up arrow shares its code with H, not with P).
TEST(Guide, EssaiDuLecteur) {
  demarrer();
  ASSERT_FALSE(jouer(jusqua(9) + "a <Space> <Left> <Space> <Enter> a b <Up> 1",
                     [] { UTILISATION(); }));
  EXPECT_EQ(VALEUR_TIGES(3, 12), 55);
  EXPECT_TRUE(texte_vu("ou '  ' pour retourner à l'étape précédente."));
  EXPECT_FALSE(texte_vu("LE CALCULIN ..."));
  std::string detail;
  EXPECT_TRUE(image_conforme(&detail)) << detail;
}

// A page number outside 1 to 10 draws nothing.
TEST(Guide, PageHorsLimites) {
  demarrer();
  machine_effacer_trace();
  U_PAGES(0, 'a');
  U_PAGES(11, 'p');
  EXPECT_TRUE(textes().empty());
}

// However the learner pages, the guide never breaks a precondition of the
// abacus, and what it leaves on screen matches T whenever no cursor is drawn.
TEST(Guide, TouchesAuHasard) {
  const std::string s = touches_au_hasard(
      {"a", "a", "a", "p", "P", "<Down>", "<Space>", "<Enter>",
       "<Left>", "<Up>", "<Esc>", "2"},
      3000, 777u);
  demarrer();
  jouer(s, [] {
    for (;;) UTILISATION();
  });
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}
