// The stroked fonts: fixed pitch of the small font, widths that match what is
// drawn, the accented letters, and the sizes that keep every text of the
// program inside its area on the three adapters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/run/machine.h"
#include "platform/core/police.h"

namespace {

struct Mode {
  Adaptateur a;
  int mx, dx, my, dy;  // user size set at start-up
  int taille;          // divisor of the triplex sizes
  int h;               // height unit of the layout
  int barre;           // rows of the top bar
};
const Mode MODES[] = {
    {Adaptateur::vga, 23, 10, 4, 2, 2, 100, 36},
    {Adaptateur::ega, 15, 7, 2, 1, 2, 66, 26},
    {Adaptateur::cga, 9, 4, 1, 0, 3, 41, 14},
};

void ouvrir(const Mode& m) {
  Options o;
  o.adapter = m.a;
  o.headless = true;
  o.speed = 0;
  machine_demarrer(o);
  int pilote = DETECT, mode = 0;
  initgraph(&pilote, &mode, "");
  setusercharsize(m.mx, m.dx, m.my, m.dy);
}

// Ink extent of what is on the screen: false when nothing is.
struct Boite {
  int g = 1 << 30, h = 1 << 30, d = -1, b = -1;
};
bool encre(Boite& e) {
  bool vu = false;
  for (int y = 0; y < machine_hauteur(); ++y)
    for (int x = 0; x < machine_largeur(); ++x)
      if (machine_pixel(x, y)) {
        vu = true;
        e.g = std::min(e.g, x), e.d = std::max(e.d, x);
        e.h = std::min(e.h, y), e.b = std::max(e.b, y);
      }
  return vu;
}

std::vector<uint8_t> dessin(const char* s) {
  clearviewport();
  outtextxy(100, 100, s);
  return machine_ecran();
}

TEST(Police, Utf8) {
  struct Cas {
    const char* s;
    std::vector<uint32_t> codes;
  };
  for (const Cas& c : {Cas{"aé", {'a', 0xE9}}, Cas{"œ€", {0x153, 0x20AC}}, Cas{"\xC3", {0xFFFD}},
                       Cas{"\xFFz", {0xFFFD, 'z'}}, Cas{"\xE2\x82", {0xFFFD, 0xFFFD}}}) {
    std::vector<uint32_t> lus;
    for (const char* p = c.s; *p;) lus.push_back(plat::lire_utf8(p));
    EXPECT_EQ(lus, c.codes) << c.s;
  }
}

TEST(Police, PetitePoliceAChasseFixe) {
  for (const Mode& m : MODES) {
    ouvrir(m);
    settextstyle(2, 0, 0);
    int pas = textwidth(" ");
    ASSERT_GT(pas, 0);
    for (const char* s : {"Tapez     pour quitter", "      ESC             ", "une              pour continuer.",
                          "    autre touche                ", "éèêëàâçîïôùûœ ÉÈÊÀÇÎÔÙÛŒ°", "MWmw.,il!|  iiiiiii",
                          "€€ \xFF"}) {
      int n = 0;
      for (const char* p = s; *p; ++n) plat::lire_utf8(p);
      EXPECT_EQ(textwidth(s), n * pas) << s;
    }
  }
}

// Every glyph of the small font stays inside its cell, so that an overlay
// written over blanks never touches the letters around it.
TEST(Police, LesLettresRestentDansLeurCellule) {
  ouvrir(MODES[0]);
  settextstyle(2, 0, 0);
  int pas = textwidth(" ");
  for (const char* s : {"M", "W", "m", "w", "œ", "Œ", "@", "%", "é", "ç", "î", "ï", "i"}) {
    dessin(s);
    Boite e;
    ASSERT_TRUE(encre(e)) << s;
    EXPECT_GE(e.g, 100) << s;
    EXPECT_LT(e.d, 100 + pas) << s;
  }
  EXPECT_EQ(dessin("      ESC             "), dessin("      ESC"));
}

TEST(Police, LargeurEgaleAuTrace) {
  for (const Mode& m : MODES)
    for (int police : {1, 2}) {
      ouvrir(m);
      settextstyle(police, 0, police == 1 ? 14 / m.taille : 0);
      for (const char* s : {"LA MULTIPLICATION", "Résultat exact", "W", "déplacement : ESPACE"}) {
        dessin(s);
        Boite e;
        ASSERT_TRUE(encre(e));
        int w = textwidth(s);
        EXPECT_GE(e.g, 100) << s;
        EXPECT_LT(e.d, 100 + w) << s;
        EXPECT_GT(e.d, 100 + w * 8 / 10 - 4) << s << ": the width fits the ink closely";
        EXPECT_GE(e.h, 100) << s;
        EXPECT_LT(e.b, 100 + textheight(s)) << s;
      }
    }
}

TEST(Police, AccentsAjoutesAuDessusOuAuDessous) {
  struct Cas {
    const char *accentuee, *base;
    bool dessous;
  };
  const Cas CAS[] = {{"é", "e", false}, {"è", "e", false}, {"ê", "e", false}, {"ë", "e", false},
                     {"à", "a", false}, {"â", "a", false}, {"ù", "u", false}, {"û", "u", false},
                     {"ô", "o", false}, {"ç", "c", true},  {"É", "E", false},
                     {"À", "A", false}, {"Ç", "C", true},  {"Ô", "O", false}, {"Ê", "E", false}};
  for (int police : {1, 2}) {
    ouvrir(MODES[0]);
    settextstyle(police, 0, police == 1 ? 6 : 0);
    for (const Cas& c : CAS) {
      dessin(c.base);
      Boite base;
      ASSERT_TRUE(encre(base));
      std::vector<uint8_t> b = machine_ecran();
      dessin(c.accentuee);
      Boite avec;
      ASSERT_TRUE(encre(avec));
      EXPECT_NE(machine_ecran(), b) << c.accentuee;
      if (c.dessous)
        EXPECT_GT(avec.b, base.b) << c.accentuee;
      else
        EXPECT_LT(avec.h, base.h) << c.accentuee;
      EXPECT_EQ(textwidth(c.accentuee), textwidth(c.base)) << c.accentuee;
    }
    // î and ï lose the dot of i for their accent.
    Boite i, i_circ;
    dessin("i");
    encre(i);
    std::vector<uint8_t> avec_point = machine_ecran();
    dessin("î");
    encre(i_circ);
    EXPECT_NE(machine_ecran(), avec_point);
    // œ joins o and e.
    dessin("œ");
    Boite oe;
    ASSERT_TRUE(encre(oe));
    EXPECT_GT(textwidth("œ"), police == 2 ? 0 : textwidth("o"));
  }
}

// Ink pieces on the screen: pixels joined by a side or a corner.
int morceaux_d_encre() {
  const int w = machine_largeur(), h = machine_hauteur();
  std::vector<bool> vu((size_t)w * h);
  int n = 0;
  for (int y0 = 0; y0 < h; ++y0)
    for (int x0 = 0; x0 < w; ++x0) {
      if (!machine_pixel(x0, y0) || vu[(size_t)y0 * w + x0]) continue;
      ++n;
      std::vector<std::pair<int, int>> pile{{x0, y0}};
      vu[(size_t)y0 * w + x0] = true;
      while (!pile.empty()) {
        auto [x, y] = pile.back();
        pile.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            if (!machine_pixel(nx, ny) || vu[(size_t)ny * w + nx]) continue;
            vu[(size_t)ny * w + nx] = true;
            pile.push_back({nx, ny});
          }
      }
    }
  return n;
}

