// The tutor without a keyboard: taps in key scripts, what they type on each
// kind of screen, and a learner who goes through the whole program with
// nothing but taps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "abacus/abacus.h"
#include "activities/activities.h"
#include "activities/common/pages.h"
#include "interaction/interaction.h"
#include "base/base.h"
#include "platform/graphics.h"
#include "platform/keys/codes_touches.h"
#include "platform/run/machine.h"
#include "platform/core/zones.h"
#include "records/carnet.h"
#include "activities/results/ecrans_resultats.h"
#include "records/registre.h"
#include "shell/shell.h"
#include "tests/apprenant.h"
#include "tests/outils.h"
#include "tools/soak/soak.h"

namespace {

using Codes = std::vector<int>;

double premiere_bille_vue = -1;  // when a test's observer saw the first bead leave its cell

std::string tap(int x, int y) { return "<Tap " + std::to_string(x) + " " + std::to_string(y) + ">"; }

// The centre of a bead cell, from the abacus's own geometry.
int x_cellule(int tige) { return orx + tige * BX + BX / 2; }
int y_cellule(int rang) { return (rang < 0 ? orysup + (rang + 3) * BY : oryinf + (rang - 1) * BY) + BY / 2; }
std::string tap_cellule(int tige, int rang) { return tap(x_cellule(tige), y_cellule(rang)); }
// What a tap on a cell types: the cursor straight there, then Space.
Codes codes_de_cellule(int tige, int rang) {
  return {CODE_ETENDU, SCAN_CELLULE, CELLULE_TIGE + tige, CELLULE_RANG + rang + 3, TOUCHE_ESPACE};
}

// A point of the screen where a tap types exactly these codes: the centre
// of a zone, or else any point of a grid; false when there is none.
bool point_pour(const Codes& voulu, int& x, int& y) {
  const plat::CarteZones carte = plat::zones_carte();
  const std::vector<int>& r = carte.rectangles;
  for (size_t i = r.size(); i >= 4; i -= 4) {  // the latest zones first
    x = (r[i - 4] + r[i - 2]) / 2;
    y = (r[i - 3] + r[i - 1]) / 2;
    if (plat::zones_tap(x, y) == voulu) return true;
  }
  for (y = 2; y < machine_hauteur(); y += 8)
    for (x = 2; x < machine_largeur(); x += 8)
      if (plat::zones_tap(x, y) == voulu) return true;
  return false;
}

std::string tap_pour(const Codes& voulu) {
  int x = 0, y = 0;
  if (!point_pour(voulu, x, y)) throw std::runtime_error("aucune zone ne tape ce code");
  return tap(x, y);
}

// The codes the trace shows the program read, from the n-th event on.
Codes codes_lus(size_t depuis = 0) {
  Codes c;
  const auto& t = machine_trace();
  for (size_t i = depuis; i < t.size(); ++i)
    if (t[i].ev == "key") c.push_back(t[i].code);
  return c;
}

// ---- Taps in key scripts

TEST(Taps, JetonsDesScripts) {
  machine_demarrer(Options{});
  for (const char* bon : {"<Tap 0 0>", "<tap 639 479>", "@200<Tap 5 6> a", "@200 <TAP 12 34>"})
    EXPECT_NO_THROW(machine_ajouter_touches(bon)) << bon;
  for (const char* mauvais : {"<Tap>", "<Tap 1>", "<Tap 1 2", "<Tap -1 2>", "<Tap 1 x>",
                              "<Tap 1 2 3>", "<Tap1 2>", "<Tap 99999 2>"})
    EXPECT_THROW(machine_ajouter_touches(mauvais), std::invalid_argument) << mauvais;
}

class Tap : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer(Adaptateur::vga);
    setviewport(0, 0, 639, 479, 1);
    static const int ENTREE[] = {13}, HAUT[] = {0, 72};
    setzone(0, 0, 99, 99, ENTREE, 1);
    setzone(100, 0, 199, 99, HAUT, 2);
    machine_effacer_trace();
  }
};

// The trace shows the tap, then the keys it became, as the program read them.
TEST_F(Tap, UnTapDevientLesTouchesDeSaZone) {
  machine_ajouter_touches("<Tap 150 50> <Tap 10 10>");
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 72);
  EXPECT_EQ(getch(), 13);
  std::vector<std::string> ev;
  for (const Evenement& e : machine_trace())
    if (e.ev == "tap" || e.ev == "key")
      ev.push_back(e.ev + (e.ev == "tap" ? std::to_string(e.x) + "," + std::to_string(e.y)
                                         : std::to_string(e.code)));
  EXPECT_EQ(ev, (std::vector<std::string>{"tap150,50", "key0", "key72", "tap10,10", "key13"}));
}

