// The main menu: each entry by its digit, its keypad key or the capital
// letter that shares the keypad's code; Esc leaves; other keys redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/base.h"
#include "shell/shell.h"
#include "tests/outils.h"

namespace {

int compte(const std::string& s) {
  std::vector<std::string> t = textes();
  return (int)std::count(t.begin(), t.end(), s);
}

struct Entree { const char* touche; const char* premier_titre; };

// The first title each activity draws on its title page.
const Entree ENTREES[] = {
    {"1", "PRESENTATION"}, {"<KP1>", "PRESENTATION"}, {"O", "PRESENTATION"},
    {"2", "UTILISATION"},  {"<Down>", "UTILISATION"}, {"P", "UTILISATION"},
    {"3", "COURS"},        {"<PgDn>", "COURS"},       {"Q", "COURS"},
    {"4", "EXERCICES"},    {"<Left>", "EXERCICES"},   {"K", "EXERCICES"},
    {"5", "UTILISATION"},  {"<KP5>", "UTILISATION"},  {"L", "UTILISATION"},
};

TEST(MenuPrincipal, ChaqueEntreeLanceSonActivite) {
  for (const Entree& e : ENTREES) {
    demarrer(Adaptateur::vga);
    machine_effacer_trace();
    // The script ends inside the activity's first key wait.
    EXPECT_FALSE(jouer(std::string(e.touche), MENU_PRINCIPAL)) << e.touche;
    std::vector<std::string> t = textes();
    auto menu = std::find(t.begin(), t.end(), "esc- Quitter le programme");
    ASSERT_NE(menu, t.end());
    ASSERT_NE(menu + 1, t.end()) << e.touche << " started nothing";
    EXPECT_EQ(*(menu + 1), e.premier_titre) << e.touche;
    EXPECT_EQ(machine_nombre_erreurs(), 0);
  }
}

TEST(MenuPrincipal, ToucheSansEntreeRedessineEtEscQuitte) {
  demarrer(Adaptateur::ega);
  machine_effacer_trace();
  EXPECT_TRUE(jouer("6 <Enter> <Space> 9 <Up> <Esc>", MENU_PRINCIPAL));
  EXPECT_EQ(compte("MENU PRINCIPAL"), 6);
  EXPECT_EQ(compte("UTILISATION"), 0);
}

TEST(MenuPrincipal, RetourDUneActiviteRedessineLeMenuEnBlanc) {
  demarrer(Adaptateur::cga);
  machine_effacer_trace();
  // The presentation turns its two pages on any key and ends on its own.
  EXPECT_TRUE(jouer("1 a a <Esc>", MENU_PRINCIPAL));
  EXPECT_EQ(compte("MENU PRINCIPAL"), 2);
  const Evenement* derniere = nullptr;
  for (const Evenement& e : machine_trace())
    if (e.ev == "text" && e.s == "esc- Quitter le programme") derniere = &e;
  ASSERT_NE(derniere, nullptr);
  EXPECT_EQ(derniere->color, 15);
  EXPECT_EQ(derniere->font, 2);
  EXPECT_EQ(derniere->size, 0);
}

}  // namespace