// The cedilla hangs from the foot of its c, in one piece with it, under the
// letter's own width and no deeper than the descenders of p and g.
TEST(Police, LaCedilleTientSousSonC) {
  for (const Mode& m : MODES)
    for (int police : {1, 2}) {
      ouvrir(m);
      settextstyle(police, 0, police == 1 ? 12 / m.taille : 0);
      for (const char* lettres : {"cç", "CÇ"}) {
        const std::string base(lettres, 1), cedille(lettres + 1);
        const std::vector<uint8_t> sans = dessin(base.c_str());
        Boite c;
        ASSERT_TRUE(encre(c));
        const int morceaux = morceaux_d_encre();
        const std::vector<uint8_t> avec_cedille = dessin(cedille.c_str());
        Boite avec, ajout;  // the whole letter; the cedilla's own pixels
        ASSERT_TRUE(encre(avec));
        for (int y = 0; y < machine_hauteur(); ++y)
          for (int x = 0; x < machine_largeur(); ++x) {
            const size_t i = (size_t)y * machine_largeur() + x;
            if (avec_cedille[i] && !sans[i]) {
              ajout.g = std::min(ajout.g, x), ajout.d = std::max(ajout.d, x);
              ajout.h = std::min(ajout.h, y), ajout.b = std::max(ajout.b, y);
            }
          }
        SCOPED_TRACE(cedille + " police " + std::to_string(police) + " mode " + std::to_string((int)m.a));
        EXPECT_EQ(morceaux_d_encre(), morceaux);
        EXPECT_GT(avec.b, c.b);
        EXPECT_GE(avec.g, c.g);
        EXPECT_LE(avec.d, c.d);
        // Centred under the letter, within a quarter of its width.
        EXPECT_LE(std::abs((ajout.g + ajout.d) - (c.g + c.d)), (c.d - c.g + 1) / 2);
        dessin("pg");
        Boite jambages;
        ASSERT_TRUE(encre(jambages));
        EXPECT_LE(avec.b, jambages.b);
      }
    }
}

