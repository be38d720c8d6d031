// The drawing core: viewports and clipping, figures, images, colours and the
// two-colour mode, checked pixel by pixel on the headless screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/run/machine.h"

namespace {

// A fresh headless machine in graphics mode, drawing costing no time.
void ouvrir(Adaptateur a = Adaptateur::vga) {
  Options o;
  o.adapter = a;
  o.headless = true;
  o.speed = 0;
  machine_demarrer(o);
  // The check fails the test but returns only from this helper, so a caller carries on even when
  // no graphics mode was set.
  int pilote = DETECT, mode = 0;
  initgraph(&pilote, &mode, "");
  ASSERT_EQ(graphresult(), grOk);
}

// Pixels of colour c (any non-zero colour when c is -1) in a screen rectangle.
int compter(int g, int h, int d, int b, int c = -1) {
  int n = 0;
  for (int y = h; y <= b; ++y)
    for (int x = g; x <= d; ++x) {
      // Points off the screen are skipped, so a rectangle may overlap the edges and still give a
      // correct count.
      if (x < 0 || y < 0 || x >= machine_largeur() || y >= machine_hauteur()) continue;
      uint8_t p = machine_pixel(x, y);
      // With c = 0 this counts black pixels; only a negative c means "not black".
      n += c < 0 ? p != 0 : p == c;
    }
  return n;
}
// The size is read at each call, so the count covers the whole screen in all three modes.
int compter_tout(int c = -1) { return compter(0, 0, machine_largeur() - 1, machine_hauteur() - 1, c); }

TEST(Graphisme, ModesDesTroisAdaptateurs) {
  struct Cas {
    Adaptateur a;
    int maxx, maxy, xasp, couleurs;
  };
  for (Cas c : {Cas{Adaptateur::vga, 639, 479, 10000, 16}, Cas{Adaptateur::ega, 639, 349, 7750, 16},
                Cas{Adaptateur::cga, 639, 199, 4167, 2}}) {
    ouvrir(c.a);
    EXPECT_EQ(getmaxx(), c.maxx);
    EXPECT_EQ(getmaxy(), c.maxy);
    int xasp = 0, yasp = 0;
    getaspectratio(&xasp, &yasp);
    EXPECT_EQ(xasp, c.xasp);
    EXPECT_EQ(yasp, 10000);
    EXPECT_EQ(plat::couleurs, c.couleurs);
    EXPECT_EQ(compter_tout(), 0) << "background 0 after initgraph";
    EXPECT_EQ(graphresult(), grOk);
  }
}

TEST(Graphisme, EnregistrementDesPilotesEtPolices) {
  // A driver only has to give a non-negative result. A font must give the exact number that
  // settextstyle takes in the tests below: 1 for the triplex font, 2 for the small one.
  EXPECT_GE(registerfarbgidriver(CGA_driver_far), 0);
  EXPECT_GE(registerbgidriver(EGAVGA_driver), 0);
  EXPECT_EQ(registerfarbgifont(triplex_font_far), 1);
  EXPECT_EQ(registerfarbgifont(small_font_far), 2);
}

TEST(Graphisme, BarreCoinsInclusEtRelativeALaFenetre) {
  ouvrir();
  setviewport(100, 50, 299, 149, 1);
  // Columns 5 to 7 and rows 6 to 9 are 3 by 4 pixels, since both corners count. With the
  // viewport's origin added they are 105 to 107 and 56 to 59; the last two probes sit one pixel
  // past those ends.
  bar(5, 6, 7, 9);
  EXPECT_EQ(compter_tout(15), 3 * 4);
  EXPECT_EQ(machine_pixel(105, 56), 15);
  EXPECT_EQ(machine_pixel(107, 59), 15);
  EXPECT_EQ(machine_pixel(108, 59), 0);
  EXPECT_EQ(machine_pixel(107, 60), 0);
}

TEST(Graphisme, BarreEtLigneCoupeesALaFenetre) {
  ouvrir();
  setviewport(100, 100, 199, 149, 1);
  // Of -10 to 20, only 0 to 20 lies inside the viewport, hence 21 pixels each way.
  bar(-10, -10, 20, 20);
  EXPECT_EQ(compter_tout(), 21 * 21);
  EXPECT_EQ(machine_pixel(100, 100), 15);
  EXPECT_EQ(machine_pixel(99, 100), 0);
  EXPECT_EQ(machine_pixel(100, 99), 0);

  setcolor(4);
  moveto(-50, 30);
  // The line ends at x = 250, while the viewport stops at 99. The current position must keep the
  // unclipped 250: if it stopped at the edge, the next linerel would draw 30 more pixels up the
  // last column.
  linerel(300, 0);
  EXPECT_EQ(compter(0, 130, 639, 130, 4), 100) << "x 100 to 199 only";
  linerel(0, -200);  // from the line's far end, outside the viewport: nothing
  EXPECT_EQ(compter_tout(4), 100);

  // This clears the viewport alone, so a total of zero also shows that nothing was drawn outside
  // it.
  clearviewport();
  EXPECT_EQ(compter_tout(), 0);
}

TEST(Graphisme, SansCoupureLaLigneSortDeLaFenetreMaisPasDeLEcran) {
  ouvrir();
  setviewport(100, 100, 199, 149, 0);
  moveto(-50, 0);
  // The line starts at screen column 50 and would end at 1050. With clipping off it passes the
  // viewport's right side at 199 and stops at column 639, which leaves 590 pixels.
  linerel(1000, 0);
  EXPECT_EQ(compter(0, 100, 639, 100), 640 - 50);
}

TEST(Graphisme, CouleurModulo16) {
  ouvrir();
  struct Cas {
    int demandee, dessinee;
  };
  for (Cas c : {Cas{17, 1}, Cas{16, 0}, Cas{31, 15}, Cas{12, 12}}) {
    bar(0, 0, 9, 9);  // white under the line, to see a black one
    setcolor(c.demandee);
    // getcolor gives the reduced colour and not the one asked for: 17 comes back as 1, 31 as 15.
    EXPECT_EQ(getcolor(), c.dessinee);
    moveto(0, 5);
    linerel(9, 0);
    EXPECT_EQ(machine_pixel(3, 5), c.dessinee) << c.demandee;
  }
}

TEST(Graphisme, ModeDeuxCouleurs) {
  ouvrir(Adaptateur::cga);
  EXPECT_EQ(plat::palette()[0], 0x000000u);
  EXPECT_EQ(plat::palette()[1], 0xFFFFFFu);
  // Any colour but 0 draws as 1, even ones included, so the low bit is not what decides. Each
  // colour gets the row of its own number.
  for (int c : {2, 9, 12, 15}) {
    setcolor(c);
    moveto(0, c);
    linerel(20, 0);
    EXPECT_EQ(machine_pixel(10, c), 1) << c;
  }
  // 16 is first reduced to 0 and so draws the background. It goes over row 2, which the loop had
  // left at 1, so the line must really write black.
  setcolor(16);
  moveto(0, 2);
  linerel(20, 0);
  EXPECT_EQ(machine_pixel(10, 2), 0);
  bar(100, 100, 110, 110);
  EXPECT_EQ(machine_pixel(105, 105), 1) << "fill in the highest colour, 1";
  fillellipse(200, 100, 10, 5);
  // The screen holds the mode's own values, 0 and 1, and never the 2 or 15 that was asked for.
  EXPECT_EQ(compter_tout(2), 0);
  EXPECT_EQ(compter_tout(15), 0);
}

TEST(Graphisme, PaletteSeizeCouleurs) {
  ouvrir();
  const uint32_t* p = plat::palette();
  EXPECT_EQ(p[1], 0x0000AAu);
  // Entry 6 is brown, with its green halved: 0xAA5500 and not the 0xAAAA00 that the pattern of the
  // other dark colours would give.
  EXPECT_EQ(p[6], 0xAA5500u);
  EXPECT_EQ(p[9], 0x5555FFu);
  EXPECT_EQ(p[14], 0xFFFF55u);
  EXPECT_EQ(p[15], 0xFFFFFFu);
}

TEST(Graphisme, RectangleEpais) {
  ouvrir();
  setcolor(2);
  // A 3-pixel line is centred on its coordinate: the edge at 10 covers 9 to 11, the edge at 20
  // covers 19 to 21. The frame is therefore 13 wide outside and 7 inside, 169 - 49 = 120 pixels,
  // corners filled.
  setlinestyle(0, 0, 3);
  rectangle(10, 10, 20, 20);
  setlinestyle(0, 0, 1);
  for (int x = 9; x <= 21; ++x)
    for (int y : {9, 10, 11, 19, 20, 21}) EXPECT_EQ(machine_pixel(x, y), 2) << x << "," << y;
  for (int y = 9; y <= 21; ++y)
    for (int x : {9, 10, 11, 19, 20, 21}) EXPECT_EQ(machine_pixel(x, y), 2) << x << "," << y;
  EXPECT_EQ(compter(12, 12, 18, 18), 0) << "hollow";
  EXPECT_EQ(compter_tout(), 13 * 13 - 7 * 7) << "nothing beyond the 3-pixel frame";

  rectangle(30, 30, 40, 35);
  // Two rows of 11 pixels, then two sides of 4, because the corners already belong to the rows.
  EXPECT_EQ(compter(30, 30, 40, 35, 2), 2 * 11 + 2 * 4) << "thin outline";
}

TEST(Graphisme, EllipseSymetriqueDansSaBoite) {
  ouvrir();
  setcolor(2);
  fillellipse(100, 100, 14, 14);
  fillellipse(300, 100, 13, 5);
  for (auto e : {std::vector<int>{100, 100, 14, 14}, std::vector<int>{300, 100, 13, 5}}) {
    int cx = e[0], cy = e[1], rx = e[2], ry = e[3];
    // The same count with and without a 5-pixel margin means that no pixel lies outside the
    // ellipse's box.
    EXPECT_EQ(compter(cx - rx - 5, cy - ry - 5, cx + rx + 5, cy + ry + 5),
              compter(cx - rx, cy - ry, cx + rx, cy + ry))
        << "inside the box";
    for (int dy = -ry; dy <= ry; ++dy)
      for (int dx = -rx; dx <= rx; ++dx) {
        uint8_t p = machine_pixel(cx + dx, cy + dy);
        EXPECT_EQ(p, machine_pixel(cx - dx, cy + dy));
        EXPECT_EQ(p, machine_pixel(cx + dx, cy - dy));
      }
    EXPECT_EQ(machine_pixel(cx, cy), 15) << "filled in white";
    EXPECT_EQ(machine_pixel(cx - rx, cy), 2) << "outlined in the drawing colour";
    EXPECT_EQ(machine_pixel(cx, cy - ry), 2);
  }
}

TEST(Graphisme, ImageAllerRetour) {
  ouvrir();
  // Row i gets i + 1 pixels of colour i, a triangle with no symmetry, so a flipped, shifted or
  // transposed copy would show.
  for (int i = 0; i < 12; ++i) {
    setcolor(i);
    moveto(10, 10 + i);
    linerel(i, 0);
  }
  unsigned n = imagesize(10, 10, 30, 25);
  // Four header bytes, then at least one byte for each of the 21 by 16 pixels. This is an ASSERT
  // because getimage writes into a buffer of that size.
  ASSERT_GE(n, 4u + 21u * 16u);
  std::vector<uint8_t> image(n), copie(n);
  getimage(10, 10, 30, 25, image.data());
  std::vector<uint8_t> avant = machine_ecran();
  clearviewport();
  putimage(10, 10, image.data(), COPY_PUT);
  EXPECT_EQ(machine_ecran(), avant);
  getimage(10, 10, 30, 25, copie.data());
  EXPECT_EQ(copie, image);
}

TEST(Graphisme, ImageLueHorsEcranDonneZero) {
  ouvrir();
  bar(0, 0, 639, 479);
  std::vector<uint8_t> image(imagesize(0, 0, 9, 9));
  setviewport(630, 470, 639, 479, 1);
  // The rectangle covers screen columns 635 to 644 and rows 475 to 484. Only 5 by 5 of its pixels
  // exist, and the others must be stored as 0.
  getimage(5, 5, 14, 14, image.data());  // not clipped to the viewport, only the screen
  clearviewport();
  setviewport(0, 0, 639, 479, 1);
  // The first clear reached only the small window; this one, with the viewport back to full size,
  // blackens the rest before the image is laid down.
  clearviewport();
  putimage(0, 0, image.data(), COPY_PUT);
  EXPECT_EQ(compter(0, 0, 9, 9, 15), 5 * 5);
  EXPECT_EQ(compter_tout(), 5 * 5);
}

TEST(Graphisme, ImagePlaceeDepuisLaFenetreCoupeeSeulementALEcran) {
  ouvrir();
  bar(0, 0, 9, 9);
  std::vector<uint8_t> image(imagesize(0, 0, 9, 9));
  getimage(0, 0, 9, 9, image.data());
  clearviewport();
  setviewport(100, 100, 149, 149, 1);
  putimage(45, 45, image.data(), COPY_PUT);  // half of it beyond the viewport
  EXPECT_EQ(compter(145, 145, 154, 154, 15), 100);
  // Negative viewport coordinates are valid: -100 + 100 and 370 + 100 put the image at (0, 470),
  // where its ten rows end exactly on row 479.
  putimage(-100, 370, image.data(), COPY_PUT);  // at the screen's corner: clipped there
  EXPECT_EQ(compter(0, 470, 9, 479, 15), 100);
  // This one starts at (635, 475), so half is lost each way and 5 by 5 pixels remain. The total is
  // 100 + 100 + 25.
  putimage(535, 375, image.data(), COPY_PUT);
  EXPECT_EQ(compter(635, 475, 639, 479, 15), 25);
  EXPECT_EQ(compter_tout(15), 225);
}

TEST(Graphisme, ImageCopieOuEtOuExclusif) {
  ouvrir();
  setcolor(2);
  moveto(0, 0);
  linerel(3, 0);
  std::vector<uint8_t> vert(imagesize(0, 0, 3, 0));
  getimage(0, 0, 3, 0, vert.data());
  setcolor(1);
  moveto(0, 5);
  linerel(3, 0);
  // Each operation works on the result of the one before: 1 | 2 = 3, then 3 ^ 2 = 1, then a plain
  // copy gives 2.
  putimage(0, 5, vert.data(), OR_PUT);
  EXPECT_EQ(machine_pixel(2, 5), 3);
  putimage(0, 5, vert.data(), XOR_PUT);
  EXPECT_EQ(machine_pixel(2, 5), 1);
  putimage(0, 5, vert.data(), COPY_PUT);
  EXPECT_EQ(machine_pixel(2, 5), 2);
}

// Each operation, byte for byte as a reference computes it, on rows of
// every width from one byte to a few words, the row's end included.
TEST(Graphisme, ImageChaqueOperationSurChaqueLargeur) {
  const int ET = 3, NON = 4;  // the operations the program has no name for
  for (int op : {(int)COPY_PUT, (int)XOR_PUT, (int)OR_PUT, ET, NON})
    for (int w = 1; w <= 27; ++w) {
      ouvrir();
      for (int i = 0; i < 40; ++i) {  // a screen of every colour under the image
        // 7 and 16 share no factor, so any sixteen neighbouring columns show all sixteen colours.
        setcolor(i * 7 % 16);
        moveto(i, 0);
        linerel(0, 3);
      }
      std::vector<uint8_t> image(imagesize(0, 0, w - 1, 1));
      // The header is the width, then the height, two bytes each with the low one first. The high
      // bytes stay at the vector's zeros, and the pixels follow from byte 4, one byte each, row by
      // row.
      image[0] = (uint8_t)w, image[2] = 2;
      for (size_t k = 4; k < image.size(); ++k) image[k] = (uint8_t)(k * 5 % 16);
      const std::vector<uint8_t> avant = machine_ecran();
      // Placed at (3, 1), the widest image ends at column 29 and row 2. The checked area of 40 by
      // 4 thus keeps a border that must not change, which catches a write past a row's end.
      putimage(3, 1, image.data(), op);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 40; ++x) {
          const uint8_t e = avant[(size_t)y * 640 + x];
          uint8_t attendu = e;
          if (x >= 3 && x < 3 + w && y >= 1 && y <= 2) {
            const uint8_t v = image[4 + (size_t)(y - 1) * w + (x - 3)];
            // NON ignores the screen and inverts the image within four bits: 5 becomes 10.
            attendu = op == XOR_PUT ? e ^ v : op == OR_PUT ? e | v : op == ET ? e & v : op == NON ? ~v & 15 : v;
          }
          ASSERT_EQ(machine_pixel(x, y), attendu) << "op " << op << ", width " << w << ", (" << x << ", " << y << ")";
        }
    }
}

