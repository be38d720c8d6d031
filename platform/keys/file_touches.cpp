// The queue of codes typed and taps made, not yet read, and the skipping
// of a show.
#include "platform/keys/touches.h"

#include <algorithm>
#include <deque>

#include "platform/graphics.h"
#include "platform/keys/codes_touches.h"
#include "platform/core/zones.h"

namespace plat {

namespace {

// A code typed, or a tap (x >= 0) waiting to be turned into codes, with
// the moment it was made.
struct Entree {
  Code c;
  int x = -1, y = -1;
  double quand = 0;
};

std::deque<Entree> file;
bool saut_arme = false;

}  // namespace

void file_vider() { file.clear(); }
void file_pousser(int code) { file.push_back({{code, code}}); }
void file_pousser(Code c) {
  if (c.code >= 0) file.push_back({c});
}
void file_pousser(const Frappe& f, double quand) {
  if (f.tap_x >= 0) file_pousser_tap(f.tap_x, f.tap_y, quand);
  for (int c : f.codes) file_pousser(Code{c, f.caractere >= 0 ? f.caractere : c});
}

void file_pousser_tap(int x, int y, double quand) {
  file.push_back({{0, 0}, std::max(x, 0), std::max(y, 0), quand});
}

bool file_vide() { return file.empty(); }

bool file_tap_en_tete(int& x, int& y, double* quand) {
  if (file.empty() || file.front().x < 0) return false;
  x = file.front().x;
  y = file.front().y;
  if (quand) *quand = file.front().quand;
  file.pop_front();
  return true;
}

void file_devant(const std::vector<int>& codes) {
  for (auto c = codes.rbegin(); c != codes.rend(); ++c) file.push_front({{*c, *c}});
}

Code file_retirer() {
  Code c = file.front().c;
  file.pop_front();
  return c;
}

bool prendre_saut(int& tap_x, int& tap_y) {
  if (!saut_arme) return false;
  // A tap on what answers taps (a page of the show waiting for a key) is no skip.
  auto echap = std::find_if(file.begin(), file.end(), [](const Entree& e) {
    return e.x >= 0 ? zones_tap(e.x, e.y).empty() : e.c.code == TOUCHE_ECHAP;
  });
  if (echap == file.end()) return false;
  tap_x = echap->x;
  tap_y = echap->y;
  file.erase(file.begin(), echap + 1);
  saut_arme = false;
  return true;
}

}  // namespace plat

void armer_saut(bool arme) {
  plat::saut_arme = arme;
}
