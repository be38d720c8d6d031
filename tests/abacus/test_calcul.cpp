// Numbers set, added and subtracted on the abacus by bead moves: results,
// key waits before the exchanges, and the calls refused.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>

#include "abacus/abacus.h"
#include "base/base.h"
#include "tests/apprenant.h"
#include "tests/image_boulier.h"
#include "tests/outils.h"

namespace {

using Etat = std::array<std::array<int16_t, 13>, 2>;

// Copies the beads, so that a state taken before a call can be compared with T after it.
Etat etat() {
  Etat e;
  for (int i = 0; i < 2; ++i)
    for (int c = 0; c <= 12; ++c) e[i][c] = T[i][c];
  return e;
}

// Counts cells drawn, not beads: one bead move adds two. The tests use it only to show that
// nothing moved, and reset it themselves.
int moves = 0;
void compter(int, int, void*) { ++moves; }

class Calcul : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer();
    INITIALISATION_BOULIER();
    machine_effacer_trace();
  }
  // Runs f with plenty of keys for its waits; returns the number of waits.
  int avec_attentes(const std::function<void()>& f) {
    // The waits are counted from the trace, so older ones must go first. The key list is longer
    // than the largest count expected, five, so that no wait runs out of keys.
    machine_effacer_trace();
    EXPECT_TRUE(jouer("a a a a a a a a a a a a a a a a a a a a", f));
    return attentes();
  }
  void conforme() {
    std::string detail;
    EXPECT_TRUE(image_conforme(&detail)) << detail;
  }
};

// Zero counts as one digit, and the other cases sit on either side of a power of ten, up to the
// largest 32-bit number.
TEST(CompteChiffre, Bornes) {
  const std::pair<uint32_t, int> cas[] = {{0, 1},          {9, 1},          {10, 2},
                                          {99, 2},         {100, 3},        {999999999, 9},
                                          {1000000000, 10}, {4294967295u, 10}};
  for (auto [n, c] : cas) EXPECT_EQ(COMPTE_CHIFFRE(n), c) << n;
}

TEST_F(Calcul, AfficheNombre) {
  // Rod 6 starts full, to show that rods 3 to 12 are cleared of old beads, while rods 0 and 2 lie
  // outside the number's area and must not change.
  poser_etats({{0, {-1, 2}}, {2, {0, 4}}, {6, {-2, 5}}});
  AFFICHE_NOMBRE(2456);
  EXPECT_EQ(T[0][0], -1);  // rods 0 to 2 keep their beads
  EXPECT_EQ(T[1][2], 4);
  // 2456 ends on rod 12: 2 and 4 are ones on rods 9 and 10, 5 is a lowered five on rod 11, and 6
  // is a five and a one on rod 12.
  const int16_t haut[13] = {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1};
  const int16_t bas[13] = {2, 0, 4, 0, 0, 0, 0, 0, 0, 2, 4, 0, 1};
  for (int c = 0; c <= 12; ++c) {
    EXPECT_EQ(T[0][c], haut[c]) << c;
    EXPECT_EQ(T[1][c], bas[c]) << c;
  }
  conforme();

  AFFICHE_NOMBRE(4294967295u);
  EXPECT_EQ(VALEUR_TIGES(3, 12), 4294967295u);
  AFFICHE_NOMBRE(0);
  EXPECT_EQ(VALEUR_TIGES(3, 12), 0u);
  EXPECT_EQ(T[1][2], 4);
  conforme();
}

// The left number starts at rod 0 and owns rods 0 to 3: 97 puts 9 on rod 0 and 7 on rod 1, clears
// rods 2 and 3, and leaves rod 4 alone.
TEST_F(Calcul, AfficheNombreGauche) {
  poser_etats({{3, {0, 2}}, {4, {-1, 0}}});
  AFFICHE_NOMBRE_GAUCHE(97);
  EXPECT_EQ(T[0][0], -1);
  EXPECT_EQ(T[1][0], 4);
  EXPECT_EQ(T[0][1], -1);
  EXPECT_EQ(T[1][1], 2);
  EXPECT_EQ(T[1][3], 0);   // cleared
  EXPECT_EQ(T[0][4], -1);  // past the area, kept
  AFFICHE_NOMBRE_GAUCHE(0);
  for (int c = 0; c <= 3; ++c) EXPECT_EQ(T[0][c] + T[1][c], 0) << c;
  conforme();
}