// An image's bytes beyond the mode's colours never reach the screen, whatever
// the operation: sixteen colours keep the low four bits, two colours one.
TEST(Graphisme, ImagePoseeDansLesCouleursDuMode) {
  // In two colours an image byte keeps its low bit, so 0xF2 gives 0, whereas setcolor(2) draws in
  // 1. For XOR on the same adapter, 1 ^ 0xF3 = 0xF2, which leaves 0.
  const struct {
    Adaptateur a;
    int op;
    uint8_t ecran, image, attendu;
  } cas[] = {
      {Adaptateur::vga, COPY_PUT, 1, 0xF2, 2}, {Adaptateur::vga, XOR_PUT, 1, 0xF2, 3},
      {Adaptateur::vga, OR_PUT, 1, 0xF2, 3},   {Adaptateur::cga, COPY_PUT, 1, 0xF2, 0},
      {Adaptateur::cga, XOR_PUT, 1, 0xF3, 0},  {Adaptateur::cga, XOR_PUT, 0, 0xF3, 1},
      {Adaptateur::cga, OR_PUT, 0, 0xF2, 0},   {Adaptateur::cga, OR_PUT, 1, 0xF2, 1},
  };
  for (const auto& c : cas) {
    ouvrir(c.a);
    // Both are images of one pixel: width 1, height 1, then the pixel itself.
    const uint8_t fond[] = {1, 0, 1, 0, c.ecran}, image[] = {1, 0, 1, 0, c.image};
    putimage(7, 3, fond, COPY_PUT);
    putimage(7, 3, image, c.op);
    EXPECT_EQ(machine_pixel(7, 3), c.attendu) << "op " << c.op << " sur " << (int)c.ecran;
  }
}

