// The learner's keys, found from the touch rules of the abacus and from the
// cursor's own moves (clamping, the jump over the beam).
#include "tests/apprenant.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "abacus/abacus.h"

void Apprenant::touche(const std::string& jeton) { script += jeton + " "; }

namespace {

// One arrow, moved as the cursor moves: clamped, row 0 jumped over.
void fleche(Apprenant& a, const char* nom, int dx, int dy) {
  const int ancien = a.y;
  a.x = std::min(12, std::max(0, a.x + dx));
  a.y = std::min(7, std::max(-3, a.y + dy));
  if (a.y == 0) a.y = -ancien;
  a.touche(nom);
}

}  // namespace

void Apprenant::aller(int tige, int rang) {
  while (x != tige) x < tige ? fleche(*this, "<Right>", 1, 0) : fleche(*this, "<Left>", -1, 0);
  while (y != rang) y < rang ? fleche(*this, "<Down>", 0, 1) : fleche(*this, "<Up>", 0, -1);
}

void Apprenant::toucher(int tige, int rang) {
  aller(tige, rang);
  touche("<Space>");
}

void Apprenant::poser(int depart, const std::vector<std::pair<int, int>>& tiges) {
  x = depart;
  y = 7;
  for (auto [tige, valeur] : tiges) {
    toucher(tige, 1);   // the one-beads down
    toucher(tige, -1);  // the five-beads up (an empty cell moves nothing)
    if (valeur >= 10) toucher(tige, -3);
    else if (valeur >= 5) toucher(tige, -2);
    if (valeur % 5) toucher(tige, valeur % 5 + 2);
  }
  touche("<Enter>");
}

namespace {

// Upper deck: touching the bead at row u - 1 leaves state u. Lower deck:
// a raised bead at row n + 1 or a lowered one at row n + 2 leaves n raised.
void regler(Apprenant& c, int rod, int haut, int bas) {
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
  Apprenant c;
  c.x = rod_depart < 0 ? 0 : rod_depart > 12 ? 12 : rod_depart;
  std::vector<int> ordre;
  for (const auto& cible : cibles) ordre.push_back(cible.first);
  if (c.x > 6) std::reverse(ordre.begin(), ordre.end());  // nearest end first
  for (int rod : ordre) regler(c, rod, cibles.at(rod).first, cibles.at(rod).second);
  return c.script + "<Enter>";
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