// A tap that falls on nothing types nothing: the program waits on, and the
// next key is the one it reads.
TEST_F(Tap, UnTapHorsDesZonesNeTapeRien) {
  machine_ajouter_touches("<Tap 300 300> <Tap 639 479> x");
  EXPECT_EQ(getch(), 'x');
  EXPECT_EQ(codes_lus(), Codes{'x'});
}

// A tap typed ahead is read against the screen of its reading, and a flush
// of pending keys drops it like a key.
TEST_F(Tap, UnTapEnAvanceSeLitSurLEcranDuMoment) {
  machine_ajouter_touches("@100 <Tap 50 50> @100 <Tap 50 50> y");
  delay(150);
  static const int ESPACE[] = {32};
  setzone(0, 0, 99, 99, ESPACE, 1);  // the screen changed under the waiting tap
  EXPECT_EQ(getch(), 32);
  delay(150);
  ASSERT_NE(kbhit(), 0);
  while (kbhit()) getch();
  EXPECT_EQ(getch(), 'y');
  EXPECT_EQ(codes_lus(), (Codes{32, 32, 'y'}));
}

// A tap made while a new screen was being drawn was meant for the one
// before: it types nothing there. A tap made once it is drawn is read.
TEST_F(Tap, UnTapFaitPendantLeDessinDUnEcranNeSeLitPasDessus) {
  machine_ajouter_touches("@100 <Tap 50 50> <Tap 50 50> y");
  clearviewport();  // a new screen, drawn for 150 ms
  static const int ENTREE[] = {13};
  setzone(0, 0, 99, 99, ENTREE, 1);
  delay(150);
  EXPECT_EQ(getch(), 13);
  EXPECT_EQ(getch(), 'y');
  EXPECT_EQ(codes_lus(), (Codes{13, 'y'}));
  int taps = 0;
  for (const Evenement& e : machine_trace()) taps += e.ev == "tap";
  EXPECT_EQ(taps, 2);
}

TEST_F(Tap, UnePauseSeTermineSurUnTapNImporteOu) {
  machine_ajouter_touches("<Tap 400 400> <Tap 400 400> x");
  PAUSE();                  // any key: a tap anywhere
  EXPECT_EQ(getch(), 'x');  // after it, a tap on nothing types nothing again
  EXPECT_EQ(codes_lus(), (Codes{' ', 'x'}));
}

// A tap on a far cell brings the frame straight there and moves its beads
// at once: at the designed pace the beads start moving within two cell
// images of the tap, and the abacus ends as the arrows and Space leave it.
TEST(TapCellule, LeCadreVaDroitALaCelluleEtSesBillesBougentAussitot) {
  const struct {
    int tige, rang;
    const char* cles;  // the keyboard's way from rod 12's bottom cell
  } cas[] = {
      {0, -3, "<Left> <Left> <Left> <Left> <Left> <Left> <Left> <Left> <Left> <Left> <Left> <Left> "
              "<Up> <Up> <Up> <Up> <Up> <Up> <Up> <Up> <Up> <Space>"},
      {6, 3, "<Left> <Left> <Left> <Left> <Left> <Left> <Up> <Up> <Up> <Up> <Space>"},
      {12, 7, "<Space>"},
  };
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga})
    for (const auto& c : cas) {
      SCOPED_TRACE(std::to_string(c.tige) + "," + std::to_string(c.rang) + " adapter " + std::to_string((int)a));
      int16_t au_clavier[2][13];
      demarrer(a, 1);
      INITIALISATION_BOULIER();
      EXPECT_TRUE(jouer(std::string(c.cles) + " <Enter>", [] { JEU(12, 7); }));
      std::copy(&T[0][0], &T[0][0] + 26, &au_clavier[0][0]);

      demarrer(a, 1);
      INITIALISATION_BOULIER();
      machine_effacer_trace();
      OBSERVE_DESSIN = [](int, int, void* image) {
        if (image == vide && premiere_bille_vue < 0) premiere_bille_vue = machine_horloge();
      };
      premiere_bille_vue = -1;
      EXPECT_TRUE(jouer(tap_cellule(c.tige, c.rang) + " <Enter>", [] { JEU(12, 7); }));
      OBSERVE_DESSIN = nullptr;
      EXPECT_EQ(codes_lus(), [&] {
        Codes k = codes_de_cellule(c.tige, c.rang);
        k.push_back(TOUCHE_ENTREE);
        return k;
      }());
      EXPECT_TRUE(std::equal(&T[0][0], &T[0][0] + 26, &au_clavier[0][0]));
      double tap = -1;
      for (const Evenement& e : machine_trace())
        if (e.ev == "tap" && tap < 0) tap = e.t;
      ASSERT_GE(premiere_bille_vue, tap);
      EXPECT_LT(premiere_bille_vue - tap, 60) << "ms from the tap to the first bead step";
    }
}