TEST(Graphisme, TexteRelatifALaFenetreEtCoupe) {
  ouvrir();
  settextstyle(1, 0, 4);
  setviewport(100, 100, 199, 139, 1);
  machine_effacer_trace();
  outtextxy(-20, -5, "MMMMMMMMMMMMMM");
  EXPECT_GT(compter(100, 100, 199, 139), 0);
  EXPECT_EQ(compter_tout(), compter(100, 100, 199, 139)) << "nothing outside the viewport";
  const Evenement* e = nullptr;
  for (const Evenement& ev : machine_trace())
    if (ev.ev == "text") e = &ev;
  ASSERT_NE(e, nullptr);
  // The trace keeps the text's unclipped place on the screen, 100 - 20 and 100 - 5, and below it
  // the full size of the string. e points into the trace, so these checks must come before the
  // next machine_effacer_trace.
  EXPECT_EQ(e->x, 80);
  EXPECT_EQ(e->y, 95);
  EXPECT_EQ(e->w, textwidth("MMMMMMMMMMMMMM"));
  EXPECT_EQ(e->h, textheight("M"));
  EXPECT_EQ(e->font, 1);
  EXPECT_EQ(e->size, 4);
  EXPECT_EQ(e->vp[0], 100);
  EXPECT_EQ(e->vp[3], 139);

  machine_effacer_trace();
  outtextxy(500, 500, "hors champ");  // fully clipped: still traced
  // The size is tested first because back() on an empty trace is undefined.
  EXPECT_EQ(machine_trace().size() > 0 && machine_trace().back().ev == "text", true);
}

