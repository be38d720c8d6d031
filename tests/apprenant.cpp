// The learner's keys, found from the touch rules of the abacus and from the
// cursor's own moves (clamping, the jump over the beam).
#include "tests/apprenant.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "abacus/abacus.h"

namespace {

struct Curseur {
  int x, y;
  std::string cles;

  // One arrow, moved as the cursor moves: clamped, row 0 skipped.
  void touche(const char* nom, int dx, int dy) {
    int ancien = y;
    x += dx;
    y += dy;
    if (x < 0) x = 0;
    if (x > 12) x = 12;
    if (y > 7) y = 7;
    if (y < -3) y = -3;
    if (y == 0) y = -ancien;
    cles += nom;
    cles += ' ';
  }

  void aller(int rod, int rang) {
    while (x != rod) x < rod ? touche("<Right>", 1, 0) : touche("<Left>", -1, 0);
    while (y != rang) y < rang ? touche("<Down>", 0, 1) : touche("<Up>", 0, -1);
  }

  void toucher(int rod, int rang) {
    aller(rod, rang);
    cles += "<Space> ";
  }
};

// Upper deck: touching the bead at row u - 1 leaves state u. Lower deck:
// a raised bead at row n + 1 or a lowered one at row n + 2 leaves n raised.
void regler(Curseur& c, int rod, int haut, int bas) {
  const bool haut_utile = T[0][rod] != haut, bas_utile = T[1][rod] != bas;
  const int rang_haut = haut - 1;
  const int rang_bas = bas < T[1][rod] ? bas + 1 : bas + 2;
  if (c.y < 0) {
    if (haut_utile) c.toucher(rod, rang_haut);
    if (bas_utile) c.toucher(rod, rang_bas);
  } else {
    if (bas_utile) c.toucher(rod, rang_bas);
    if (haut_utile) c.toucher(rod, rang_haut);
  }
}

std::pair<int, int> etat_du_chiffre(int chiffre) {
  return {chiffre >= 5 ? -1 : 0, chiffre % 5};
}

}  // namespace

std::string cles_pour_etats(const std::map<int, std::pair<int, int>>& cibles, int rod_depart) {
  for (const auto& [rod, etat] : cibles)
    if (rod < 0 || rod > 12 || etat.first < -2 || etat.first > 0 || etat.second < 0 ||
        etat.second > 5)
      throw std::invalid_argument("cible hors du boulier : tige " + std::to_string(rod));
  Curseur c{rod_depart < 0 ? 0 : rod_depart > 12 ? 12 : rod_depart, 7, ""};
  std::vector<int> ordre;
  for (const auto& cible : cibles) ordre.push_back(cible.first);
  if (c.x > 6) std::reverse(ordre.begin(), ordre.end());  // nearest end first
  for (int rod : ordre) regler(c, rod, cibles.at(rod).first, cibles.at(rod).second);
  return c.cles + "<Enter>";
}

std::string cles_pour_droite(uint32_t valeur, int rod_depart) {
  std::map<int, std::pair<int, int>> cibles;
  for (int rod = 12; rod >= 3; --rod, valeur /= 10) cibles[rod] = etat_du_chiffre(valeur % 10);
  return cles_pour_etats(cibles, rod_depart);
}

std::string cles_pour_gauche(int valeur, int rod_depart) {
  if (valeur < 0 || valeur > 9999) throw std::invalid_argument("nombre de gauche hors de 0 a 9999");
  const std::string chiffres = std::to_string(valeur);
  std::map<int, std::pair<int, int>> cibles;
  for (size_t i = 0; i < chiffres.size(); ++i) cibles[(int)i] = etat_du_chiffre(chiffres[i] - '0');
  return cles_pour_etats(cibles, rod_depart);
}

void poser_etats(const std::map<int, std::pair<int, int>>& cibles) {
  for (const auto& [rod, etat] : cibles) {
    VIDER_COLONNE(rod);
    if (etat.first != 0) EXECUTE_ORDRE(rod, etat.first - 1);
    if (etat.second != 0) EXECUTE_ORDRE(rod, etat.second + 2);
  }
}