// A finger that misses a cell lands on the nearest: over the beam, the
// nearer of its two cells; over the rails and the posts, the outer cells.
TEST(TapCellule, UnTapEntreDeuxCellulesVaALaPlusProche) {
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga}) {
    SCOPED_TRACE((int)a);
    demarrer(a);
    INITIALISATION_BOULIER();
    int vus = 0;
    machine_quand_script_vide([&] {
      const int haut_poutre = orysup + 3 * BY, bas_poutre = oryinf - 1;
      const int entre = (haut_poutre + oryinf) / 2;
      const struct {
        int x, y, tige, rang;
      } cas[] = {
          {x_cellule(4), haut_poutre, 4, -1}, {x_cellule(4), entre - 1, 4, -1},
          {x_cellule(4), entre, 4, 1},        {x_cellule(4), bas_poutre, 4, 1},
          {x_cellule(7), haut_barre, 7, -3},  {x_cellule(7), bas_cadre, 7, 7},
          {0, y_cellule(2), 0, 2},            {MAXX - 1, y_cellule(-2), 12, -2},
      };
      for (const auto& c : cas) {
        EXPECT_EQ(plat::zones_tap(c.x, c.y), codes_de_cellule(c.tige, c.rang)) << c.x << "," << c.y;
        ++vus;
      }
      machine_quand_script_vide(nullptr);
    });
    jouer("", [] { JEU(12, 7); });
    EXPECT_EQ(vus, 8);
  }
}

// ---- What a tap types on each kind of screen

// The point at the middle of the last `mot` in the last drawing of `texte`,
// in the small font, whose characters all have the same width.
bool milieu_du_mot(const std::string& texte, const std::string& mot, int& x, int& y) {
  const auto& t = machine_trace();
  for (size_t i = t.size(); i-- > 0;) {
    if (t[i].ev != "text" || t[i].s != texte) continue;
    auto points = [](const std::string& s) {
      return (int)std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; });
    };
    const size_t p = texte.rfind(mot);
    const int n = points(texte), avant = points(texte.substr(0, p)), long_mot = points(mot);
    x = t[i].x + t[i].w * (2 * avant + long_mot) / (2 * n);
    y = t[i].y + t[i].h / 2;
    return p != std::string::npos;
  }
  return false;
}

void dessine_fin() { INVITE_FIN("Fin de l'exercice."); }
void dessine_verdict_faux() {
  INITIALISATION_BOULIER();
  appel_TEST(5, 0);  // an empty abacus: wrong
}
void dessine_operation() { BARRE_MENU("écran suivant : une touche   cours : c"); }
void dessine_page_lecon() { BARRE_MENU("écran suivant : ENTREE   précédent : p"); }
void dessine_question() { TEXTE(nullptr, "Voulez-vous des exemples détaillés ?", "(o/n)"); }
void dessine_guide() {
  INITIALISATION_BOULIER();
  BARRE_TITRE("POSITION DE DEPART");
  ECRAN(0, 3, "prec:p");
  AFFICHE_FLECHE();
}
void dessine_manipulation() {
  INITIALISATION_BOULIER();
  BARRE_MENU("déplacement : ESPACE   fin d'étape : ENTREE");
}
void dessine_menu() {
  PREPARE_ECRAN();
  LISTE_OPERATIONS();
  ECRAN(11, 1, "esc- Retour au menu principal");
}

