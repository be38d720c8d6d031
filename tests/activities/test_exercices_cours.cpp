// The "c" key at an exercise's operation display opens the lesson of the same
// operation and level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "activities/activities.h"
#include "tests/outils.h"

namespace {

TEST(ExercicesCours, LaToucheCOuvreLaLeconDeLaSerie) {
  for (const ChoixOperation& c : CHOIX_OPERATIONS) {
    const char* serie = c.touches[0];
    // Both cases of the letter are played, since either must open the lesson.
    for (const char* touche : {"c", "C"}) {
      demarrer(Adaptateur::vga, 0, 3);
      machine_effacer_trace();
      // False because the script runs out while the program still waits for a key.
      EXPECT_FALSE(jouer(std::string(serie) + " " + touche, MENU_EXO));
      std::vector<std::string> t = textes();
      auto affichage = std::find(t.begin(), t.end(), "écran suivant : une touche   cours : c");
      ASSERT_NE(affichage, t.end());
      // Searching from the prompt onwards, not from the start, proves the lesson title was drawn
      // after it.
      auto titre = std::find(affichage, t.end(), c.lecon);
      ASSERT_NE(titre, t.end()) << serie << " " << touche;
      auto niveau = std::find(titre, t.end(), "niveau");
      // The level is the text drawn right after "niveau", so that next element must exist before
      // it is dereferenced.
      ASSERT_TRUE(niveau != t.end() && niveau + 1 != t.end());
      EXPECT_EQ(*(niveau + 1), c.niveau) << serie;
      EXPECT_EQ(machine_nombre_erreurs(), 0);
    }
  }
}

TEST(ExercicesCours, UneAutreToucheNOuvrePasLeCours) {
  demarrer(Adaptateur::ega, 0, 3);
  machine_effacer_trace();
  EXPECT_FALSE(jouer("1 x", MENU_EXO));
  std::vector<std::string> t = textes();
  auto affichage = std::find(t.begin(), t.end(), "écran suivant : une touche   cours : c");
  ASSERT_NE(affichage, t.end());
  // No lesson title may follow the prompt; the movement help checked next shows that x led on to
  // the exercise instead.
  EXPECT_EQ(std::find(affichage, t.end(), "SUR L'ADDITION"), t.end());
  EXPECT_TRUE(texte_vu("déplacement : ESPACE   fin d'étape : ENTREE"));
}

}  // namespace