struct CasAjout {
  uint32_t depart, nombre;
  // 1 makes the exchanges and carries, 0 leaves the beads piled on their rod.
  int code;
  int attentes;
  uint64_t lecture;
  int16_t haut12, bas12;  // rod 12 at the end
};

TEST_F(Calcul, Ajouter) {
  const CasAjout cas[] = {
      {7, 8, 1, 1, 15, -1, 0},
      {999, 1, 1, 5, 1000, 0, 0},
      {8, 4, 0, 0, 12, -2, 2},   // no exchange: both fives and two ones
      {5, 5, 1, 1, 10, 0, 0},
      {123, 0, 1, 0, 123, 0, 3},
      {0, 105, 1, 0, 105, -1, 0},
      {46, 105, 1, 2, 151, 0, 1},
      {10, 4, 0, 0, 14, 0, 4},
      {4294967290u, 5, 1, 0, 4294967295u, -1, 0},
  };
  for (const CasAjout& c : cas) {
    INITIALISATION_BOULIER();
    AFFICHE_NOMBRE(c.depart);
    int n = avec_attentes([&] { AJOUTER(c.nombre, c.code); });
    EXPECT_EQ(n, c.attentes) << c.depart << " + " << c.nombre;
    EXPECT_EQ(VALEUR_TIGES(3, 12), c.lecture) << c.depart << " + " << c.nombre;
    // The reading cannot tell whether a carry was made, since 12 on rod 12 reads the same as 1 on
    // rod 11 and 2 on rod 12. The beads of rod 12 do: 8 + 4 without exchange must leave two fives
    // and two ones.
    EXPECT_EQ(T[0][12], c.haut12) << c.depart << " + " << c.nombre;
    EXPECT_EQ(T[1][12], c.bas12) << c.depart << " + " << c.nombre;
    conforme();
  }
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}

// 7 + 8: the learner sees 12 on rod 12 while the program waits. T is read
// at the first bead drawn after the wait, before that move is recorded.
int16_t valeur_apres_attente;
// Set at the first bead drawn after the wait, so that later moves do not overwrite the value read.
// It also proves to the test that the observer ran.
bool vue;
void relever(int, int, void*) {
  if (!vue && attentes() == 1) {
    vue = true;
    // Lowered fives are negative in T, so two fives and two ones give 2 - 5 * (-2) = 12.
    valeur_apres_attente = (int16_t)(T[1][12] - 5 * T[0][12]);
  }
}

TEST_F(Calcul, LaTigePleineSeVoitPendantLAttente) {
  AFFICHE_NOMBRE(7);
  // The observer looks for exactly one wait, so the count has to start from zero here.
  machine_effacer_trace();
  vue = false;
  OBSERVE_DESSIN = relever;
  jouer("a", [] { AJOUTER(8, 1); });
  OBSERVE_DESSIN = nullptr;
  ASSERT_TRUE(vue);
  EXPECT_EQ(valeur_apres_attente, 12);
}

// With no rod above 9 there is nothing to carry, so the call neither waits for a key nor draws a
// cell.
TEST_F(Calcul, RetenueSurUnBoulierNormalNeBougeRien) {
  AFFICHE_NOMBRE(987654321);
  moves = 0;
  OBSERVE_DESSIN = compter;
  EXPECT_EQ(avec_attentes([] { RETENUE(12); }), 0);
  OBSERVE_DESSIN = nullptr;
  EXPECT_EQ(moves, 0);
}

struct CasSoustraction {
  uint32_t depart, nb2;
  uint64_t lecture;
  int attentes;
};

