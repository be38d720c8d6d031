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
#include "speech/ecoute.h"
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
  // The next time, the learner takes up the level last played at.
  const std::string dernier = "calcul mental niveau 7 : 12 + 30 + 41 = 83, réponse 83";
  records::Activite a;
  a.genre = records::Genre::calcul;
  a.debut = records::maintenant_iso();
  a.calcul = dernier;
  a.juste = true;
  ASSERT_TRUE(base->enregistrer(base->trouver_eleve("Ana"), a));
  EXPECT_EQ(carnet_niveau_mental(), 7);
  machine_effacer_trace();
  AVANT_REPONSE_MENTALE = [](uint32_t) { machine_ajouter_touches("<Esc>"); };
  EXPECT_TRUE(jouer("x", CALCUL_MENTAL));
  AVANT_REPONSE_MENTALE = nullptr;
  EXPECT_TRUE(texte_vu("Niveau 7 : 3 nombres de 2 chiffres"));
  carnet_fermer();
}

// With the voice, what comes and goes without a key is said as it comes:
// the level, then each number in turn, then the question and the verdict
// read from the screen as everywhere.
TEST(CalculMental, LaVoixDitChaqueNombre) {
  parole::ecouter();
  demarrer(Adaptateur::vga, 0, 5, Parole::ecrans);
  AVANT_REPONSE_MENTALE = [](uint32_t total) { machine_ajouter_touches(std::to_string(total) + " <Enter> <Esc>"); };
  EXPECT_TRUE(jouer("x", CALCUL_MENTAL));
  AVANT_REPONSE_MENTALE = nullptr;
  std::vector<std::string> dit;
  for (const Evenement& e : machine_trace())
    if (e.ev == "say") dit.push_back(e.s);
  ASSERT_GE(dit.size(), 5u);
  EXPECT_EQ(dit[1].rfind("Niveau 1", 0), 0u) << dit[1];
  // Level 1: two numbers of one digit, said one by one, those the verdict
  // adds up.
  for (size_t i : {2u, 3u}) EXPECT_EQ(dit[i].size(), 1u) << dit[i];
  EXPECT_NE(dit[4].find("Quel est le total"), std::string::npos) << dit[4];
  EXPECT_EQ(dit.back().rfind("Résultat exact ! " + dit[2] + " plus " + dit[3] + " égale ", 0), 0u) << dit.back();
}

// At the finger: a tap anywhere goes on from the explanation and from a
// verdict, a tap on ESC in the verdict's top bar leaves; the totals come
// from the digit keys (the soft keys type them).
TEST(CalculMental, AuDoigt) {
  demarrer();
  static int questions;
  questions = 0;
  AVANT_REPONSE_MENTALE = [](uint32_t total) {
    ++questions;
    machine_ajouter_touches(std::to_string(total) + " <Enter>");
  };
  machine_quand_script_vide([&] {
    std::string touche = "<Tap 320 240>";
    for (const Evenement& e : machine_trace())
      if (e.ev == "text" && e.s == "écran suivant : une touche   quitter : ESC" && questions == 2)
        touche = "<Tap " + std::to_string(e.x + e.w - 4) + " " + std::to_string(e.y + e.h / 2) + ">";
    machine_effacer_trace();
    machine_ajouter_touches(touche);
  });
  EXPECT_TRUE(jouer("<Tap 320 240>", CALCUL_MENTAL));
  machine_quand_script_vide(nullptr);
  AVANT_REPONSE_MENTALE = nullptr;
  EXPECT_EQ(questions, 2);
}
