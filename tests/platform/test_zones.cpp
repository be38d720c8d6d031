// The pointer zones: what a tap types where, which zone wins, and when a
// zone ends.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "platform/core/zones.h"
#include "tests/outils.h"

namespace {

using Codes = std::vector<int>;

const int ENTREE[] = {13};
const int HAUT[] = {0, 72};
const int UN[] = {'1'};

class Zones : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrer(Adaptateur::vga);
    setviewport(0, 0, 639, 479, 1);
    clearviewport();
  }
};

TEST_F(Zones, LaDerniereDeclareeGagneLaOuEllesSeChevauchent) {
  setzone(100, 100, 199, 149, ENTREE, 1);
  setzone(150, 120, 249, 169, HAUT, 2);
  const struct {
    int x, y;
    Codes codes;
  } cas[] = {
      {100, 100, {13}},    {199, 149, {0, 72}}, {149, 149, {13}},  {150, 120, {0, 72}},
      {249, 169, {0, 72}}, {250, 169, {}},      {99, 100, {}},     {120, 150, {}},
  };
  for (const auto& c : cas) EXPECT_EQ(plat::zones_tap(c.x, c.y), c.codes) << c.x << "," << c.y;
}

// With a least target of 40 x 30 pixels, a small zone reaches that far
// around itself where nothing else is: a tap off every zone goes to the
// nearest within reach; a zone a tap lies in wins over any reach; a page's
// mark takes what no reach holds. A zone already that large reaches no
// further.
TEST_F(Zones, UneZoneAtteintLaCibleDUnDoigtLaOuSesVoisinesLeLaissent) {
  static const int R[] = {'r'}, C[] = {'c'};
  setzone(100, 100, 109, 109, R, 1);  // 10 x 10: reaches 15 across, 10 down
  setzone(130, 100, 139, 109, C, 1);  // 20 pixels to its right
  setzone(300, 300, 399, 349, ENTREE, 1);  // 100 x 50: larger than the target
  setpagezone(600, 440, 639, 479, ' ');
  plat::zones_cible(40, 30);
  const struct {
    int x, y;
    Codes codes;
  } cas[] = {
      {105, 105, {'r'}}, {84, 105, {' '}},  {85, 105, {'r'}},  {105, 90, {'r'}}, {105, 89, {' '}},
      {119, 105, {'r'}}, {120, 105, {'c'}},  // between the two: the nearer
      {299, 320, {' '}}, {400, 320, {' '}}, {350, 320, {13}},
  };
  for (const auto& c : cas) EXPECT_EQ(plat::zones_tap(c.x, c.y), c.codes) << c.x << "," << c.y;
  plat::zones_cible(0, 0);
  EXPECT_EQ(plat::zones_tap(105, 90), Codes{' '});  // without a target, no reach
}

TEST_F(Zones, PlaceesDepuisLOrigineDeLaVueEtCoupeesAuBordDeLEcran) {
  setviewport(200, 300, 639, 479, 1);
  setzone(0, 0, 9, 9, UN, 1);          // (200, 300) to (209, 309) on the screen
  setzone(430, 170, 460, 200, ENTREE, 1);  // runs past the bottom right corner
  setzone(-300, 0, -250, 5, HAUT, 2);  // wholly off the screen: not kept
  EXPECT_EQ(plat::zones_tap(200, 300), Codes{'1'});
  EXPECT_EQ(plat::zones_tap(209, 309), Codes{'1'});
  EXPECT_EQ(plat::zones_tap(199, 300), Codes{});
  EXPECT_EQ(plat::zones_tap(639, 479), Codes{13});
  EXPECT_EQ(plat::zones_carte().rectangles, (Codes{200, 300, 209, 309, 630, 470, 639, 479}));
}

TEST_F(Zones, EffacerUneVueFinitLesZonesQuiLaTouchent) {
  setzone(10, 10, 50, 30, UN, 1);      // the top bar
  setzone(10, 395, 50, 420, ENTREE, 1);  // the text area, from row 400 on...
  setzone(10, 430, 50, 440, HAUT, 2);  // ...wholly inside it
  setviewport(0, 400, 639, 479, 1);
  clearviewport();
  EXPECT_EQ(plat::zones_tap(20, 20), Codes{'1'});
  EXPECT_EQ(plat::zones_tap(20, 398), Codes{});
  EXPECT_EQ(plat::zones_tap(20, 435), Codes{});
  clearzones(-400, -400, 639, -390);  // viewport-relative: the top bar
  EXPECT_EQ(plat::zones_tap(20, 20), Codes{});
}

// A page that takes any key: a tap anywhere types its key, unless it falls
// on another zone; the any key of a wait comes before the page's mark.
TEST_F(Zones, UneToucheQuelconqueOuQuOnTapeHorsDesAutresZones) {
  setzone(0, 0, 99, 20, ENTREE, 1);
  EXPECT_FALSE(plat::zones_touchable(300, 300));
  EXPECT_FALSE(plat::zones_carte().partout);
  setviewport(0, 400, 639, 479, 1);
  setpagezone(600, 56, 639, 79, ' ');  // the page arrow
  EXPECT_EQ(plat::zones_tap(300, 300), Codes{' '});
  EXPECT_EQ(plat::zones_tap(620, 470), Codes{' '});
  EXPECT_EQ(plat::zones_tap(50, 10), Codes{13});
  EXPECT_TRUE(plat::zones_carte().partout);
  EXPECT_EQ(plat::zones_carte().rectangles.size(), 4u);  // the mark is no rectangle of its own

  setanykey(27);
  EXPECT_EQ(plat::zones_tap(300, 300), Codes{27});
  EXPECT_EQ(plat::zones_tap(50, 10), Codes{13});
  setanykey(-1);
  clearviewport();  // the arrow goes with the text area
  EXPECT_EQ(plat::zones_tap(300, 300), Codes{});
  EXPECT_FALSE(plat::zones_carte().partout);
  setanykey(' ');  // a wait's any key outlives a clear
  clearviewport();
  EXPECT_EQ(plat::zones_tap(300, 300), Codes{' '});
  setanykey(-1);
}

TEST_F(Zones, CodesQueGetchNePourraitRendreRefuses) {
  const int mauvais[] = {13, 256};
  const int negatif[] = {-1};
  setzone(0, 0, 99, 99, mauvais, 2);
  setzone(0, 0, 99, 99, negatif, 1);
  setzone(0, 0, 99, 99, ENTREE, 0);
  setzone(0, 0, 99, 99, nullptr, 1);
  EXPECT_EQ(plat::zones_tap(50, 50), Codes{});
}

// The backends redraw their cursor only when the zones have changed.
TEST_F(Zones, LeNumeroDeSerieSuitChaqueChangement) {
  unsigned n = plat::zones_serie();
  setzone(0, 0, 9, 9, UN, 1);
  EXPECT_NE(plat::zones_serie(), n);
  n = plat::zones_serie();
  setviewport(0, 400, 639, 479, 1);
  clearviewport();  // nothing there
  EXPECT_EQ(plat::zones_serie(), n);
  setanykey(' ');
  EXPECT_NE(plat::zones_serie(), n);
  n = plat::zones_serie();
  setanykey(' ');
  EXPECT_EQ(plat::zones_serie(), n);
  setanykey(-1);
}

TEST_F(Zones, UnNouveauModeEfface) {
  setzone(0, 0, 9, 9, UN, 1);
  setanykey(' ');
  demarrer(Adaptateur::cga);
  EXPECT_EQ(plat::zones_tap(5, 5), Codes{});
  EXPECT_EQ(plat::zones_tap(300, 100), Codes{});
}

}  // namespace