TEST(Ecrans, UnTapSurUnMotEstSaTouche) {
  const struct {
    void (*dessine)();
    const char* texte;
    const char* mot;
    Codes codes;  // what a tap on the word types
    Codes ailleurs;  // what a tap on the screen's middle types
  } cas[] = {
      {dessine_fin, "      ESC             ", "ESC", {27}, {' '}},
      {dessine_fin, "    autre touche                ", "autre touche", {' '}, {' '}},
      {dessine_verdict_faux, "solution : une touche   recommencer : r", "r", {'r'}, {' '}},
      {dessine_verdict_faux, "solution : une touche   recommencer : r", "une touche", {' '}, {' '}},
      {dessine_operation, "écran suivant : une touche   cours : c", "c", {'c'}, {' '}},
      {dessine_page_lecon, "écran suivant : ENTREE   précédent : p", "ENTREE", {13}, {13}},
      {dessine_page_lecon, "écran suivant : ENTREE   précédent : p", "p", {'p'}, {13}},
      {dessine_question, "(o/n)", "o", {'o'}, {}},
      {dessine_question, "(o/n)", "n", {'n'}, {}},
      {dessine_guide, "prec:p", "p", {'p'}, {' '}},
      {dessine_manipulation, "déplacement : ESPACE   fin d'étape : ENTREE", "ESPACE", {' '}, {}},
      {dessine_manipulation, "déplacement : ESPACE   fin d'étape : ENTREE", "ENTREE", {13}, {}},
      {dessine_menu, "  1- Addition niveau 1", "niveau", {'1'}, {'4'}},
      {dessine_menu, "  8- Division niveau 2", "  8", {'8'}, {'4'}},
      {dessine_menu, "esc- Retour au menu principal", "principal", {27}, {'4'}},
  };
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga})
    for (const auto& c : cas) {
      SCOPED_TRACE(std::string(c.texte) + " / " + c.mot + " / adapter " + std::to_string((int)a));
      demarrer(a);
      machine_effacer_trace();
      settextstyle(2, 0, 0);
      c.dessine();
      int x = 0, y = 0;
      ASSERT_TRUE(milieu_du_mot(c.texte, c.mot, x, y));
      EXPECT_EQ(plat::zones_tap(x, y), c.codes);
      EXPECT_EQ(plat::zones_tap(MAXX / 2, MAXY / 2 + 4), c.ailleurs);
      // And the program reads it so.
      machine_ajouter_touches(tap(x, y));
      EXPECT_EQ(getch(), c.codes[0]);
    }
}

// "(o/n)": each answer has its half, from the edge of its zone to the
// middle of "/", and the halves do not overlap.
TEST(Ecrans, LesMoitiesDeOuiNonSeTouchentSansSeChevaucher) {
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga}) {
    SCOPED_TRACE((int)a);
    demarrer(a);
    machine_effacer_trace();
    settextstyle(2, 0, 0);
    dessine_question();
    int xo, xs, xn, y;
    ASSERT_TRUE(milieu_du_mot("(o/n)", "o", xo, y));
    ASSERT_TRUE(milieu_du_mot("(o/n)", "/", xs, y));
    ASSERT_TRUE(milieu_du_mot("(o/n)", "n", xn, y));
    for (int x = xo; x < xs; ++x) EXPECT_EQ(plat::zones_tap(x, y), Codes{'o'}) << x;
    for (int x = xs + 1; x <= xn; ++x) EXPECT_EQ(plat::zones_tap(x, y), Codes{'n'}) << x;
    const plat::CarteZones c = plat::zones_carte();
    ASSERT_EQ(c.rectangles.size(), 8u);
    EXPECT_LT(c.rectangles[2], c.rectangles[4]) << "o's right edge, n's left edge";
  }
}

// The line of a menu entry is tappable across the whole screen, from one
// line's top to the next's, so that a finger need not find the words.
TEST(Ecrans, UneEntreeDeMenuSeTapeSurToutesSaLigne) {
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga}) {
    demarrer(a);
    settextstyle(2, 0, 0);
    dessine_menu();
    for (int ligne = 3; ligne <= 11; ++ligne) {
      const int haut = (MAXY - 1) * ligne / 12, bas = (MAXY - 1) * (ligne + 1) / 12 - 1;
      const Codes attendu = {ligne == 11 ? 27 : '1' + ligne - 3};
      for (int x : {0, MAXX / 2, MAXX - 1})
        for (int y : {haut, bas}) EXPECT_EQ(plat::zones_tap(x, y), attendu) << ligne << " " << x << "," << y;
    }
    EXPECT_EQ(plat::zones_tap(MAXX / 2, (MAXY - 1) * 3 / 12 - 1), Codes{});
  }
}

