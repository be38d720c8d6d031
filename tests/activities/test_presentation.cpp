// The title sequence at start-up and the two pages about the abacus.
#include <gtest/gtest.h>

#include <cstring>

#include "abacus/abacus.h"
#include "activities/activities.h"
#include "base/base.h"
#include "platform/graphics.h"
#include "shell/shell.h"
#include "tests/outils.h"

namespace {

struct Ton {
  unsigned hz;
  double debut, fin;
};

// The tones of the trace, each from its sound event to the next nosound.
std::vector<Ton> tons() {
  std::vector<Ton> v;
  for (const Evenement& e : machine_trace()) {
    if (e.ev == "sound") v.push_back({e.hz, e.t, -1});
    if (e.ev == "nosound" && !v.empty() && v.back().fin < 0) v.back().fin = e.t;
  }
  return v;
}

std::vector<Evenement> textes_de(const std::string& s) {
  std::vector<Evenement> v;
  for (const Evenement& e : machine_trace())
    if (e.ev == "text" && e.s == s) v.push_back(e);
  return v;
}

std::vector<int> codes_lus() {
  std::vector<int> v;
  for (const Evenement& e : machine_trace())
    if (e.ev == "key") v.push_back(e.code);
  return v;
}

}  // namespace

// At the default pace the title rises in about a second and a half, each of
// its 21 tones long enough to be heard as a tone, not a click.
TEST(Titre, LesTonsMontantsDurentAuRythmeParDefaut) {
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga}) {
    demarrer(a, 1);
    ASSERT_TRUE(jouer("a b", [] { PRESENTATION(); }));
    std::vector<Ton> t = tons();
    ASSERT_GE(t.size(), 21u);
    for (int n = 0; n < 21; ++n) {
      EXPECT_EQ(t[n].hz, 100u + 2 * n);
      double duree = t[n].fin - t[n].debut;
      EXPECT_GE(duree, 25) << "tone " << n;
      EXPECT_LE(duree, 120) << "tone " << n;
    }
    double montee = t[20].fin - t[0].debut;
    EXPECT_GE(montee, 800);
    EXPECT_LE(montee, 2500);
  }
}

// Blinking title, then the two credit screens: frequencies in order, each
// tone at least as long as asked and not much longer.
TEST(Titre, TonsDuClignotementEtDuGenerique) {
  demarrer(Adaptateur::vga, 1);
  ASSERT_TRUE(jouer("a b", [] { PRESENTATION(); }));
  std::vector<Ton> t = tons();
  const struct { unsigned hz; double ms; } ATTENDUS[] = {
      {142, 200}, {142, 200}, {142, 200}, {142, 200},
      {114, 900}, {100, 500}, {110, 500}, {120, 500}};
  ASSERT_EQ(t.size(), 21u + 8u);
  for (int n = 0; n < 8; ++n) {
    const Ton& ton = t[21 + n];
    EXPECT_EQ(ton.hz, ATTENDUS[n].hz) << n;
    EXPECT_GE(ton.fin - ton.debut, ATTENDUS[n].ms - 0.5) << n;
    EXPECT_LE(ton.fin - ton.debut, ATTENDUS[n].ms + 100) << n;
  }
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}