TEST_F(Calcul, Soustraire) {
  const CasSoustraction cas[] = {
      {7, 4, 3, 0},        {53, 8, 45, 0},       {1004, 7, 997, 0}, {1000, 1, 999, 0},
      {456, 0, 456, 0},    {456, 456, 0, 0},     {900, 123, 777, 0}, {4294967295u, 4294967295u, 0, 0},
      {60, 5, 55, 0},      {100000, 99999, 1, 0},
  };
  for (const CasSoustraction& c : cas) {
    INITIALISATION_BOULIER();
    AFFICHE_NOMBRE(c.depart);
    EXPECT_EQ(avec_attentes([&] { SOUSTRAIRE(c.nb2); }), c.attentes) << c.depart << " - " << c.nb2;
    EXPECT_EQ(VALEUR_TIGES(3, 12), c.lecture) << c.depart << " - " << c.nb2;
    // The reading alone would accept a rod left with ten or more; after a subtraction each rod
    // must hold a plain digit.
    for (int r = 3; r <= 12; ++r) EXPECT_LE(T[1][r] - 5 * T[0][r], 9) << c.depart << " - " << c.nb2;
    conforme();
  }
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}

TEST_F(Calcul, SoustraireLesEtapes) {
  AFFICHE_NOMBRE(53);
  SOUSTRAIRE(8);
  // Rod 11 lends ten: its 5 becomes 4, shown as four ones. Rod 12 then has 3 + 10 - 8 = 5, shown
  // as one five.
  EXPECT_EQ(T[0][11], 0);  // its five changed for ones, one of them borrowed
  EXPECT_EQ(T[1][11], 4);
  EXPECT_EQ(T[0][12], -1);
  EXPECT_EQ(T[1][12], 0);

  AFFICHE_NOMBRE(0);
  moves = 0;
  OBSERVE_DESSIN = compter;
  SOUSTRAIRE(0);
  OBSERVE_DESSIN = nullptr;
  EXPECT_EQ(moves, 0);
}

TEST_F(Calcul, SupprimerGauche) {
  AFFICHE_NOMBRE(45);
  AFFICHE_NOMBRE_GAUCHE(1967);
  SUPPRIMER_GAUCHE(1967);
  for (int c = 0; c <= 3; ++c) EXPECT_EQ(T[0][c] + T[1][c], 0) << c;
  // Rod 3 belongs to both areas. While 1967 is set, its 7 there would make this reading
  // 7000000045, so getting 45 back also shows that rod 3 was emptied.
  EXPECT_EQ(VALEUR_TIGES(3, 12), 45u);
  moves = 0;
  OBSERVE_DESSIN = compter;
  SUPPRIMER_GAUCHE(0);
  OBSERVE_DESSIN = nullptr;
  EXPECT_EQ(moves, 0);
  conforme();
}

// The rank counts digits from the left, starting at 1, and the result keeps the digit's place
// value: rank 2 of 2456 is 400. A zero digit gives 0, as rank 2 of 105 does.
TEST(SepererNombre, Parties) {
  struct Cas {
    int nombre, ind, partie;
  };
  const Cas cas[] = {{2456, 1, 2000}, {2456, 2, 400}, {2456, 3, 50}, {2456, 4, 6},
                     {7, 1, 7},       {105, 2, 0},    {105, 3, 5},   {0, 1, 0},
                     {32767, 1, 30000}, {32767, 5, 7}};
  for (const Cas& c : cas) EXPECT_EQ(SEPARER_NOMBRE(c.nombre, c.ind), c.partie) << c.nombre << " " << c.ind;
}

// ---- Broken preconditions: the call is refused before any bead moves, the
// picture stays that of T, the run goes on.

struct CasRefus {
  const char* quoi;
  // Rod number, then its upper and lower states as T holds them. Rods not listed start empty.
  std::map<int, std::pair<int, int>> depart;
  std::function<void()> appel;
};