// Who is at the keyboard, by finger: a name's line (the ninth too), the
// other page's sign in the hint, the new name's line, ESC.
TEST(Ecrans, LeChoixDeLEleveAuDoigt) {
  const struct {
    std::vector<Codes> taps;
    const char* eleve;  // "": on without records
  } cas[] = {
      {{{'2'}}, "Bruno"}, {{{'9'}}, "Inès"}, {{{'+'}, {'1'}}, "Jade"}, {{{'+'}, {'-'}, {'1'}}, "Ana"},
      {{{27}}, ""}, {{{'0'}, {27}, {27}}, ""},  // a new name given up, then no records
  };
  for (const auto& c : cas) {
    DossierTemporaire dossier;
    demarrer(Adaptateur::vga);
    ASSERT_TRUE(carnet_ouvrir(dossier / "r.sqlite", false));
    for (const char* n : {"Ana", "Bruno", "Chloé", "Dora", "Emma", "Félix", "Gaël", "Hugo", "Inès", "Jade"})
      carnet_base()->ajouter_eleve(n);
    std::deque<Codes> reste(c.taps.begin(), c.taps.end());
    machine_quand_script_vide([&] {
      if (reste.empty()) return;
      machine_ajouter_touches(tap_pour(reste.front()));
      reste.pop_front();
    });
    EXPECT_TRUE(jouer("", QUI_ETES_VOUS));
    machine_quand_script_vide(nullptr);
    EXPECT_TRUE(reste.empty());
    EXPECT_EQ(carnet_eleve(), c.eleve);
    carnet_fermer();
  }
}

// ---- A learner who only taps, from the title to the farewell

// What the learner reads on the screen: the strings drawn since the screen
// last asked for a key, newest last.
std::vector<std::string> textes_depuis(size_t debut) {
  std::vector<std::string> v;
  const auto& t = machine_trace();
  for (size_t i = debut; i < t.size(); ++i)
    if (t[i].ev == "text") v.push_back(t[i].s);
  return v;
}

// The value rods 3 to 12 show.
uint32_t lecture_droite() {
  uint32_t v = 0;
  for (int c = 3; c <= 12; ++c) v = v * 10 + (uint32_t)(T[1][c] - 5 * T[0][c]);
  return v;
}

// The learner's finger. At each key wait with nothing left to type it looks
// at the screen and taps: the plan's menu entries, "n" to a question, a bead
// cell to set a number, ENTREE to end a manipulation or a page, anywhere, or
// on "autre touche", to go on, and ESC where nothing else goes on.
class Doigt {
 public:
  explicit Doigt(std::vector<int> menus) : menus_(std::move(menus)) {}

  void au_besoin() {
    if (++taps_ > 3000) return;  // lost: the run ends for want of keys
    if (!cellules_.empty()) return taper_cellule();
    if (manipulation()) return preparer_manipulation();
    if (prochain_ < menus_.size() && point_ok({'1'})) {
      taper({menus_[prochain_++]});
      return;
    }
    if (point_ok({'n'})) return taper({'n'});
    if (double_tap_ms >= 0 && plat::zones_tap(x_cellule(6), y_cellule(3)) == Codes{' '}) {
      // A double tap over the abacus, where the next step's cells will be.
      machine_ajouter_touches(tap_cellule(6, 3) + " @" + std::to_string(double_tap_ms) + " " + tap_cellule(6, 3));
      return;
    }
    if (point_ok({' '})) return taper({' '});
    if (point_ok({13})) return taper({13});  // "écran suivant : ENTREE"
    taper({27});  // "Tapez ESC pour quitter ou 'p' ..."
  }

  size_t menus_restants() const { return menus_.size() - prochain_; }
  int double_tap_ms = -1;  // from 0: a page turned by a tap anywhere is tapped twice, so far apart
  int taps_hors_zone = 0;  // taps whose zone did not type what the keys would have

 private:
  bool point_ok(const Codes& c) {
    int x, y;
    return point_pour(c, x, y);
  }
  void taper(const Codes& c) { machine_ajouter_touches(tap_pour(c)); }

  // The cursor is on the abacus when every cell can be tapped, each with
  // its own way there.
  bool manipulation() {
    if (BX <= 0) return false;
    Codes loin = plat::zones_tap(x_cellule(0), y_cellule(-3));
    Codes ici = plat::zones_tap(x_cellule(12), y_cellule(7));
    return loin.size() > 1 && loin.back() == ' ' && loin != ici;
  }

