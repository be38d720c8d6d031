// Key reading and the closing animation of the title pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base.h"
#include "platform/graphics.h"
#include "tests/outils.h"

namespace {

struct CasTouche {
  const char* script;
  int code;
};

TEST(Clavier, UnCodeParTouche) {
  const CasTouche cas[] = {
      {"<Up>", 72},   {"<Down>", 80}, {"<Left>", 75}, {"<Right>", 77}, {"<KP1>", 79},
      {"<KP3>", 81},  {"<KP5>", 76},  {"<Enter>", 13}, {"<Esc>", 27},  {"<Space>", 32},
      {"P", 80},      {"r", 114},     {"8", 56},
  };
  for (const CasTouche& c : cas) {
    demarrer();
    int lu = -1;
    ASSERT_TRUE(jouer(c.script, [&] { lu = CLAVIER(); })) << c.script;
    EXPECT_EQ(lu, c.code) << c.script;
  }
}

// A pause takes the whole key press: after a two-code key the next read
// waits for the next key.
TEST(Clavier, PausePrendToutelaTouche) {
  for (const char* touche : {"<Up>", "<F1>", "<KP5>", "a"}) {
    demarrer();
    machine_effacer_trace();
    int lu = -1;
    ASSERT_TRUE(jouer(std::string(touche) + " z", [&] {
      PAUSE();
      lu = getch();
    })) << touche;
    EXPECT_EQ(lu, 'z') << touche;
    EXPECT_EQ(attentes(), 2) << touche;
  }
}

// A read of characters takes the whole press too: an extended key gives 0;
// a character key gives what it typed, a digit-row key its character.
TEST(Clavier, CaracterePrendToutelaTouche) {
  const struct {
    const char* touche;
    int code;
  } CAS[] = {{"<Up>", 0}, {"<F10>", 0}, {"-", '-'}, {"<6:->", '-'}, {"<2:é>", 130}, {"O", 'O'}};
  for (const auto& c : CAS) {
    demarrer();
    int lu = -1, suivant = -1;
    ASSERT_TRUE(jouer(std::string(c.touche) + " z", [&] {
      lu = CARACTERE();
      suivant = getch();
    })) << c.touche;
    EXPECT_EQ(lu, c.code) << c.touche;
    EXPECT_EQ(suivant, 'z') << c.touche;
  }
}

// The dots of one call, with their pass number from the virtual clock (each
// pass costs 30 ms at speed 0).
struct Point {
  int passe, x, y, couleur;
};

std::vector<Point> points_de(int couleur) {
  machine_effacer_trace();
  double debut = machine_horloge();
  ATTENDRE(couleur);
  std::vector<Point> v;
  for (const Evenement& e : machine_trace())
    if (e.ev == "text" && e.s == ".")
      v.push_back({(int)((e.t - debut) / 30 + 0.5), e.x, e.y, e.color});
  return v;
}

TEST(Attendre, QuatreVingtTreizePassesEtLeursCouleurs) {
  static const int C[6] = {14, 13, 12, 11, 10, 9};
  demarrer();
  std::vector<Point> v = points_de(20);
  ASSERT_EQ(v.size(), 93u * 2 + 62u * 2);
  for (const Point& p : v) EXPECT_EQ(p.couleur, C[(p.passe % 36) / 6]) << "passe " << p.passe;
  EXPECT_EQ(v.front().passe, 0);
  EXPECT_EQ(v.back().passe, 92);
  EXPECT_EQ(getcolor(), 15);

  for (const Point& p : points_de(12)) EXPECT_EQ(p.couleur, 12);
}

TEST(Attendre, DureeEtEcranVideALaFin) {
  demarrer(Adaptateur::vga, 0);
  setcolor(15);
  bar(100, 100, 200, 200);
  double debut = machine_horloge();
  ATTENDRE(9);
  EXPECT_DOUBLE_EQ(machine_horloge() - debut, 93 * 30 + 300);
  for (uint8_t p : machine_ecran()) ASSERT_EQ(p, 0);
  EXPECT_EQ(getcolor(), 15);
}

// Bottom and top rows per adapter: MAXY - 20 / (100 / H) and -10 / (100 / H).
TEST(Attendre, RangeesDuHautEtDuBas) {
  struct Cas {
    Adaptateur a;
    int bas, haut, pas_cote;
  };
  const Cas cas[] = {{Adaptateur::vga, 460, -10, 10},
                     {Adaptateur::ega, 330, -10, 6},
                     {Adaptateur::cga, 190, -5, 4}};
  for (const Cas& c : cas) {
    demarrer(c.a);
    std::vector<Point> v = points_de(9);
    ASSERT_GE(v.size(), 4u);
    EXPECT_EQ(v[0].x, 0);
    EXPECT_EQ(v[0].y, c.bas);
    EXPECT_EQ(v[1].x, MAXX);
    EXPECT_EQ(v[1].y, c.haut);
    // pass 0 also draws the sides: left at l - 10 = -10; the next side dot
    // on the right edge is one step higher
    EXPECT_EQ(v[2].y, -10);
    EXPECT_EQ(v[3].y, MAXY);
    EXPECT_EQ(v[7].y, MAXY - c.pas_cote);
  }
}

// A layout taller than 100 rows would divide by zero: 100 / H counts as 1.
TEST(Attendre, GrandeHauteurSansDivisionParZero) {
  demarrer();
  H = 150;
  std::vector<Point> v = points_de(9);
  ASSERT_GE(v.size(), 2u);
  EXPECT_EQ(v[0].y, MAXY - 20);
  EXPECT_EQ(v[1].y, -10);
}

// A key typed while the dots run is thrown away; the next read gets the
// key typed after the animation.
TEST(Attendre, TouchesTapeesPendantLAnimationJetees) {
  demarrer();
  int lu = -1;
  ASSERT_TRUE(jouer("@500 a b", [&] {
    ATTENDRE(9);
    lu = CLAVIER();
  }));
  EXPECT_EQ(lu, 'b');
}

}  // namespace