// 21 copies from 90 % of the height up to 10 %, centred, in the colours
// i / 10 + 8 taken modulo 16; the blinking title ends light blue on line 2.
TEST(Titre, TitreMontantPuisClignotant) {
  const struct { Adaptateur a; int premier, dernier; } CAS[] = {
      {Adaptateur::vga, 431, 47}, {Adaptateur::ega, 314, 34}, {Adaptateur::cga, 179, 19}};
  for (const auto& c : CAS) {
    demarrer(c.a);
    ASSERT_TRUE(jouer("a b", [] { PRESENTATION(); }));
    std::vector<Evenement> v = textes_de("LE CALCULIN");
    ASSERT_EQ(v.size(), 21u + 4u);
    EXPECT_EQ(v[0].y, c.premier);
    EXPECT_EQ(v[20].y, c.dernier);
    for (int n = 0; n < 21; ++n) {
      int i = 90 - 4 * n;
      EXPECT_EQ(v[n].y, (MAXY - 1) * i / 100);
      EXPECT_EQ(v[n].color, (i / 10 + 8) % 16);
      EXPECT_EQ(v[n].x, (MAXX - v[n].w) / 2);
      EXPECT_GE(v[n].x, 0);  // within the screen's width
    }
    const int couleurs[] = {15, 9, 15, 9};
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(v[21 + j].color, couleurs[j]);
      EXPECT_EQ(v[21 + j].y, (MAXY - 1) * 2 / 12 + 3);
    }
  }
}

// With drawing free (speed 0) the show's clock is its pauses alone: each
// phase lasts exactly the delays, tones and dot border it is made of.
TEST(Titre, DureeDeChaquePhase) {
  demarrer(Adaptateur::vga, 0);
  ASSERT_TRUE(jouer("a b", [] { PRESENTATION(); }));
  std::vector<Ton> t = tons();
  ASSERT_EQ(t.size(), 29u);
  auto premier_texte = [](const std::string& s) {
    for (const Evenement& e : machine_trace())
      if (e.ev == "text" && e.s == s) return e.t;
    return -1.0;
  };
  double attente = -1;
  for (const Evenement& e : machine_trace())
    if (e.ev == "wait") { attente = e.t; break; }
  const struct { const char* phase; double debut, fin, ms; } CAS[] = {
      {"rising title, 21 held tones", 0, t[20].fin, 21 * 45},
      {"blinking title", t[20].fin, t[24].fin, 4 * (50 + 200)},
      {"first credits", t[24].fin, premier_texte("Conçu en équipe"), 900 + 800},
      {"second credits", t[25].fin + 800, t[28].fin, 3 * 500 + 2 * 300},
      {"dot border", t[28].fin, premier_texte("Nous vous proposons"), 93 * 30 + 300},
      {"count-down", premier_texte("Nous vous proposons"), attente, 400 + 81 * 80},
  };
  for (const auto& c : CAS) EXPECT_DOUBLE_EQ(c.fin - c.debut, c.ms) << c.phase;
}

// Keys typed ahead during the title, the credits and the count-down are
// thrown away: only the two last pages wait, for the two keys typed then.
TEST(Titre, TouchesPendantLeSpectacleJetees) {
  demarrer(Adaptateur::vga, 1);
  ASSERT_TRUE(jouer("@100 x @100 y z w", [] { PRESENTATION(); }));
  EXPECT_EQ(attentes(), 2);
  std::vector<int> lus = codes_lus();
  ASSERT_GE(lus.size(), 2u);
  EXPECT_EQ(lus[lus.size() - 2], 'z');
  EXPECT_EQ(lus.back(), 'w');
  EXPECT_TRUE(machine_touches_epuisees());
}

// The count-down leaves every rod at 0; the credits fit the screen; the
// two lessons of the last pages are shown; no precondition is broken.
TEST(Titre, CompteARebours) {
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga}) {
    demarrer(a);
    ASSERT_TRUE(jouer("a b", [] { PRESENTATION(); }));
    DECODE_BOULIER();
    for (int c = 0; c < 13; ++c) EXPECT_EQ(DECODE[c], 0) << "rod " << c;
    EXPECT_EQ(machine_nombre_erreurs(), 0);
    EXPECT_TRUE(texte_vu("Un outil de calcul original : LE CALCULIN"));
    EXPECT_TRUE(texte_vu("qu'il faut appuyer sur une touche pour continuer"));
    EXPECT_TRUE(texte_vu("        prec:p                                "));
    for (const Evenement& e : machine_trace())
      if (e.ev == "text" && e.font == 1) {
        EXPECT_GE(e.x, 0) << e.s;
        EXPECT_LE(e.x + e.w, MAXX) << e.s;
      }
  }
}