  // The number the step asks for: the line after its instruction.
  void preparer_manipulation() {
    std::vector<std::string> t = textes_depuis(debut_);
    uint32_t cible = 0;
    for (size_t i = t.size(); i-- > 1;) {
      if (t[i - 1] == "Affichez le 1er nombre :") cible = (uint32_t)std::stoul(t[i]);
      else if (t[i - 1] == "Ajoutez maintenant le 2ème nombre") cible = lecture_droite() + (uint32_t)std::stoul(t[i]);
      else continue;
      break;
    }
    debut_ = machine_trace().size();
    // The keys a keyboard learner would type; each run of arrows ending in
    // Space becomes one tap on the cell the arrows reach, which brings the
    // cursor straight there.
    std::istringstream cles(cles_pour_droite(cible, 12));
    int x = 12, y = 7;
    for (std::string k; cles >> k;) {
      const int ancien = y;
      if (k == "<Right>") x = std::min(x + 1, 12);
      if (k == "<Left>") x = std::max(x - 1, 0);
      if (k == "<Down>") y = std::min(y + 1, 7);
      if (k == "<Up>") y = std::max(y - 1, -3);
      if (y == 0) y = -ancien;
      if (k == "<Space>") cellules_.push_back({x, y, codes_de_cellule(x, y)});
    }
    cellules_.push_back({-1, -1, {13}});  // ENTREE in the top bar
    taper_cellule();
  }

  void taper_cellule() {
    Cellule c = cellules_.front();
    cellules_.pop_front();
    if (c.tige < 0) return taper(c.codes);
    if (plat::zones_tap(x_cellule(c.tige), y_cellule(c.rang)) != c.codes) ++taps_hors_zone;
    machine_ajouter_touches(tap_cellule(c.tige, c.rang));
  }

  struct Cellule {
    int tige, rang;
    Codes codes;  // what a tap on it types
  };
  std::deque<Cellule> cellules_;
  std::vector<int> menus_;
  size_t prochain_ = 0;
  int taps_ = 0;
  size_t debut_ = 0;  // trace events already read for instructions
};

int compte(const std::string& s) {
  std::vector<std::string> t = textes();
  return (int)std::count(t.begin(), t.end(), s);
}

// A whole run of the program, played by the finger: its keys come only from
// what the finger taps at each wait.
void jouer_au_doigt(Adaptateur a, Doigt& doigt) {
  Options o;
  o.adapter = a;
  o.headless = true;
  o.speed = 0;
  o.has_seed = true;
  o.seed = 7;
  machine_demarrer(o);
  LIBERE_IMAGES();
  machine_quand_script_vide([&] { doigt.au_besoin(); });
  EXPECT_TRUE(jouer("", [] { PROGRAMME(); }));
  machine_quand_script_vide(nullptr);
  EXPECT_EQ(doigt.menus_restants(), 0u);
  EXPECT_EQ(compte("AU REVOIR"), 1);
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}

// Title pages, the presentation, the addition lesson (no detailed examples),
// the addition exercises with every step right, and the farewell, with
// nothing but taps; the program reads only the keys those taps typed.
TEST(ToutAuDoigt, DuTitreALAuRevoir) {
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::cga}) {
    SCOPED_TRACE(a == Adaptateur::vga ? "vga" : "cga");
    // Main menu: the presentation; the course menu: addition 1, back; the
    // exercises: addition 1, back; then leave.
    Doigt doigt({'1', '3', '1', 27, '4', '1', 27, 27});
    jouer_au_doigt(a, doigt);
    EXPECT_EQ(doigt.taps_hors_zone, 0);
    EXPECT_EQ(compte("C'EST TERMINE"), 1);
    EXPECT_EQ(compte("FIN DU COURS"), 1);
    EXPECT_EQ(compte("Bravo !!!"), 8);
    EXPECT_EQ(compte("Vous avez fait des erreurs !"), 0);
    // Every key read came from a tap just before it.
    bool apres_tap = false;
    int cles = 0;
    for (const Evenement& e : machine_trace()) {
      if (e.ev == "tap") apres_tap = true;
      if (e.ev != "key") continue;
      EXPECT_TRUE(apres_tap) << "key " << e.code << " at " << e.t;
      ++cles;
      if (e.ev == "wait") apres_tap = false;
    }
    EXPECT_GT(cles, 200);
  }
}