TEST_F(Calcul, AppelsRefuses) {
  std::map<int, std::pair<int, int>> neufs;
  // Every rod at 9, so adding 1 with carries would run through all thirteen and off rod 0.
  for (int c = 0; c <= 12; ++c) neufs[c] = {-1, 4};
  const CasRefus cas[] = {
      {"troisieme cinq, sans retenue", {{12, {-2, 2}}}, [] { AJOUTER(5, 0); }},
      {"quinze sans retenue", {{12, {-2, 1}}}, [] { AJOUTER(4, 0); }},
      {"plus de 14 sur une tige du milieu", {{11, {-1, 4}}}, [] { AJOUTER(60, 0); }},
      {"retenue sur cinq billes levees", {{11, {0, 5}}, {12, {-1, 0}}}, [] { AJOUTER(5, 1); }},
      {"retenue hors de la tige 0", neufs, [] { AJOUTER(1, 1); }},
      {"retenue sup sur la tige 0", {{0, {-2, 0}}}, [] { RETENUE_SUP(0); }},
      {"retenue sup vers cinq billes levees", {{4, {0, 5}}, {5, {-2, 0}}}, [] { RETENUE_SUP(5); }},
      {"retenue inf sans cinq libre", {{8, {-2, 5}}}, [] { RETENUE_INF(8); }},
      {"retenue hors du boulier", {{12, {-2, 0}}}, [] { RETENUE(13); }},
      {"retenue sup hors du boulier", {}, [] { RETENUE_SUP(-1); }},
      {"soustraction trop grande", {{12, {-1, 0}}}, [] { SOUSTRAIRE(8); }},
      {"soustraction trop grande a gauche", {{11, {0, 1}}, {1, {-1, 0}}}, [] { SOUSTRAIRE(100); }},
      {"soustraction hors forme normale", {{12, {-2, 2}}}, [] { SOUSTRAIRE(3); }},
      {"emprunt sur une tige hors forme", {{9, {0, 5}}, {12, {0, 1}}}, [] { SOUSTRAIRE(3); }},
      {"gauche negatif", {}, [] { AFFICHE_NOMBRE_GAUCHE(-1); }},
      {"gauche a cinq chiffres", {}, [] { AFFICHE_NOMBRE_GAUCHE(12345); }},
      {"retrait negatif", {{0, {0, 1}}}, [] { SUPPRIMER_GAUCHE(-1); }},
      {"retrait a cinq chiffres", {{0, {0, 1}}}, [] { SUPPRIMER_GAUCHE(12345); }},
      {"retrait d'un chiffre absent", {{0, {0, 3}}, {1, {-1, 0}}}, [] { SUPPRIMER_GAUCHE(47); }},
      {"retrait d'un cinq absent", {{0, {0, 4}}}, [] { SUPPRIMER_GAUCHE(7); }},
  };
  for (const CasRefus& c : cas) {
    // Each case starts from an empty board, so beads left by the previous one cannot cause the
    // refusal.
    INITIALISATION_BOULIER();
    poser_etats(c.depart);
    const Etat avant = etat();
    const int erreurs = machine_nombre_erreurs();
    EXPECT_EQ(avec_attentes(c.appel), 0) << c.quoi;
    // Exactly one error: a refusal is reported once, even when the fault lies several rods away
    // from the units. With the unchanged state checked next, this shows that the whole operation
    // is examined before its first move.
    EXPECT_EQ(machine_nombre_erreurs(), erreurs + 1) << c.quoi;
    EXPECT_EQ(etat(), avant) << c.quoi;
    conforme();
  }
}

TEST(SepererNombre, RangHorsDuNombreRefuse) {
  demarrer();
  const std::pair<int, int> cas[] = {{105, 0}, {105, 4}, {-3, 1}};
  for (auto [nombre, ind] : cas) {
    const int erreurs = machine_nombre_erreurs();
    // 0 is also the proper result for a zero digit, so a refusal can only be told apart by the
    // error count. 105 has ranks 1 to 3, and a negative number has none.
    EXPECT_EQ(SEPARER_NOMBRE(nombre, ind), 0);
    EXPECT_EQ(machine_nombre_erreurs(), erreurs + 1) << nombre << " " << ind;
  }
}

}  // namespace