// Either page turns with any key, Esc included; an arrow turns one page
// only, both its codes taken by that page; keys typed during the dot
// borders are discarded.
TEST(PresentationBoulier, ToutesLesTouchesTournentLaPage) {
  const struct { const char* script; int attentes; } CAS[] = {
      {"a b", 2}, {"<Esc> <Esc>", 2}, {"<Right> <Right>", 2}, {"@200 x a b", 2}};
  for (const auto& c : CAS) {
    demarrer(Adaptateur::vga, 1);
    ASSERT_TRUE(jouer(c.script, [] { PRESENTATION_BOULIER(); })) << c.script;
    EXPECT_EQ(attentes(), c.attentes) << c.script;
    EXPECT_TRUE(texte_vu("C'EST TERMINE")) << c.script;
    EXPECT_TRUE(machine_touches_epuisees()) << c.script;
  }
  demarrer(Adaptateur::vga, 1);
  EXPECT_FALSE(jouer("<Right>", [] { PRESENTATION_BOULIER(); }));  // still on the second page
  EXPECT_TRUE(texte_vu("PRESENTATION (suite)"));
  EXPECT_FALSE(texte_vu("C'EST TERMINE"));
}

// The lines stand against the left edge, inside the screen, on their lines.
TEST(PresentationBoulier, PagesDansLEcran) {
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga}) {
    demarrer(a);
    ASSERT_TRUE(jouer("a b", [] { PRESENTATION_BOULIER(); }));
    std::vector<Evenement> v = textes_de("ramment utilisé par de nombreux asiatiques.");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].x, 8);
    EXPECT_EQ(v[0].y, (MAXY - 1) * 11 / 12 + 3);
    v = textes_de("Il est en effet très performant : les Chinois, en");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].y, (MAXY - 1) / 12 + 3);
    for (const Evenement& e : machine_trace())
      if (e.ev == "text" && e.s != ".") {  // the dot borders run past the edges
        EXPECT_GE(e.x, 0) << e.s;
        EXPECT_LE(e.x + e.w, MAXX) << e.s;
        EXPECT_LE(e.y + e.h, MAXY + 8) << e.s;
      }
  }
}

// The whole run through the keyboard, from the title to the farewell: every
// tone in order with its length, and each activity of this folder on the way.
TEST(Programme, DuTitreAuRevoir) {
  demarrer(Adaptateur::vga, 1);
  const std::string script =
      "a b "               // the two last pages of the title sequence
      "1 a <Esc> "         // the presentation, turned by any key
      "2 a p a <Esc> "     // the guide: forward, back, forward, out
      "5 n n <Enter> <Esc> "  // free use: free manipulation, then out
      "<Esc>";             // the menu: out, to the farewell screen
  ASSERT_TRUE(jouer(script, [] {
    PRESENTATION();
    MENU_PRINCIPAL();
    FIN();
  }));
  EXPECT_TRUE(machine_touches_epuisees());
  for (const char* s : {"MENU PRINCIPAL", "C'EST TERMINE", "LE CALCULIN ...",
                        "VOUS AVEZ TERMINE", "ET A BIENTOT ..."})
    EXPECT_TRUE(texte_vu(s)) << s;
  std::vector<Ton> t = tons();
  ASSERT_EQ(t.size(), 21u + 8u + 3u);
  const struct { unsigned hz; double ms; } ADIEU[] = {{100, 300}, {110, 500}, {120, 500}};
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(t[29 + n].hz, ADIEU[n].hz);
    EXPECT_GE(t[29 + n].fin - t[29 + n].debut, ADIEU[n].ms - 0.5);
    EXPECT_LE(t[29 + n].fin - t[29 + n].debut, ADIEU[n].ms + 100);
  }
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}