// A child's double tap on a page that waits for any key just before a bead
// step (the operation, "C'est bien !"): the second tap, on a cell of the new
// step, never touches the abacus, at the designed pace however far apart
// the taps are; every exercise still ends on "Bravo !!!".
TEST(ToutAuDoigt, UnDoubleTapNeFuitPasDansLEtapeSuivante) {
  for (int ecart : {0, 150, 600, 1500}) {
    SCOPED_TRACE(std::to_string(ecart) + " ms");
    Doigt doigt({'4', '1', 27, 27});
    doigt.double_tap_ms = ecart;
    Options o;
    o.headless = true;
    o.speed = 1;
    o.has_seed = true;
    o.seed = 7;
    machine_demarrer(o);
    LIBERE_IMAGES();
    machine_quand_script_vide([&] { doigt.au_besoin(); });
    EXPECT_TRUE(jouer("<Esc>", [] { PROGRAMME(); }));
    machine_quand_script_vide(nullptr);
    EXPECT_EQ(compte("Bravo !!!"), 8);
    EXPECT_EQ(compte("Vous avez fait des erreurs !"), 0);
    EXPECT_EQ(compte("Vous avez fait des erreurs."), 0);
    EXPECT_EQ(machine_nombre_erreurs(), 0);
    // Each page turned by the first tap: the next tap is the second, which
    // touches no bead (on a page it may turn that page).
    const auto& t = machine_trace();
    const int x = x_cellule(6), y = y_cellule(3);
    int seconds = 0, fuites = 0;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
      if (t[i].ev != "tap" || t[i].x != x || t[i].y != y || t[i + 1].ev != "key" || t[i + 1].code != ' ') continue;
      size_t j = i + 2;
      while (j < t.size() && t[j].ev != "tap") ++j;
      if (j + 1 >= t.size() || t[j].x != x || t[j].y != y) continue;
      ++seconds;
      fuites += j + 2 < t.size() && t[j + 1].ev == "key" && t[j + 2].ev == "key" && t[j + 2].code == SCAN_CELLULE;
    }
    EXPECT_GT(seconds, 8);
    EXPECT_EQ(fuites, 0);
  }
}

// Taps at random points of every screen the program reaches, then the
// soak's random keys and its way out: the abacus stays as the screen shows
// it, the texts inside their viewports, and the run ends at the farewell.
TEST(ToutAuDoigt, DesTapsAuHasardNeFaussentRien) {
  long taps_lus = 0;
  for (uint32_t graine = 0; graine < 18; ++graine) {  // every entry on every adapter
    Essai e = essai_de_graine(graine, 300);
    const int hauteur = e.adaptateur == Adaptateur::vga ? 480 : e.adaptateur == Adaptateur::ega ? 350 : 200;
    std::mt19937 h(graine);
    std::string script;
    for (int i = 0; i < 600; ++i) {
      const int x = (int)(h() % 640);  // drawn apart: the same points whatever the compiler
      script += tap(x, (int)(h() % (uint32_t)hauteur)) + " ";
    }
    Bilan b = lancer_essai_script(e, script + script_essai(e));
    EXPECT_TRUE(b.sain) << decrire(e) << " : " << b.defaut;
    EXPECT_TRUE(b.adieu) << decrire(e);
    taps_lus += b.taps_lus;
  }
  // The taps typed keys: they reached the screens, not only the title.
  EXPECT_GT(taps_lus, 18 * 30) << taps_lus;
}

// The usage guide, page by page, with its demonstrations and its trial,
// with nothing but taps.
TEST(ToutAuDoigt, LeModeDEmploi) {
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega}) {
    SCOPED_TRACE(a == Adaptateur::vga ? "vga" : "ega");
    Doigt doigt({'2', 27});
    jouer_au_doigt(a, doigt);
    EXPECT_EQ(compte("ESSAI"), 1);
    EXPECT_EQ(compte("Vous avez terminé."), 1);
    EXPECT_EQ(compte("Au doigt : touchez les boules à déplacer."), 1);  // on the trial's page
  }
}

}  // namespace

