// Metrics, screen areas, the frame and the bead engine on the three adapters.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "abacus/abacus.h"
#include "base/base.h"
#include "platform/graphics.h"
#include "shell/shell.h"
#include "tests/image_boulier.h"
#include "tests/outils.h"

namespace {

// Checks the abacus's layout, drawing and bead engine, then its closing sequence. The ParMode
// tests run once for each entry of MODES and compare metrics, text positions and pixels with that
// entry's figures. The Moteur tests hook OBSERVE_DESSIN to record which cells a touch redraws, and
// compare T, the bead state shared by the engine and the tests, with worked cases. Both groups use
// image_conforme to compare the picture with the state. The trace is cumulative, so a test that
// counts events depends on its being cleared beforehand.
struct Mode {
  Adaptateur adaptateur;
  int maxx, maxy, h, taille, bx, by, orx, orysup, oryinf;
  // Last row of the abacus area, first row of the text area, last row of the menu bar. The first
  // two overlap: on VGA the abacus ends at 368 and the text begins at 365, so rows 365 to 368
  // belong to both.
  int bas_boulier, haut_affiche, bas_barre;
  int ecran_y[12];
  // Offsets from haut_affiche, unlike ecran_y, which holds screen rows: on VGA the first text line
  // is drawn at 365 + 5 = 370.
  int affiche_y[3];
};

// Each entry added here runs through every ParMode test. A new adapter also needs its own branch
// in nom_du_mode, which calls anything but VGA and EGA "cga", and GoogleTest wants parameter names
// to be unique.
const Mode MODES[] = {
    {Adaptateur::vga, 640, 480, 100, 2, 42, 28, 41, 56, 151, 368, 365, 35,
     {3, 42, 82, 122, 162, 202, 242, 282, 322, 362, 402, 442}, {5, 46, 88}},
    {Adaptateur::ega, 640, 350, 66, 2, 42, 20, 41, 40, 108, 272, 269, 25,
     {3, 32, 61, 90, 119, 148, 177, 206, 235, 264, 293, 322}, {5, 32, 60}},
    {Adaptateur::cga, 640, 200, 41, 3, 42, 11, 41, 22, 60, 147, 144, 13,
     {3, 19, 36, 52, 69, 85, 102, 119, 135, 152, 168, 185}, {5, 22, 39}},
};

std::string nom_du_mode(const Mode& m) {
  return m.adaptateur == Adaptateur::vga ? "vga" : m.adaptateur == Adaptateur::ega ? "ega" : "cga";
}
// What the suite's output shows for a mode: its adapter, not its bytes.
void PrintTo(const Mode& m, std::ostream* os) { *os << nom_du_mode(m); }

// The reference returned points into the trace, so it is read before more is drawn. With no text
// event the expectation fails and a static blank event is returned, which lets the caller go on; a
// fatal ASSERT cannot be used in a function that returns a value.
const Evenement& dernier_texte() {
  const Evenement* e = nullptr;
  for (const Evenement& ev : machine_trace())
    if (ev.ev == "text") e = &ev;
  EXPECT_NE(e, nullptr);
  static Evenement rien;
  return e ? *e : rien;
}

class ParMode : public ::testing::TestWithParam<Mode> {
 protected:
  // The trace is emptied last, so that a test sees only the events of its own calls and not those
  // of the initial drawing.
  void SetUp() override {
    demarrer(GetParam().adaptateur);
    INITIALISATION_BOULIER();
    machine_effacer_trace();
  }
  bool allume(int x, int y) { return machine_pixel(x, y) != 0; }
};

TEST_P(ParMode, MetriquesEtCadre) {
  const Mode& m = GetParam();
  EXPECT_EQ(MAXX, m.maxx);
  EXPECT_EQ(MAXY, m.maxy);
  EXPECT_EQ(H, m.h);
  EXPECT_EQ(taille, m.taille);
  EXPECT_EQ(BX, m.bx);
  EXPECT_EQ(BY, m.by);
  EXPECT_EQ(orx, m.orx);
  EXPECT_EQ(orysup, m.orysup);
  EXPECT_EQ(oryinf, m.oryinf);
}

TEST_P(ParMode, ZonesEtGrillesDeLignes) {
  const Mode& m = GetParam();
  PREPARE_ECRAN();
  for (int l = 0; l < 12; ++l) {
    ECRAN(l, 0, "abc");
    EXPECT_EQ(dernier_texte().y, m.ecran_y[l]) << "ligne " << l;
  }
  // Codes 1 to 4 select fixed left positions, whatever the width of the text; code 0, checked
  // after the loop, centres it on the 640 columns.
  const int x_codes[] = {128, 8, 548, 512};
  for (int code = 1; code <= 4; ++code) {
    ECRAN(3, code, "abc");
    EXPECT_EQ(dernier_texte().x, x_codes[code - 1]);
  }
  ECRAN(0, 0, "abc");
  EXPECT_EQ(dernier_texte().x, (640 - textwidth("abc")) / 2);
  PREPARE_AFFICHE();
  for (int l = 0; l < 3; ++l) {
    AFFICHE(l, "abc");
    const Evenement& e = dernier_texte();
    EXPECT_EQ(e.y, m.haut_affiche + m.affiche_y[l]);
    EXPECT_EQ(e.x, (640 - textwidth("abc")) / 2 + 10);
    EXPECT_EQ(e.vp[1], m.haut_affiche);
    EXPECT_EQ(e.vp[3], m.maxy - 1);
  }
  BARRE_MENU("abc");
  EXPECT_EQ(dernier_texte().vp[3], m.bas_barre);
  EXPECT_EQ(dernier_texte().y, 1);
  AFFICHE_FLECHE();
  const Evenement& f = dernier_texte();
  EXPECT_EQ(f.s, "---");
  EXPECT_EQ(f.vp[0], 593);
  // Integer division: 480 * 19 / 20 = 456 on VGA, 332 on EGA (332.5 cut down) and 190 on CGA.
  EXPECT_EQ(f.vp[1], m.maxy * 19 / 20);
  EXPECT_EQ(f.color, 12);
  // The arrow is drawn in colour 12, yet the current colour must be 15 afterwards, or the next
  // text would take the arrow's colour.
  EXPECT_EQ(getcolor() % 16, 15);
}

TEST_P(ParMode, ZoneDuBoulierNeDebordePasSurLeTexte) {
  const Mode& m = GetParam();
  PREPARE_AFFICHE();
  AFFICHE(0, "Texte");
  PREPARE_BOULIER();  // clears down to its bottom row only
  bool texte_reste = false;
  // The search starts below the rows shared by both areas, since preparing the abacus may wipe
  // those. On VGA it starts at 369, and the text drawn from row 370 must still be there.
  for (int y = m.bas_boulier + 1; y < m.maxy && !texte_reste; ++y)
    for (int x = 0; x < 640; ++x)
      if (allume(x, y)) { texte_reste = true; break; }
  EXPECT_TRUE(texte_reste);
}

TEST_P(ParMode, CadreAuPixelPres) {
  const Mode& m = GetParam();
  PREPARE_BOULIER();
  CADRE();
  const int h = m.adaptateur == Adaptateur::vga ? 10 : m.adaptateur == Adaptateur::ega ? 7 : 4;
  // Vertical shift of the whole frame, cut to an integer: 28 * 13 / 10 = 36 on VGA, 26 on EGA, 14
  // on CGA. With h = 10 the top bar on VGA then covers rows 46 to 55, and the upper deck begins at
  // 56, the value of orysup.
  const int k = m.by * 13 / 10;
  // Left, top, right and bottom of each bar, all inclusive, as the loops that fill attendu take
  // them.
  struct Barre { int g, hb, d, b; } barres[] = {
      {12, h + k, 618, 2 * h + k - 1},
      {12, 2 * h + 3 * m.by + k, 618, 3 * h + 3 * m.by + k},
      {12, 3 * h + 10 * m.by + k, 618, 4 * h + 10 * m.by + k + 1},
      {10, h + k, 20, 4 * h + 10 * m.by + k},
      {608, h + k, 618, 4 * h + 10 * m.by + k},
  };
  std::vector<uint8_t> attendu(640 * m.maxy, 0);
  for (const Barre& b : barres)
    for (int y = b.hb; y <= b.b; ++y)
      for (int x = b.g; x <= b.d; ++x) attendu[y * 640 + x] = 1;
  // Thirteen rods, one pixel wide, from x = 62 to 62 + 42 * 12 = 566. They cross the bars, which
  // does no harm because attendu only records lit or unlit.
  for (int i = 0; i <= 12; ++i)
    for (int y = 2 * h + k; y <= 4 * h + 10 * m.by + k; ++y) attendu[y * 640 + 62 + 42 * i] = 1;
  // Differences are counted and checked once, so a shifted frame gives one failure and not
  // thousands. Colour is left out of this comparison; the single pixel read afterwards covers it.
  int ecarts = 0;
  for (int y = 0; y < m.maxy; ++y)
    for (int x = 0; x < 640; ++x)
      if ((machine_pixel(x, y) != 0) != (attendu[y * 640 + x] != 0)) ++ecarts;
  EXPECT_EQ(ecarts, 0);
  EXPECT_EQ(machine_pixel(300, h + k), m.adaptateur == Adaptateur::cga ? 1 : 15);
}

TEST_P(ParMode, BillesAuReposEtDecodeNul) {
  std::string detail;
  EXPECT_TRUE(image_conforme(&detail)) << detail;
  DECODE_BOULIER();
  for (int c = 0; c <= 12; ++c) EXPECT_EQ(DECODE[c], 0);
  // A bead cell and an empty cell differ on screen.
  EXPECT_TRUE(allume(orx + BX / 2, orysup + BY / 2 - 1));
  // At rest the first row of the lower deck is empty. The probe stays 2 pixels from the cell's
  // left edge because the rod runs through its middle, at 41 + 21 = 62, and is lit there.
  EXPECT_FALSE(allume(orx + 2, oryinf + BY / 2));
}

TEST_P(ParMode, ToucherAuHasardGardeImageEtEtat) {
  // The fixed seed gives the same touches on every run, so the touch number in a failure message
  // can be replayed.
  std::mt19937 alea(7);
  for (int n = 0; n < 1500; ++n) {
    // Rods 0 to 12 and rows -3 to 7, row 0 included: all are accepted, hence no error at the end.
    // The cast comes before the subtraction because the generator's result is unsigned and would
    // wrap below zero.
    int x = (int)(alea() % 13), y = (int)(alea() % 11) - 3;
    EXECUTE_ORDRE(x, y);
    ASSERT_GE(T[0][x], -2);
    ASSERT_LE(T[0][x], 0);
    ASSERT_GE(T[1][x], 0);
    ASSERT_LE(T[1][x], 5);
    // A mismatch reported here arose during the last 50 touches at most.
    if (n % 50 == 0) {
      std::string detail;
      ASSERT_TRUE(image_conforme(&detail)) << "toucher " << n << ": " << detail;
    }
  }
  std::string detail;
  EXPECT_TRUE(image_conforme(&detail)) << detail;
  VIDER_BOULIER();
  for (int c = 0; c <= 12; ++c) EXPECT_TRUE(T[0][c] == 0 && T[1][c] == 0);
  EXPECT_TRUE(image_conforme(&detail)) << detail;
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}

TEST_P(ParMode, LaPetiteFlecheSeVoitSousLaTige) {
  const Mode& m = GetParam();
  PREPARE_AFFICHE();
  settextstyle(2, 0, 0);
  AFFICHE_SIGNE(12);
  int carets = 0;
  for (const Evenement& e : machine_trace())
    if (e.ev == "text" && e.s == "^") {
      ++carets;
      // The same x as rod 12 in the frame: 62 + 42 * 12.
      EXPECT_EQ(e.x, 566);
      EXPECT_EQ(e.color, 10);
    }
  EXPECT_EQ(carets, 3);
  bool visible = false;
  // The trace tells what was asked for; these pixels tell that the caret really shows, in a band
  // that straddles the top edge of the text area.
  for (int y = m.haut_affiche - 9; y < m.haut_affiche + 4; ++y)
    for (int x = 560; x < 590; ++x) visible = visible || allume(x, y);
  EXPECT_TRUE(visible);
  // The text area is active again afterwards.
  AFFICHE(0, "x");
  EXPECT_EQ(dernier_texte().vp[1], m.haut_affiche);
}

INSTANTIATE_TEST_SUITE_P(Adaptateurs, ParMode, ::testing::ValuesIn(MODES),
                         [](const ::testing::TestParamInfo<Mode>& i) { return nom_du_mode(i.param); });

// ---- The engine's steps: which cells are redrawn, in which order

std::vector<std::pair<int, bool>> journal;  // (row, drawn a bead)
// The image is recognised by its address, so the engine has to pass the pointer bille itself for a
// drawn bead; any other image counts as an empty cell.
void note(int, int y, void* image) { journal.push_back({y, image == bille}); }

// The sign of rang chooses the deck, and both states are values of T for that deck. The last list
// must have an even length, because the test reads it two by two.
struct Pas { int etat_avant, rang, etat_apres; std::vector<int> vides_puis_billes; };

// Steps written as pairs: row made empty, row where the bead is drawn.
const Pas PAS[] = {
    {0, -3, -2, {-2, -1, -3, -2}}, {0, -2, -1, {-2, -1}}, {0, -1, 0, {}},
    {-1, -3, -2, {-3, -2}}, {-1, -2, -1, {}}, {-1, -1, 0, {-1, -2}},
    {-2, -3, -2, {}}, {-2, -2, -1, {-2, -3}}, {-2, -1, 0, {-2, -3, -1, -2}},
    {0, 3, 1, {3, 1}}, {0, 5, 3, {3, 1, 4, 2, 5, 3}},
    {0, 7, 5, {3, 1, 4, 2, 5, 3, 6, 4, 7, 5}}, {1, 1, 0, {1, 3}}, {1, 4, 2, {4, 2}},
    {1, 7, 5, {4, 2, 5, 3, 6, 4, 7, 5}}, {2, 1, 0, {2, 4, 1, 3}}, {2, 2, 1, {2, 4}},
    {2, 6, 4, {5, 3, 6, 4}}, {3, 2, 1, {3, 5, 2, 4}}, {3, 6, 4, {6, 4}},
    {4, 3, 2, {4, 6, 3, 5}}, {4, 7, 5, {7, 5}},
    {5, 1, 0, {5, 7, 4, 6, 3, 5, 2, 4, 1, 3}}, {5, 5, 4, {5, 7}},
    {0, 1, 0, {}}, {0, 2, 0, {}}, {2, 3, 2, {}}, {2, 4, 2, {}},
};

TEST(Moteur, ExemplesDesPasDeBilles) {
  demarrer(Adaptateur::vga);
  INITIALISATION_BOULIER();
  for (const Pas& p : PAS) {
    const int deck = p.rang < 0 ? 0 : 1;
    VIDER_COLONNE(5);
    // On a cleared rod, upper row r gives state r + 1 and lower row r gives r - 2: state -1 needs
    // row -2, state 3 needs row 5. For lower state 0 this is row 2, in the gap, which moves
    // nothing. Without the clearing, a touch on a raised bead would lower it and give another
    // state.
    EXECUTE_ORDRE(5, deck == 0 ? p.etat_avant - 1 : p.etat_avant + 2);  // reach the state
    ASSERT_EQ(T[deck][5], p.etat_avant);
    journal.clear();
    // The hook is set for the tested touch alone, so the moves that reached the starting state
    // stay out of the journal.
    OBSERVE_DESSIN = note;
    EXECUTE_ORDRE(5, p.rang);
    OBSERVE_DESSIN = nullptr;
    EXPECT_EQ(T[deck][5], p.etat_apres) << "etat " << p.etat_avant << " rang " << p.rang;
    std::vector<std::pair<int, bool>> attendu;
    // The list 3, 1, 4, 2 becomes (3, empty), (1, bead), (4, empty), (2, bead): each bead leaves
    // its old cell before it appears in the new one, and one bead finishes before the next starts.
    for (size_t i = 0; i < p.vides_puis_billes.size(); i += 2) {
      attendu.push_back({p.vides_puis_billes[i], false});
      attendu.push_back({p.vides_puis_billes[i + 1], true});
    }
    EXPECT_EQ(journal, attendu) << "etat " << p.etat_avant << " rang " << p.rang;
    std::string detail;
    EXPECT_TRUE(image_conforme(&detail)) << detail;
  }
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}

TEST(Moteur, ViderUneTigeAQuinzeEnSeptPas) {
  demarrer(Adaptateur::ega);
  INITIALISATION_BOULIER();
  EXECUTE_ORDRE(4, -3);
  EXECUTE_ORDRE(4, 7);
  DECODE_BOULIER();
  EXPECT_EQ(DECODE[4], 15);
  journal.clear();
  OBSERVE_DESSIN = note;
  VIDER_COLONNE(4);
  OBSERVE_DESSIN = nullptr;
  // Seven beads, five ones and two fives, with two cells redrawn for each. The ones fill entries 0
  // to 9, so the fives start at entry 10.
  EXPECT_EQ(journal.size(), 14u);
  EXPECT_EQ(journal[0].first, 5);   // the lowest raised one-bead drops first
  EXPECT_EQ(journal[10].first, -2); // then the highest lowered five-bead rises
  EXPECT_EQ(T[0][4], 0);
  EXPECT_EQ(T[1][4], 0);
  journal.clear();
  OBSERVE_DESSIN = note;
  VIDER_BOULIER();  // nothing left to move
  OBSERVE_DESSIN = nullptr;
  EXPECT_TRUE(journal.empty());
}

// The exchanges keep a rod's value and change its beads: a lowered five for
// five one-beads, from one five or from two, and ten put on an empty rod.
TEST(Moteur, EchangesGardentLaValeur) {
  demarrer(Adaptateur::vga);
  struct Cas {
    int rang_cinq;  // row that lowers the five-beads: -2 one, -3 both
    void (*echange)(int tige);
    int16_t cinq_apres, unites_apres, valeur;
  };
  const Cas cas[] = {
      {-2, CINQ_EN_UNITES, 0, 5, 5},
      {-3, CINQ_EN_UNITES, -1, 5, 10},
      {0, DIX_EN_TIGE, -1, 5, 10},  // row 0 moves nothing: the rod stays empty
  };
  for (const Cas& c : cas) {
    INITIALISATION_BOULIER();
    EXECUTE_ORDRE(6, c.rang_cinq);
    c.echange(6);
    EXPECT_EQ(T[0][6], c.cinq_apres) << c.rang_cinq;
    EXPECT_EQ(T[1][6], c.unites_apres) << c.rang_cinq;
    // A rod is worth its ones minus five times its upper state, which is zero or negative: 5 - 5 *
    // (-1) = 10.
    EXPECT_EQ(VALEUR_TIGE(6), c.valeur) << c.rang_cinq;
    std::string detail;
    EXPECT_TRUE(image_conforme(&detail)) << detail;
  }
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}

// Rods read as one number count each rod by its value, even 15, exactly:
// ten rods at 15 go past 32 bits.
TEST(Moteur, TigesLuesCommeUnNombre) {
  demarrer(Adaptateur::vga);
  INITIALISATION_BOULIER();
  EXPECT_EQ(VALEUR_TIGES(3, 12), 0u);
  EXECUTE_ORDRE(12, 4);   // 2
  EXECUTE_ORDRE(10, -2);  // 5
  EXPECT_EQ(VALEUR_TIGES(3, 12), 502u);
  // The last rod given is the units, so the five on rod 10 counts 50 here and 500 when read up to
  // rod 12.
  EXPECT_EQ(VALEUR_TIGES(10, 11), 50u);
  EXPECT_TRUE(TIGE_VIDE(11));
  EXPECT_FALSE(TIGE_VIDE(10));
  for (int c = 3; c <= 12; ++c) {
    VIDER_COLONNE(c);
    EXECUTE_ORDRE(c, -3);
    EXECUTE_ORDRE(c, 7);
  }
  // 15 * 1111111111: each rod adds 15 times its place, with no limit at 9.
  EXPECT_EQ(VALEUR_TIGES(3, 12), 16666666665ull);
}

TEST(Moteur, ToucherHorsDuBoulierEstRefuse) {
  demarrer(Adaptateur::vga);
  INITIALISATION_BOULIER();
  EXECUTE_ORDRE(3, 5);
  const int avant = machine_nombre_erreurs();
  const std::pair<int, int> mauvais[] = {{13, 1}, {-1, 1}, {0, 8}, {0, -4}, {200, -100}};
  for (auto [x, y] : mauvais) EXECUTE_ORDRE(x, y);
  VIDER_COLONNE(13);
  // Five refused touches and one refused clearing, one error each. Rod 3 must keep its three ones
  // through all of them.
  EXPECT_EQ(machine_nombre_erreurs(), avant + 6);
  EXPECT_EQ(T[1][3], 3);
  std::string detail;
  EXPECT_TRUE(image_conforme(&detail)) << detail;
}

TEST(Fin, TroisTonsEtTroisLignes) {
  demarrer(Adaptateur::vga);
  machine_effacer_trace();
  EXPECT_TRUE(jouer("", FIN));
  std::vector<std::pair<unsigned, double>> tons;
  double debut = 0;
  for (const Evenement& e : machine_trace()) {
    if (e.ev == "sound") { debut = e.t; tons.push_back({e.hz, 0}); }
    // A tone lasts from its sound event to the nosound that follows; if several follow, the last
    // one sets the length. A nosound before the first tone is ignored.
    if (e.ev == "nosound" && !tons.empty()) tons.back().second = e.t - debut;
  }
  ASSERT_EQ(tons.size(), 3u);
  const unsigned hz[] = {100, 110, 120};
  const double ms[] = {300, 500, 500};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tons[i].first, hz[i]);
    EXPECT_NEAR(tons[i].second, ms[i], 1.0);
  }
  const std::vector<std::string> t = textes();
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t[0], "VOUS AVEZ TERMINE");
  EXPECT_EQ(t[1], "AU REVOIR");
  EXPECT_EQ(t[2], "ET A BIENTOT ...");
}

}  // namespace
