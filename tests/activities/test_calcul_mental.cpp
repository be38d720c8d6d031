// Mental calculation: the level goes up after three right answers in a
// row and down after two wrong ones, in the model and on the screens a
// robot plays, and each answer is recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/training/entrainement.h"
#include "platform/graphics.h"
#include "records/carnet.h"
#include "records/registre.h"
#include "tests/outils.h"

namespace {

// The level after each answer ('j' right, 'f' wrong), as digits.
std::string niveaux(const char* reponses) {
  ProgressionMentale p;
  std::string s;
  for (const char* c = reponses; *c; ++c) {
    p.repondre(*c == 'j');
    s += std::to_string(p.niveau) + " ";
  }
  return s;
}

}  // namespace

TEST(CalculMental, ProgressionDuNiveau) {
  const struct {
    const char* reponses;
    const char* niveaux;
  } cas[] = {
      {"jjj", "1 1 2 "},
      {"jjjjjj", "1 1 2 2 2 3 "},
      {"jjjff", "1 1 2 2 1 "},                 // two wrong take it back
      {"ff", "1 1 "},                          // never below the first
      {"jfjfjf", "1 1 1 1 1 1 "},              // neither three right nor two wrong in a row
      {"jjfjjj", "1 1 1 1 1 2 "},              // a wrong answer starts the count again
      {"jjjfjff", "1 1 2 2 2 2 1 "},           // the count starts again at a new level
      {"jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj", "1 1 2 2 2 3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 8 8 9 9 9 10 10 10 10 10 10 "},
  };
  for (const auto& c : cas) EXPECT_EQ(niveaux(c.reponses), c.niveaux) << c.reponses;
}

namespace {

std::string reponses_robot;  // what the robot does at each total asked
size_t tour = 0;

void repondre(uint32_t total) {
  const bool juste = reponses_robot[tour++] == 'j';
  std::string cles;
  for (char c : std::to_string(juste ? total : total + 1)) cles += std::string(1, c) + " ";
  machine_ajouter_touches(cles + "<Enter>");
}

}  // namespace

// A robot plays: right three times, wrong twice, right three times, then
// leaves; the levels the screens announce follow, and so do the records.
TEST(CalculMental, UnRobotJoue) {
  DossierTemporaire d;
  demarrer();
  ASSERT_TRUE(carnet_ouvrir(d / "r.sqlite", false));
  ASSERT_TRUE(carnet_choisir("Ana"));
  reponses_robot = "jjjffjjj";
  tour = 0;
  AVANT_REPONSE_MENTALE = repondre;
  std::vector<std::string> vus;  // the level of each round, as announced
  machine_quand_script_vide([&] {
    for (const std::string& t : textes())
      if (t.rfind("Niveau ", 0) == 0) vus.push_back(t.substr(7, t.find(' ', 7) - 7));
    machine_effacer_trace();
    machine_ajouter_touches(tour == reponses_robot.size() ? "<Esc>" : "x");
  });
  EXPECT_TRUE(jouer("", CALCUL_MENTAL));
  AVANT_REPONSE_MENTALE = nullptr;
  machine_quand_script_vide(nullptr);
  EXPECT_EQ(vus, (std::vector<std::string>{"1", "1", "1", "2", "2", "1", "1", "1"}));

  records::Registre* base = carnet_base();
  std::string lignes;
  for (const records::Activite& a : base->activites(records::Eleve{base->trouver_eleve(carnet_eleve()), ""}))
    if (a.genre == records::Genre::calcul) lignes += a.calcul.substr(0, 23) + " " + std::to_string(a.juste) + "\n";
  EXPECT_EQ(lignes,
            "calcul mental niveau 1  1\ncalcul mental niveau 1  1\ncalcul mental niveau 1  1\n"
            "calcul mental niveau 2  0\ncalcul mental niveau 2  0\ncalcul mental niveau 1  1\n"
            "calcul mental niveau 1  1\ncalcul mental niveau 1  1\n");
  carnet_fermer();
}