namespace {

// What ZONES_MOTS finds in a text: the codes of each zone, left to right,
// a page's mark as "page".
std::vector<std::string> zones_du_texte(const std::string& s) {
  PREPARE_ECRAN();
  ZONES_MOTS(0, 100, s.c_str());
  std::vector<std::string> v;
  const plat::CarteZones c = plat::zones_carte();
  for (size_t i = 0; i + 3 < c.rectangles.size(); i += 4) {
    Codes k = plat::zones_tap((c.rectangles[i] + c.rectangles[i + 2]) / 2, (c.rectangles[i + 1] + c.rectangles[i + 3]) / 2);
    v.push_back(std::string(1, (char)k.at(0)));
  }
  if (c.partout) v.push_back("page");
  return v;
}

// Every distinct string drawn in a run of the program on a key script,
// read back from its trace file.
std::set<std::string> textes_dessines(const std::string& script, Adaptateur a) {
  const std::string chemin = "/tmp/boulier-mots-" + std::to_string(getpid()) + ".jsonl";
  Options o;
  o.adapter = a;
  o.headless = true;
  o.speed = 0;
  o.has_seed = true;
  o.seed = 5;
  o.trace = chemin;
  machine_demarrer(o);
  LIBERE_IMAGES();
  jouer(script, [] { PROGRAMME(); });
  machine_arreter("keys");
  std::set<std::string> vus;
  std::ifstream f(chemin);
  const std::string debut = "\"s\":\"";
  for (std::string l; std::getline(f, l);) {
    size_t p = l.find(debut);
    if (l.rfind("{\"ev\":\"text\"", 0) != 0 || p == std::string::npos) continue;
    std::string t;
    for (p += debut.size(); p < l.size() && l[p] != '"'; ++p) {
      if (l[p] == '\\') ++p;  // the program's texts escape only quotes and backslashes
      t += l[p];
    }
    vus.insert(t);
  }
  std::remove(chemin.c_str());
  return vus;
}

// Over every string the program drew in runs through each main-menu entry,
// only the words that name a key declare a zone, each with its key: no
// ordinary text of a lesson or an exercise becomes a key.
TEST(MotsTouches, SeulsLesMotsQuiNommentUneToucheOntUneZone) {
  const std::map<std::string, std::vector<std::string>> attendus = {
      {"                                           esc", {"\x1b"}},
      {"                          une touche", {"page"}},
      {"                  p", {"p"}},
      {"                ESPACE                         ", {" "}},
      {"          p", {"p"}},
      {"        prec:p                                ", {"p"}},
      {"      ESC             ", {"\x1b"}},
      {"      ESC              ", {"\x1b"}},
      {"     p                                      ", {"p"}},
      {"    autre touche                ", {"page"}},
      {"    autre touche                        ", {"page"}},
      {"             ENTREE                          ", {"\r"}},
      {"(o/n)", {"o", "n"}},
      {"déplacement : ESPACE    pour arrêter : ENTREE", {" ", "\r"}},
      {"déplacement : ESPACE   fin d'étape : ENTREE", {" ", "\r"}},
      {"prec:p", {"p"}},
      {"qu'il faut appuyer sur une touche pour continuer", {"page"}},
      {"solution : une touche   recommencer : r", {"r", "page"}},
      {"écran suivant : ENTREE   précédent : p", {"\r", "p", "page"}},
      {"écran suivant : une touche", {"page"}},
      {"écran suivant : une touche   cours : c", {"c", "page"}},
      {"écran suivant : une touche   précédent : p", {"p", "page"}},
  };
  const std::map<std::string, int> menus = {
      {"  1- Addition niveau 1", '1'}, {"  2- Addition niveau 2", '2'},
      {"  3- Soustraction niveau 1", '3'}, {"  4- Soustraction niveau 2", '4'},
      {"  5- Multiplication niveau 1", '5'}, {"  6- Multiplication niveau 2", '6'},
      {"  7- Division niveau 1", '7'}, {"  8- Division niveau 2", '8'},
      {"1-   Présentation du boulier", '1'}, {"2-   Comment utiliser le boulier...", '2'},
      {"3-   Cours", '3'}, {"4-   Exercices", '4'}, {"5-   Utilisation libre du boulier", '5'},
      {"esc- Quitter le programme", 27}, {"esc- Retour au menu principal", 27},
      {"esc- Retour à l'utilisation libre", 27},
  };
  std::set<std::string> vus;
  for (int entree = 1; entree <= 5; ++entree) {
    Essai e = essai_de_graine(100 + entree, 3000);
    e.entree = entree;
    for (const std::string& t : textes_dessines(script_essai(e), Adaptateur::vga)) vus.insert(t);
  }
  EXPECT_GT(vus.size(), 800u);
  demarrer(Adaptateur::vga);
  settextstyle(2, 0, 0);
  for (const std::string& t : vus) {
    auto a = attendus.find(t);
    EXPECT_EQ(zones_du_texte(t), a == attendus.end() ? std::vector<std::string>{} : a->second) << t;
    auto m = menus.find(t);
    EXPECT_EQ(TOUCHE_ENTREE_MENU(t.c_str()), m == menus.end() ? -1 : m->second) << t;
  }
}

}  // namespace
