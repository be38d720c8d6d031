// Screen areas and text placement: every position scales with the mode, so
// the same text lands in proportionally the same place on every adapter.
#include <cstdio>
#include <string>

#include "base/base.h"
#include "platform/graphics.h"

static std::string nom_en_coin;  // the learner recorded for, "" without records

static int16_t HAUT_AFFICHE() { return (int16_t)(MAXY - H - 15); }

void PREPARE_ECRAN() {
  setviewport(0, 0, MAXX - 1, MAXY - 1, 1);
  clearviewport();
}

void PREPARE_BOULIER() {
  setviewport(0, 0, MAXX - 1, MAXY - H - 12, 1);
  clearviewport();
}

// The text area is set again without clearing by AFFICHE_SIGNE.
static void ZONE_AFFICHE() { setviewport(0, HAUT_AFFICHE(), MAXX - 1, MAXY - 1, 1); }

void PREPARE_AFFICHE() {
  ZONE_AFFICHE();
  clearviewport();
}

void ECRAN(int ligne, int code, const char* m) {
  int16_t y = (int16_t)((MAXY - 1) * ligne / 12 + 3);
  int16_t x = 0;
  switch (code) {
    case 0: x = (int16_t)((MAXX - textwidth(m)) / 2); break;
    case 1: x = (int16_t)(MAXX / 5); break;
    case 2: x = 8; break;
    case 3: x = (int16_t)(MAXX * 6 / 7); break;
    case 4: x = (int16_t)(MAXX * 4 / 5); break;
    case 5: x = (int16_t)(MAXX * 3 / 5); break;  // a second entry on a menu line
    default: ERREUR_INTERNE("ECRAN", "code de placement inconnu"); return;
  }
  outtextxy(x, y, m);
  if (code == 4) return;  // the learner's own entries name no key
  ZONES_MOTS(x, y, m);
  const int touche = TOUCHE_ENTREE_MENU(m);
  if ((code == 1 || code == 5) && touche >= 0)  // a menu entry: its whole line, or its right part
    setzone(code == 1 ? 0 : x - 8, (MAXY - 1) * ligne / 12, MAXX - 1, (MAXY - 1) * (ligne + 1) / 12 - 1, &touche, 1);
}

void LIGNE_DE_TEXTE(int ligne, int touche) {
  settextzone(0, (MAXY - 1) * ligne / 12, MAXX - 1, (MAXY - 1) * (ligne + 1) / 12 - 1, touche);
}

void AFFICHE(int ligne, const char* m) {
  int16_t x = (int16_t)((MAXX - textwidth(m)) / 2 + 10);
  int16_t y = (int16_t)((int16_t)(ligne * H) / 2.4 + 5);
  outtextxy(x, y, m);
  ZONES_MOTS(x, y, m);
}

// The name at the right edge, in the yellow of the results' names and the
// small font wherever it stands (a title bar's own font is the triplex),
// two blanks clear of the text before it; left out where it would not fit.
// The caller's font and colour are kept.
static void ecrire_en_coin(int y, int x_libre) {
  if (nom_en_coin.empty()) return;
  textsettingstype avant;
  gettextsettings(&avant);
  settextstyle(2, 0, 0);
  const int x = MAXX - 8 - textwidth(nom_en_coin.c_str());
  if (x >= x_libre + textwidth("  ")) {
    const int couleur = getcolor();
    setcolor(14);
    outtextxy(x, y, nom_en_coin.c_str());
    setcolor(couleur);
  }
  settextstyle(avant.font, avant.direction, avant.charsize);
}

void BARRE_MENU(const char* msg) {
  setviewport(0, 0, MAXX - 1, haut_barre - 1, 1);
  clearviewport();
  outtextxy((MAXX - textwidth(msg)) / 2, 1, msg);
  ZONES_MOTS((MAXX - textwidth(msg)) / 2, 1, msg);
  ecrire_en_coin(1, (MAXX + textwidth(msg)) / 2);
}

void coin_eleve_nom(const std::string& nom) { nom_en_coin = nom; }

void coin_eleve(int x_libre) {
  settextstyle(2, 0, 0);
  ecrire_en_coin(3, x_libre);  // the y of line 0 in ECRAN's grid
}

void AFFICHE_FLECHE() {
  setviewport((int)(MAXX * 9.28 / 10), MAXY * 19 / 20, MAXX - 1, MAXY - 1, 1);
  clearviewport();
  setcolor(12);
  outtextxy(0, 0, "-->");
  outtextxy(4, 0, "---");  // thickens the shaft
  setcolor(15);
  setpagezone(0, 0, MAXX, MAXY, TOUCHE_ESPACE);  // a tap anywhere turns the page
}

// The caret stands in the rows between the frame's bottom rail and the text
// area, above the text area it is drawn from. It is drawn in a band of its
// own that starts under the rail and stops above the first text line; where
// the gap is narrower than the caret (the two-colour mode leaves 2 rows),
// the caret comes down so that its head still shows under the rail.
void AFFICHE_SIGNE(int indice) {
  const int16_t sous_rail = (int16_t)(bas_cadre + 1);
  int16_t decalage = (int16_t)(sous_rail - (HAUT_AFFICHE() - 9));
  if (decalage < 0) decalage = 0;
  const int16_t haut = (int16_t)(HAUT_AFFICHE() - 9 + decalage);
  setviewport(0, haut, MAXX - 1, HAUT_AFFICHE() + 4, 1);
  setcolor(10);
  const int16_t x = (int16_t)((indice + 1) * MAXX / 15 + 12);
  for (int y = -9; y <= -7; ++y) outtextxy(x, y + 9, "^");
  annonce_signe(12 - indice);
  setcolor(15);
  ZONE_AFFICHE();
}

Decimal DECIMAL(int64_t nombre) {
  Decimal d;
  std::snprintf(d.ch, sizeof d.ch, "%lld", (long long)nombre);
  return d;
}
