// The opening show, run once at start-up: the rising title with its tones,
// the blinking title, the credits, a count-down on the abacus, and the two
// pages that teach the page arrow and the previous-page key. Esc skips it.
#include "abacus/abacus.h"
#include "activities/activities.h"
#include "activities/common/pages.h"
#include "base/base.h"
#include "platform/graphics.h"

static const char* const TITRE = N_("LE CALCULIN");

// Drawing a copy of the title took long enough on the old machines for its
// tone to be heard; here drawing is quick, so each tone is held this long
// beyond the drawing, and the rise still lasts about a second and a half.
static const unsigned TENUE_NOTE = 45;  // ms

static void NOTE(unsigned hz, unsigned ms) {
  sound(hz);
  delay(ms);
  nosound();
}

// Copies of the title from 90 % of the screen height up to 10 %, each with a
// tone 2 Hz above the last, in colours from blue up to light blue; nothing is
// erased, so they leave a trail. Returns the next tone's frequency.
static int TITRE_MONTANT() {
  int l = 100;
  for (int i = 90; i >= 8; i -= 4) {
    sound(l);
    l += 2;
    setcolor(i / 10 + 8);
    outtextxy((MAXX - textwidth(TITRE)) / 2,
              static_cast<int>(static_cast<long>(MAXY - 1) * i / 100), TITRE);
    delay(TENUE_NOTE);
    nosound();
  }
  setcolor(15);  // so the blinking starts in white
  return l;
}

// White, light blue, white, light blue: it stays light blue.
static void TITRE_CLIGNOTANT(int l) {
  for (int j = 1; j <= 4; ++j) {
    PREPARE_ECRAN();
    delay(50);
    if (j % 2 == 0) setcolor(9);
    ECRAN(2, 0, TITRE);
    setcolor(15);
    NOTE(l, 200);
  }
}

static void GENERIQUE() {
  settextstyle(1, 0, 14 / taille);
  ECRAN(6, 0, "Méthode du boulier");
  ECRAN(8, 0, "Logiciel libre");
  setcolor(9);
  ECRAN(10, 0, "2025 - 2026");
  setcolor(15);
  NOTE(114, 900);
  delay(800);

  PREPARE_ECRAN();
  ECRAN(2, 0, "Conçu en équipe");
  NOTE(100, 500);
  delay(300);
  ECRAN(5, 0, "Polices vectorielles");
  NOTE(110, 500);
  delay(300);
  ECRAN(8, 0, "d'A. V. Hershey");
  NOTE(120, 500);
}

// The abacus shows 123456789 on the right and 4321 on the left; the right
// number loses its first digit at each pass, and from the fifth pass on the
// left number loses one unit on each of its digits.
static void COMPTE_A_REBOURS() {
  AFFICHE_NOMBRE(123456789);
  AFFICHE_NOMBRE_GAUCHE(4321);
  delay(400);
  uint32_t nombre2 = 100000000;
  for (int j = 9; j >= 1; --j) {
    uint32_t nombre = nombre2;
    for (int i = 9; i >= 1; --i) {
      SOUSTRAIRE(nombre);
      delay(80);
      nombre /= 10;
    }
    nombre2 /= 10;
    int chiffres = COMPTE_CHIFFRE(nombre2);
    if (chiffres <= 4)  // each touch drops the rod's raised beads from that row
      for (int c = 0; c < chiffres; ++c) EXECUTE_ORDRE(c, chiffres - c);
  }
}

static void SPECTACLE() {
  PREPARE_ECRAN();
  settextstyle(1, 0, 18 / taille);
  int l = TITRE_MONTANT();
  TITRE_CLIGNOTANT(l);
  GENERIQUE();
  ATTENDRE(9);

  PREPARE_AFFICHE();
  setcolor(11);
  AFFICHE(0, "Nous vous proposons");
  AFFICHE(1, "une méthode d'apprentissage");
  AFFICHE(2, "de l'utilisation du boulier chinois.");
  setcolor(15);
  INITIALISATION_BOULIER();
  BARRE_TITRE(N_("Un outil de calcul original : LE CALCULIN"), 9);
  COMPTE_A_REBOURS();
  while (kbhit()) getch();

  TEXTE(N_("La petite flèche en bas de l'écran indique"),
        N_("qu'il faut appuyer sur une touche pour continuer"));
  AFFICHE_FLECHE();
  PAUSE();

  TEXTE(N_("Lorsque        est affiché en haut de l'écran,"),
        N_("on peut accéder à la page précédente"), N_("en tapant  "));
  SURIMPRESSION(12, N_("        prec:p                                "), nullptr,
                N_("          p"));
  AFFICHE_FLECHE();
  PAUSE();
}

// Esc skips the title sequence (so does a tap on the screen); any other key
// is thrown away as the sequence goes, so that random presses do not skip
// it. Skipped, it leaves what it leaves when seen to its end: a fresh
// abacus's layout and cell images, every rod at 0, silence.
void PRESENTATION() {
  armer_saut(true);
  try {
    SPECTACLE();
  } catch (const Saut&) {
    nosound();
    PREPARE_ECRAN();
    setcolor(15);  // the frame's rods are drawn in the current colour
    CADRE_NEUF();
    settextstyle(2, 0, 0);
  }
  armer_saut(false);
}
