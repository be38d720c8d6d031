// The picture at any size: where the 4:3 screen stands in a window, the
// default window size, and the sharp-bilinear scaling, whole frames and
// changed rectangles.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/agrandissement.h"

namespace {

using plat::Agrandisseur;
using plat::Rect;

TEST(Agrandissement, EcranEnQuatreTiersAuMilieuDeLaFenetre) {
  struct Cas {
    int w, h;
    Rect attendu;
  };
  const Cas cas[] = {
      {1280, 960, {0, 0, 1280, 960}},     // exactly 4:3
      {1920, 1080, {240, 0, 1440, 1080}}, // wide: bands left and right
      {800, 900, {0, 150, 800, 600}},     // tall: bands above and below
      {641, 481, {0, 0, 641, 480}},
  };
  for (const Cas& c : cas) {
    Rect r = plat::rectangle_ecran(c.w, c.h);
    EXPECT_EQ(r.x, c.attendu.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.attendu.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.attendu.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.attendu.h) << c.w << "x" << c.h;
  }
}

TEST(Agrandissement, FenetreParDefautLaPlusGrandeDansNeufDixiemesDuBureau) {
  struct Cas {
    int bureau_w, bureau_h, w, h;
  };
  const Cas cas[] = {
      {1366, 740, 888, 666},    // a laptop, under its panel: no longer 640x480
      {1920, 1050, 1260, 945},
      {1280, 1024, 1152, 864},
      {0, 0, 640, 480},         // no desktop known
  };
  for (const Cas& c : cas) {
    Rect r = plat::taille_fenetre(c.bureau_w, c.bureau_h);
    EXPECT_EQ(r.w, c.w) << c.bureau_w << "x" << c.bureau_h;
    EXPECT_EQ(r.h, c.h) << c.bureau_w << "x" << c.bureau_h;
    EXPECT_LE(r.w, c.bureau_w ? c.bureau_w * 9 / 10 : r.w);
  }
}

// --scale=N never opens a window larger than the usable desktop.
TEST(Agrandissement, EchelleDemandeeAbaisseeJusquAuBureau) {
  struct Cas {
    int n, bureau_w, bureau_h;
    double part_image;
    int echelle, w, h;  // echelle 0: the default window
  };
  const Cas cas[] = {
      {2, 1366, 740, 1, 1, 640, 480},      // a laptop under its panel
      {2, 1366, 768, 1, 1, 640, 480},      // its whole screen is not tall enough either
      {2, 1920, 1050, 1, 2, 1280, 960},    // fits: as asked
      {3, 1920, 1050, 1, 2, 1280, 960},
      {2, 1900, 1050, 2.0 / 3, 1, 640, 480},  // the soft keys take a third of the width
      {1, 800, 450, 1, 0, 540, 405},       // even 640x480 is too large: the default window
      {2, 0, 0, 1, 2, 1280, 960},          // no desktop known: as asked
  };
  for (const Cas& c : cas) {
    int echelle = -1;
    Rect r = plat::taille_a_l_echelle(c.n, c.bureau_w, c.bureau_h, c.part_image, echelle);
    const std::string quoi = std::to_string(c.n) + " sur " + std::to_string(c.bureau_w) + "x" +
                             std::to_string(c.bureau_h);
    EXPECT_EQ(echelle, c.echelle) << quoi;
    EXPECT_EQ(r.w, c.w) << quoi;
    EXPECT_EQ(r.h, c.h) << quoi;
  }
}

// A source of random palette indices, shown through distinct colours.
struct Image {
  int w, h;
  std::vector<uint8_t> indices;
  Image(int w_, int h_, uint32_t graine) : w(w_), h(h_), indices((size_t)w_ * h_) {
    std::mt19937 g(graine);
    for (uint8_t& v : indices) v = (uint8_t)(g() % 16);
  }
};

const uint32_t* teintes() {
  static const std::vector<uint32_t> t = [] {
    std::vector<uint32_t> v(256);
    for (int i = 0; i < 256; ++i) v[i] = 0xFF000000u | (uint32_t)(i * 0x0F1E2D) % 0xFFFFFFu;
    return v;
  }();
  return t.data();
}

std::vector<uint32_t> tout(const Agrandisseur& a, const Image& s, int dw, int dh) {
  std::vector<uint32_t> o((size_t)dw * dh, 0);
  a.dessiner(s.indices.data(), teintes(), Rect{0, 0, dw, dh}, o.data(), dw);
  return o;
}

struct Taille {
  int sw, sh, dw, dh;
};
// The three adapters at whole multiples, at the sizes of a laptop's window
// and full screen, and shrunk.
const Taille TAILLES[] = {{640, 480, 1280, 960}, {640, 350, 1280, 1050}, {640, 200, 1280, 1000},
                          {640, 480, 888, 666},  {640, 350, 888, 666},   {640, 200, 1024, 768},
                          {640, 480, 1440, 1080}, {640, 200, 600, 450}};

TEST(Agrandissement, MultiplesEntiersNetsPixelParPixel) {
  for (const Taille& t : {Taille{640, 480, 1280, 960}, Taille{640, 200, 1280, 1000},
                          Taille{640, 350, 640, 350}, Taille{64, 20, 192, 60}}) {
    Image s(t.sw, t.sh, 7);
    Agrandisseur a;
    a.preparer(t.sw, t.sh, t.dw, t.dh);
    std::vector<uint32_t> plus_proche((size_t)t.dw * t.dh);
    for (int y = 0; y < t.dh; ++y)
      for (int x = 0; x < t.dw; ++x)
        plus_proche[(size_t)y * t.dw + x] = teintes()[s.indices[(size_t)(y * t.sh / t.dh) * t.sw + x * t.sw / t.dw]];
    ASSERT_EQ(tout(a, s, t.dw, t.dh), plus_proche) << t.sw << "x" << t.sh << " -> " << t.dw << "x" << t.dh;
  }
}

// Between whole multiples each final pixel is the two-by-two mix its axes
// give, channel by channel, within the rounding of the 256ths: rows widened
// once and kept, and neighbours of one colour left unmixed, change nothing.
TEST(Agrandissement, MelangesDesDeuxAxes) {
  for (const Taille& t : TAILLES) {
    Image s(t.sw, t.sh, 11);
    for (size_t i = 0; i < s.indices.size(); i += 3) s.indices[i] = s.indices[i / 2];  // runs of one colour
    Agrandisseur a;
    a.preparer(t.sw, t.sh, t.dw, t.dh);
    plat::Axe ax, ay;
    ax.preparer(t.sw, t.dw);
    ay.preparer(t.sh, t.dh);
    const std::vector<uint32_t> o = tout(a, s, t.dw, t.dh);
    for (int y = 0; y < t.dh; ++y)
      for (int x = 0; x < t.dw; ++x) {
        const double wx = ax.poids[x] / 256.0, wy = ay.poids[y] / 256.0;
        auto canal = [&](int sy, int sx, int k) {
          return (teintes()[s.indices[(size_t)sy * t.sw + sx]] >> k) & 0xFF;
        };
        for (int k = 0; k < 24; k += 8) {
          const double haut = canal(ay.a[y], ax.a[x], k) * (1 - wx) + canal(ay.a[y], ax.b[x], k) * wx;
          const double bas = canal(ay.b[y], ax.a[x], k) * (1 - wx) + canal(ay.b[y], ax.b[x], k) * wx;
          const double attendu = haut * (1 - wy) + bas * wy;
          ASSERT_NEAR((double)((o[(size_t)y * t.dw + x] >> k) & 0xFF), attendu, 2.0)
              << t.sw << "x" << t.sh << " -> " << t.dw << "x" << t.dh << " at " << x << "," << y;
        }
      }
  }
}

// A one-pixel line of the source weighs the same in the picture wherever it
// stands: the sum of its coverage over the final pixels is the scale, within
// the rounding of the weights (nearest pixel would give 1 or 2 at 1.39).
TEST(Agrandissement, TraitsDeMemeLargeurPartout) {
  for (const Taille& t : TAILLES) {
    for (bool colonnes : {true, false}) {
      plat::Axe axe;
      int s = colonnes ? t.sw : t.sh, c = colonnes ? t.dw : t.dh;
      axe.preparer(s, c);
      std::vector<double> couverture((size_t)s, 0);
      for (int x = 0; x < c; ++x) {
        couverture[axe.a[x]] += (256 - axe.poids[x]) / 256.0;
        couverture[axe.b[x]] += axe.poids[x] / 256.0;
      }
      for (int p = 0; p < s; ++p)
        ASSERT_NEAR(couverture[p], (double)c / s, 0.01) << s << "->" << c << " pixel " << p;
    }
  }
}

// The changed rectangles of a frame, scaled alone with their margins, leave
// the picture exactly as a whole new frame scaled at once would.
TEST(Agrandissement, RectanglesChangesCommeLImageEntiere) {
  for (const Taille& t : TAILLES) {
    Image s(t.sw, t.sh, 1);
    Agrandisseur a;
    a.preparer(t.sw, t.sh, t.dw, t.dh);
    std::vector<uint32_t> o = tout(a, s, t.dw, t.dh);
    const Rect changes[] = {{100, 50, 42, 28}, {0, 0, 1, 1}, {t.sw - 3, t.sh - 2, 3, 2}, {317, 0, 1, t.sh}};
    std::mt19937 g(5);
    for (const Rect& r : changes) {
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) s.indices[(size_t)y * t.sw + x] = (uint8_t)(g() % 16);
      Rect d = a.cible(r);
      ASSERT_FALSE(d.vide());
      a.dessiner(s.indices.data(), teintes(), d, o.data(), t.dw);
    }
    ASSERT_EQ(o, tout(a, s, t.dw, t.dh)) << t.sw << "x" << t.sh << " -> " << t.dw << "x" << t.dh;
  }
}

// A rectangle scaled into a buffer of its own holds exactly that part of
// the whole picture.
TEST(Agrandissement, RectangleAPartCommeSaPlaceDansLImage) {
  for (const Taille& t : TAILLES) {
    Image s(t.sw, t.sh, 3);
    Agrandisseur a;
    a.preparer(t.sw, t.sh, t.dw, t.dh);
    const std::vector<uint32_t> o = tout(a, s, t.dw, t.dh);
    for (const Rect& r : {Rect{100, 50, 42, 28}, Rect{0, 0, 1, 1}, Rect{t.sw - 3, t.sh - 2, 3, 2}}) {
      const Rect d = a.cible(r);
      std::vector<uint32_t> seul((size_t)d.w * d.h);
      a.dessiner_seul(s.indices.data(), teintes(), d, seul.data());
      for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x)
          ASSERT_EQ(seul[(size_t)y * d.w + x], o[(size_t)(d.y + y) * t.dw + d.x + x])
              << t.sw << "x" << t.sh << " -> " << t.dw << "x" << t.dh << " at " << d.x + x << "," << d.y + y;
    }
  }
}

}  // namespace
