// The window's soft keys: where the strip and the screen go, that every key
// has a button of its own that a finger can hit, and that drawing the strip
// never touches the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "platform/backends/sdl/bande_touches.h"

namespace {

using plat::Disposition;
using plat::Rect;

bool se_chevauchent(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

const struct {
  int w, h;
  bool beside;  // the strip beside the screen, else under it
} FENETRES[] = {{1280, 960, true}, {1920, 1080, true}, {640, 480, true},
                {800, 1280, false}, {390, 844, false}, {1000, 600, true}};

TEST(BandeTouches, LEcranGardeSesQuatreTiersEtLaBandeLeReste) {
  for (const auto& f : FENETRES) {
    SCOPED_TRACE(std::to_string(f.w) + "x" + std::to_string(f.h));
    Disposition d = plat::disposer(f.w, f.h, true);
    EXPECT_NEAR((double)d.ecran.w / d.ecran.h, 4.0 / 3, 0.01);
    EXPECT_FALSE(se_chevauchent(d.ecran, d.bande));
    EXPECT_TRUE(d.ecran.x >= 0 && d.ecran.y >= 0 && d.ecran.x + d.ecran.w <= f.w && d.ecran.y + d.ecran.h <= f.h);
    EXPECT_EQ(d.bande.x + d.bande.w, f.w);
    EXPECT_EQ(d.bande.y + d.bande.h, f.h);
    EXPECT_EQ(f.beside, d.bande.h == f.h) << "beside or under";
    EXPECT_GE(f.beside ? d.bande.w * 4 : d.bande.h * 3, f.beside ? f.w : f.h);
    // Without the strip the screen is the largest 4:3 rectangle, centred.
    Disposition seul = plat::disposer(f.w, f.h, false);
    EXPECT_EQ(seul.bande.w, 0);
    EXPECT_TRUE(seul.ecran.w == f.w || seul.ecran.h == f.h);
    EXPECT_LE(std::abs(seul.ecran.x * 2 + seul.ecran.w - f.w), 1);
  }
}

TEST(BandeTouches, ChaqueToucheASonBoutonDansLaBande) {
  for (const auto& f : FENETRES) {
    SCOPED_TRACE(std::to_string(f.w) + "x" + std::to_string(f.h));
    Disposition d = plat::disposer(f.w, f.h, true);
    plat::BandeTouches b;
    b.placer(d.bande);
    const auto& touches = plat::touches_ecran();
    std::set<int> trouvees;
    for (int y = d.bande.y; y < d.bande.y + d.bande.h; y += 2)
      for (int x = d.bande.x; x < d.bande.x + d.bande.w; x += 2) {
        int k = b.touche_sous(x, y);
        if (k >= 0) trouvees.insert(k);
      }
    EXPECT_EQ(trouvees.size(), touches.size());
    EXPECT_EQ(b.touche_sous(d.ecran.x + d.ecran.w / 2, d.ecran.y + d.ecran.h / 2), -1);
    // Large enough for a finger: at least about 7 mm at 96 dots an inch.
    int plus_petit = 1 << 30;
    // The narrowest run of one button along any row of the strip.
    for (int y = d.bande.y; y < d.bande.y + d.bande.h; ++y) {
      int debut = -1, k = -1;
      for (int x = d.bande.x; x <= d.bande.x + d.bande.w; ++x) {
        int s = x < d.bande.x + d.bande.w ? b.touche_sous(x, y) : -1;
        if (s != k) {
          if (k >= 0) plus_petit = std::min(plus_petit, x - debut);
          k = s, debut = x;
        }
      }
    }
    EXPECT_GE(plus_petit, 26);
  }
}

TEST(BandeTouches, LeDessinNeSortPasDeLaBande) {
  for (const auto& f : FENETRES) {
    SCOPED_TRACE(std::to_string(f.w) + "x" + std::to_string(f.h));
    Disposition d = plat::disposer(f.w, f.h, true);
    plat::BandeTouches b;
    b.placer(d.bande);
    const uint32_t TEMOIN = 0x12345678u;
    std::vector<uint32_t> pixels((size_t)f.w * f.h, TEMOIN);
    b.dessiner(pixels.data(), f.w, f.w, f.h, 1);
    size_t hors = 0, blancs = 0;
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        uint32_t p = pixels[(size_t)y * f.w + x];
        bool dans = d.bande.x <= x && x < d.bande.x + d.bande.w && d.bande.y <= y && y < d.bande.y + d.bande.h;
        if (!dans && p != TEMOIN) ++hors;
        if (dans && p == 0xFFFFFFFFu) ++blancs;
      }
    EXPECT_EQ(hors, 0u);
    EXPECT_GT(blancs, 27u * 10) << "labels and arrows drawn in white";
  }
}

}  // namespace
