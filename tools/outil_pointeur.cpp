// Where to click in the window, for the window checks: the program's own
// placement of a bead cell, of a point of the emulated screen in a window of
// a given size, and of a soft key in its strip.
//
//   outil_pointeur cellule vga|ega|cga TIGE RANG    centre of the cell, screen pixels
//   outil_pointeur poutre vga|ega|cga TIGE          the beam under the rod: "x y_top y_bottom"
//   outil_pointeur fenetre L H vga|ega|cga BANDE X Y  the screen point X Y in a window
//                                                     L x H (BANDE 1: with --soft-keys)
//   outil_pointeur touche L H NOM                   centre of the soft key labelled NOM
//                                                     (the arrows: haut bas gauche droite)
// Each prints "x y".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "abacus/abacus.h"
#include "platform/backends/sdl/bande_touches.h"
#include "platform/run/machine.h"
#include "platform/core/zones.h"
#include "shell/shell.h"

namespace {

bool adaptateur(const char* nom, Adaptateur& a, int& hauteur) {
  const struct { const char* nom; Adaptateur a; int h; } MODES[] = {
      {"vga", Adaptateur::vga, 480}, {"ega", Adaptateur::ega, 350}, {"cga", Adaptateur::cga, 200}};
  for (const auto& m : MODES)
    if (!std::strcmp(nom, m.nom)) {
      a = m.a;
      hauteur = m.h;
      return true;
    }
  return false;
}

// A fresh abacus on the adapter, headless.
void boulier_neuf(Adaptateur a) {
  Options o;
  o.adapter = a;
  o.headless = true;
  o.speed = 0;
  machine_demarrer(o);
  DEBUT();
  INITIALISATION_BOULIER();
}

// The zone a cell declares, on a fresh abacus.
int cellule(Adaptateur a, int tige, int rang) {
  boulier_neuf(a);
  plat::zones_vider();
  const int code = ' ';
  ZONE_CELLULE(tige, rang, &code, 1);
  const std::vector<int> r = plat::zones_carte().rectangles;
  if (r.size() != 4) return 1;
  std::printf("%d %d\n", (r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
  return 0;
}

// The beam's first and last rows under a rod's middle: no cell is drawn
// there, a tap goes to the nearer cell.
int poutre(Adaptateur a, int tige) {
  boulier_neuf(a);
  std::printf("%d %d %d\n", orx + tige * BX + BX / 2, orysup + 3 * BY, oryinf - 1);
  return 0;
}

int fenetre(int l, int h, int hauteur_ecran, bool bande, int x, int y) {
  const plat::Rect e = plat::disposer(l, h, bande).ecran;
  std::printf("%d %d\n", e.x + (2 * x + 1) * e.w / (2 * 640), e.y + (2 * y + 1) * e.h / (2 * hauteur_ecran));
  return 0;
}

const char* nom_de(const plat::ToucheEcran& t) {
  switch (t.fleche) {
    case plat::Fleche::haut: return "haut";
    case plat::Fleche::bas: return "bas";
    case plat::Fleche::gauche: return "gauche";
    case plat::Fleche::droite: return "droite";
    case plat::Fleche::aucune: break;
  }
  return t.texte;
}

// The middle of the pixels the key answers to.
int touche(int l, int h, const std::string& nom) {
  const plat::Rect b = plat::disposer(l, h, true).bande;
  plat::BandeTouches bande;
  bande.placer(b);
  const auto& touches = plat::touches_ecran();
  for (size_t k = 0; k < touches.size(); ++k) {
    if (nom != nom_de(touches[k])) continue;
    long sx = 0, sy = 0, n = 0;
    for (int y = b.y; y < b.y + b.h; ++y)
      for (int x = b.x; x < b.x + b.w; ++x)
        if (bande.touche_sous(x, y) == (int)k) sx += x, sy += y, ++n;
    if (n == 0) return 1;
    std::printf("%ld %ld\n", sx / n, sy / n);
    return 0;
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Adaptateur a;
  int hauteur = 0;
  const std::string commande = argc > 1 ? argv[1] : "";
  if (commande == "cellule" && argc == 5 && adaptateur(argv[2], a, hauteur))
    return cellule(a, std::atoi(argv[3]), std::atoi(argv[4]));
  if (commande == "poutre" && argc == 4 && adaptateur(argv[2], a, hauteur))
    return poutre(a, std::atoi(argv[3]));
  if (commande == "fenetre" && argc == 8 && adaptateur(argv[4], a, hauteur))
    return fenetre(std::atoi(argv[2]), std::atoi(argv[3]), hauteur, std::atoi(argv[5]) != 0,
                   std::atoi(argv[6]), std::atoi(argv[7]));
  if (commande == "touche" && argc == 5) return touche(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
  std::fprintf(stderr, "usage : voir l'en-tête de tools/outil_pointeur.cpp\n");
  return 2;
}