// A clear writes only where drawing may have left colour since the last
// one: after every way of drawing, partly clipped or not, and clears that
// take either end of what was drawn, its middle or all of it, the cleared
// rectangle is black and the rest of the screen as it was.
TEST(Graphisme, EffacerApresChaqueFaconDeDessiner) {
  ouvrir();
  std::vector<uint8_t> image(imagesize(0, 0, 29, 19));
  bar(0, 0, 29, 19);
  getimage(0, 0, 29, 19, image.data());
  // The lambdas capture nothing, which lets them convert to plain function pointers. Those that
  // change the line thickness put it back to 1, so that it does not leak into later rounds.
  const std::vector<void (*)(int, int)> dessins = {
      [](int x, int y) { bar(x, y, x + 40, y + 9); },
      [](int x, int y) { moveto(x, y), linerel(50, 23); },
      [](int x, int y) { setlinestyle(0, 0, 3), rectangle(x, y, x + 60, y + 30), setlinestyle(0, 0, 1); },
      [](int x, int y) { fillellipse(x, y, 25, 12); },
      [](int x, int y) { settextstyle(1, 0, 2), outtextxy(x, y, "Écran suivant"); },
      [](int x, int y) { settextstyle(2, 0, 4), outtextxy(x, y, "(o/n) 123"); },
  };
  uint32_t hasard = 7;
  // The seed is fixed, so a failing round comes back at every run. The unsigned product wraps
  // harmlessly, and the shift leaves 24 bits, so the int is never negative and the result lies in
  // 0 to n - 1.
  auto tirer = [&hasard](int n) { return (int)((hasard = hasard * 1103515245u + 12345u) >> 8) % n; };
  for (int tour = 0; tour < 300; ++tour) {
    // The previous round ended with a small viewport. The screen itself is not reset, so what
    // earlier rounds left uncleared stays under the new drawing.
    setviewport(0, 0, 639, 479, 1);
    setcolor(1 + tirer(15));
    // x runs from -40 to 659 and y from -30 to 489, so some shapes fall partly or wholly off the
    // screen.
    const int x = tirer(700) - 40, y = tirer(520) - 30;
    // One round in seven places the white image, by turns with XOR (round 3) and with a copy
    // (round 10).
    if (tour % 7 == 3) putimage(x, y, image.data(), tour % 2 ? XOR_PUT : COPY_PUT);
    else dessins[(size_t)tirer((int)dessins.size())](x, y);
    const int g = tirer(640), h = tirer(480), d = std::min(639, g + tirer(300)), b = std::min(479, h + tirer(100));
    // A copy taken after the drawing and before the clear; the rectangle is then blackened by
    // hand, without the code under test.
    std::vector<uint8_t> attendu = machine_ecran();
    for (int py = h; py <= b; ++py) std::fill_n(&attendu[(size_t)py * 640 + g], d - g + 1, 0);
    setviewport(g, h, d, b, 1);
    clearviewport();
    ASSERT_TRUE(machine_ecran() == attendu) << "tour " << tour << ", clear " << g << "," << h << " to " << d << "," << b;
  }
}

TEST(Graphisme, SansModeRienNEstEcrit) {
  // The globals are set by hand to the state without a mode: no size and no pixels. Each drawing
  // call must then leave the empty buffer alone.
  plat::largeur = plat::hauteur = 0;
  plat::ecran.clear();
  bar(0, 0, 10, 10);
  outtextxy(0, 0, "rien");
  // A 2 by 2 image written as a string: four header bytes, then one letter for each pixel.
  putimage(0, 0, "\x02\0\x02\0abcd", COPY_PUT);
  EXPECT_TRUE(plat::ecran.empty());
}

}  // namespace