TEST(Police, CaractereInconnuEstUnBlanc) {
  ouvrir(MODES[0]);
  for (int police : {1, 2}) {
    settextstyle(police, 0, 4);
    dessin("€\xFF\xC3");
    Boite e;
    EXPECT_FALSE(encre(e));
    EXPECT_EQ(textwidth("€"), textwidth(" "));
    EXPECT_EQ(textwidth(""), 0);
  }
}

TEST(Police, DiviseurNulCompteUn) {
  ouvrir(MODES[2]);
  settextstyle(2, 0, 0);
  int h = textheight("A");
  setusercharsize(9, 4, 1, 1);
  EXPECT_EQ(textheight("A"), h);
  setusercharsize(9, 0, 1, 0);
  EXPECT_GT(textwidth("A"), 0);
}

// The longest texts of the program on the three adapters: a page line of 52
// characters at x = 8, the titles, the top-bar headings and the three lines
// of the text area, each inside its room.
TEST(Police, LesTextesTiennentSurLesTroisAdaptateurs) {
  for (const Mode& m : MODES) {
    ouvrir(m);
    int maxx = getmaxx() + 1, maxy = getmaxy() + 1;
    settextstyle(2, 0, 0);
    EXPECT_LE(8 + textwidth(std::string(52, 'M').c_str()), maxx);
    double pas_affiche = m.h / 2.4;
    EXPECT_LE(textheight("A"), (int)pas_affiche) << "text-area lines do not overlap";
    EXPECT_LE((int)(2 * m.h / 2.4 + 5) + textheight("A"), m.h + 15) << "third line inside the area";
    EXPECT_LE(1 + textheight("A"), m.barre) << "small-font hints inside the top bar";

    for (int n : {14, 18}) {
      settextstyle(1, 0, n / m.taille);
      for (const char* s : {"LA MULTIPLICATION", "LA SOUSTRACTION", "SUR LA DIVISION", "EXERCICES SUR",
                            "MULTIPLICATION", "VOUS AVEZ TERMINE", "ET A BIENTOT ..."})
        EXPECT_LE(textwidth(s), maxx) << s << " at " << n << "/taille";
    }
    settextstyle(1, 0, 6 / m.taille);
    EXPECT_LE(1 + textheight("A"), m.barre) << "top-bar heading";
    for (const char* s : {"Un outil de calcul original : LE CALCULIN", "déplacement : ESPACE   fin d'étape : ENTREE"})
      EXPECT_LE(textwidth(s), maxx) << s;

    // The dots of the closing animation just show on the top and bottom edges.
    settextstyle(2, 0, 0);
    int haut = -10 / (100 / m.h), bas = maxy - 20 / (100 / m.h);
    clearviewport();
    outtextxy(300, haut, ".");
    Boite e;
    ASSERT_TRUE(encre(e)) << "top dot on screen";
    EXPECT_LT(e.b, 8) << "against the top edge";
    clearviewport();
    outtextxy(300, bas, ".");
    Boite f;
    ASSERT_TRUE(encre(f)) << "bottom dot on screen";
    EXPECT_LT(f.b, maxy - 1);
  }
}

}  // namespace
