// The pointer zones of the screen: declared by the drawing procedures, ended
// by clearing, read when a tap is turned into keys.
#include "platform/core/zones.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/internal.h"

namespace plat {
namespace {

struct Zone {
  int gauche, haut, droite, bas;  // on the screen, inclusive
  std::vector<int> codes;
  bool page;                      // a page's mark: its code is also typed outside every zone
  bool texte = false;             // a text is typed next: a tap opens the device's own keyboard
};

std::vector<Zone> zones;   // in the order declared
int cible_x = 0, cible_y = 0;  // the least target a finger hits, in screen pixels
int touche_partout = -1;   // the wait's any key, -1: none
unsigned serie = 0;

bool dedans(const Zone& z, int x, int y) {
  return x >= z.gauche && x <= z.droite && y >= z.haut && y <= z.bas;
}

bool se_touchent(const Zone& z, int g, int h, int d, int b) {
  return z.gauche <= d && g <= z.droite && z.haut <= b && h <= z.bas;
}

// Viewport-relative corners to the screen, ordered and clipped to it; false
// when nothing of the rectangle is on the screen.
bool sur_ecran(int left, int top, int right, int bottom, Zone& z) {
  viewporttype vue;
  getviewsettings(&vue);
  z.gauche = std::max(0, std::min(left, right) + vue.left);
  z.droite = std::min(largeur - 1, std::max(left, right) + vue.left);
  z.haut = std::max(0, std::min(top, bottom) + vue.top);
  z.bas = std::min(hauteur - 1, std::max(top, bottom) + vue.top);
  return z.gauche <= z.droite && z.haut <= z.bas;
}

void ajouter(int left, int top, int right, int bottom, std::vector<int> codes, bool page,
             bool texte = false) {
  Zone z{0, 0, 0, 0, std::move(codes), page, texte};
  if ((z.codes.empty() && !texte) || !sur_ecran(left, top, right, bottom, z)) return;
  zones.push_back(std::move(z));
  ++serie;
}

// How far a zone reaches past its edges so that it spans at least the
// least target across and down.
int portee(int cible, int cote) { return cible > cote ? (cible - cote + 1) / 2 : 0; }

// The zone a tap outside every zone goes to: the nearest whose reach holds
// the point (the latest declared among equals); null when none does.
const Zone* zone_proche(int x, int y) {
  const Zone* proche = nullptr;
  long meilleure = 0;
  for (auto z = zones.rbegin(); z != zones.rend(); ++z) {
    if (z->page) continue;
    const int dx = x < z->gauche ? z->gauche - x : x > z->droite ? x - z->droite : 0;
    const int dy = y < z->haut ? z->haut - y : y > z->bas ? y - z->bas : 0;
    if (dx > portee(cible_x, z->droite - z->gauche + 1) || dy > portee(cible_y, z->bas - z->haut + 1)) continue;
    const long d = (long)dx * dx + (long)dy * dy;
    if (!proche || d < meilleure) proche = &*z, meilleure = d;
  }
  return proche;
}

}  // namespace

void zones_cible(int largeur_cible, int hauteur_cible) {
  cible_x = std::max(0, largeur_cible);
  cible_y = std::max(0, hauteur_cible);
}

std::vector<int> zones_tap(int x, int y) {
  for (auto z = zones.rbegin(); z != zones.rend(); ++z)
    if (!z->page && dedans(*z, x, y)) return z->codes;
  if (const Zone* z = zone_proche(x, y)) return z->codes;
  if (touche_partout >= 0) return {touche_partout};
  for (auto z = zones.rbegin(); z != zones.rend(); ++z)
    if (z->page) return z->codes;
  return {};
}

bool zones_touchable(int x, int y) { return !zones_tap(x, y).empty(); }

void zones_effacer_ecran(int g, int h, int d, int b) {
  auto fin = std::remove_if(zones.begin(), zones.end(),
                            [&](const Zone& z) { return se_touchent(z, g, h, d, b); });
  if (fin == zones.end()) return;
  zones.erase(fin, zones.end());
  ++serie;
}

void zones_vider() {
  zones.clear();
  touche_partout = -1;
  ++serie;
}

unsigned zones_serie() { return serie; }

CarteZones zones_carte() {
  CarteZones c;
  c.partout = touche_partout >= 0;
  for (const Zone& z : zones) {
    if (z.page) {
      c.partout = true;
      continue;
    }
    c.rectangles.insert(c.rectangles.end(), {z.gauche, z.haut, z.droite, z.bas});
    if (z.texte) c.textes.insert(c.textes.end(), {z.gauche, z.haut, z.droite, z.bas});
  }
  return c;
}

}  // namespace plat

void setzone(int left, int top, int right, int bottom, const int* codes, int n) {
  if (!codes || n <= 0) return;
  for (int i = 0; i < n; ++i)
    if (codes[i] < 0 || codes[i] > 255) return;  // not a code getch could return
  plat::ajouter(left, top, right, bottom, std::vector<int>(codes, codes + n), false);
}

void settextzone(int left, int top, int right, int bottom, int code) {
  plat::ajouter(left, top, right, bottom, code >= 0 && code <= 255 ? std::vector<int>{code} : std::vector<int>{},
                false, true);
}

void setpagezone(int left, int top, int right, int bottom, int code) {
  plat::ajouter(left, top, right, bottom, {code}, true);
}

void clearzones(int left, int top, int right, int bottom) {
  plat::Zone z;
  if (plat::sur_ecran(left, top, right, bottom, z))
    plat::zones_effacer_ecran(z.gauche, z.haut, z.droite, z.bas);
}

void setanykey(int code) {
  if (code == plat::touche_partout) return;
  plat::touche_partout = code < 0 ? -1 : code;
  ++plat::serie;
}
