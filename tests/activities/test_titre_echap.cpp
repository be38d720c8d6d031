// Esc skips the title sequence, at any moment of it, and leaves the program
// exactly as the whole sequence does; other keys do not skip it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "abacus/abacus.h"
#include "activities/activities.h"
#include "platform/graphics.h"
#include "shell/shell.h"
#include "tests/outils.h"

namespace {

// What the title sequence leaves for the main menu, taken at the menu's
// first key wait.
struct Etat {
  std::vector<int16_t> t, decode, disposition;
  std::vector<uint8_t> images, ecran;
  int couleur = 0, hasard = 0;
  bool silence = false;

};

bool silencieux() {
  bool son = false;
  for (const Evenement& e : machine_trace()) {
    if (e.ev == "sound") son = true;
    if (e.ev == "nosound") son = false;
  }
  return !son;
}

Etat etat() {
  Etat e;
  for (int c = 0; c < 13; ++c) e.t.insert(e.t.end(), {T[0][c], T[1][c]});
  e.decode.assign(DECODE, DECODE + 13);
  e.disposition = {BX, BY, orx, orysup, oryinf};
  const unsigned n = imagesize(1, 1, BX, BY);
  for (void* image : {bille, vide, curs}) {  // sauve is only filled by the cursor
    const uint8_t* p = static_cast<const uint8_t*>(image);
    e.images.insert(e.images.end(), p, p + n);
  }
  e.ecran = machine_ecran();
  e.couleur = getcolor();
  e.silence = silencieux();
  e.hasard = pc_rand();
  return e;
}

// The title then the main menu up to its first key wait, on script.
Etat jusqu_au_menu(Adaptateur a, const std::string& script) {
  demarrer(a, 1);
  EXPECT_FALSE(jouer(script, [] {
    PRESENTATION();
    MENU_PRINCIPAL();
  }));
  EXPECT_TRUE(texte_vu("MENU PRINCIPAL")) << script;
  EXPECT_EQ(machine_nombre_erreurs(), 0);
  return etat();
}

double temps_du_menu() {
  for (const Evenement& e : machine_trace())
    if (e.ev == "text" && e.s == "MENU PRINCIPAL") return e.t;
  return -1;
}

TEST(TitreEchap, SauteLeSpectacleAChaqueMoment) {
  const struct {
    const char* script;
    const char* moment;
    double t;  // when Esc is typed, ms after the start
  } CAS[] = {
      {"@100 <Esc>", "le titre montant", 100},
      {"@2500 <Esc>", "le titre clignotant", 2500},
      {"@5000 <Esc>", "le générique", 5000},
      {"@9000 <Esc>", "la bordure de points", 9000},
      {"@14000 <Esc>", "le compte à rebours", 14000},
      {"@2500 <Tap 320 100>", "un tap sur le titre clignotant", 2500},
      {"@14000 <Tap 5 5>", "un tap sur le compte à rebours", 14000},
      {"<Esc>", "la page de la flèche", -1},
      {"a <Esc>", "la page de la touche p", -1},
  };
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga}) {
    const Etat complet = jusqu_au_menu(a, "a b");
    for (const auto& c : CAS) {
      SCOPED_TRACE(std::string(c.moment) + ", adaptateur " + std::to_string((int)a));
      const Etat saute = jusqu_au_menu(a, c.script);
      EXPECT_EQ(saute.t, complet.t);
      EXPECT_EQ(saute.decode, complet.decode);
      EXPECT_EQ(saute.disposition, complet.disposition);
      EXPECT_TRUE(saute.images == complet.images);
      EXPECT_TRUE(saute.ecran == complet.ecran);
      EXPECT_EQ(saute.couleur, complet.couleur);
      EXPECT_EQ(saute.hasard, complet.hasard);
      EXPECT_TRUE(saute.silence);
      // The menu comes at once: within the time of drawing it and the frame.
      if (c.t > 0) {
        EXPECT_GE(temps_du_menu(), c.t);
        EXPECT_LE(temps_du_menu(), c.t + 1500);
      }
      EXPECT_TRUE(machine_touches_epuisees());
    }
  }
}

// Keys other than Esc are thrown away as designed; a key typed after Esc
// is the main menu's.
TEST(TitreEchap, AutresTouchesEtToucheSuivante) {
  demarrer(Adaptateur::vga, 1);
  ASSERT_TRUE(jouer("@100 x @2000 <Enter> @3000 <Space> a b", [] { PRESENTATION(); }));
  EXPECT_TRUE(texte_vu("qu'il faut appuyer sur une touche pour continuer"));
  EXPECT_EQ(attentes(), 2);

  demarrer(Adaptateur::vga, 1);
  int lu = 0;
  ASSERT_TRUE(jouer("@100 <Esc> @10 z", [&] {
    PRESENTATION();
    lu = CLAVIER();
  }));
  EXPECT_EQ(lu, 'z');
  EXPECT_FALSE(texte_vu("Méthode du boulier"));
}

// On the two pages at the end, which wait for any key, a tap turns the page
// as a key does: the second page is seen.
TEST(TitreEchap, UnTapSurLesPagesDeLaFinTourneLaPage) {
  demarrer(Adaptateur::vga, 1);
  ASSERT_TRUE(jouer("<Tap 320 100> <Tap 600 470>", [] { PRESENTATION(); }));
  EXPECT_TRUE(texte_vu("        prec:p                                "));
  EXPECT_EQ(attentes(), 2);
}

// Esc on the pause of the arrow's page skips the rest: on the main menu that
// follows, a tap outside its lines types nothing.
TEST(TitreEchap, ApresLeSautUnTapHorsDesZonesNeTapeRien) {
  demarrer(Adaptateur::vga, 1);
  EXPECT_FALSE(jouer("<Esc> <Tap 5 5>", [] {
    PRESENTATION();
    MENU_PRINCIPAL();
  }));
  std::vector<int> lus;
  for (const Evenement& e : machine_trace())
    if (e.ev == "key") lus.push_back(e.code);
  EXPECT_EQ(lus, std::vector<int>{27});
}

}  // namespace
