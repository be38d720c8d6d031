// The soak driver: seeded random keys through the whole program, with the
// abacus, the texts and the internal errors checked as it runs.
#include "tools/soak/soak.h"

#include <cstring>
#include <random>
#include <vector>

#include "abacus/abacus.h"
#include "base/base.h"
#include "platform/core/police.h"
#include "shell/shell.h"

namespace {

// ---- The key stream

// Kinds of keys and how often each comes, weighted towards the keys the
// screens read: menu entries, the cursor keys, Space and Enter above all.
struct Groupe {
  int poids;
  std::vector<const char*> jetons;
};

const std::vector<Groupe>& groupes() {
  static const std::vector<Groupe> g = {
      {14, {"1", "2", "3", "4", "5", "6", "7", "8", "<KP1>", "<KP2>", "<KP3>", "<KP4>", "<KP5>",
            "<KP6>", "<KP7>", "<KP8>", "<KP9>", "<KP0>"}},
      {16, {"<Up>", "<Down>", "<Left>", "<Right>", "8", "2", "4", "6"}},
      {13, {"<Space>"}},
      {9, {"<Enter>"}},
      {3, {"<Esc>"}},
      {8, {"r", "c", "p", "o", "n", "R", "C", "P", "O", "N"}},
      {8, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-", "*", "/"}},
      {3, {"<Backspace>"}},
      {3, {"a", "z", "Q", "é", "è", "à", "ç", "ù", "<Tab>", "<F1>", "<F10>", "<Del>", "<Ins>",
           "<Home>", "<End>", "<PgUp>", "<PgDn>", "<lt>", "<gt>", "<hash>", "<at>", "!", "?",
           ".", ",", "~", "'"}},
  };
  return g;
}

// The library's distributions may differ between versions; a plain modulo of
// the engine keeps a seed's keys the same everywhere.
struct Hasard {
  std::mt19937 moteur;
  explicit Hasard(uint32_t graine) : moteur(graine) {}
  uint32_t operator()(uint32_t n) { return moteur() % n; }
};

const char* une_touche(Hasard& h) {
  int total = 0;
  for (const Groupe& g : groupes()) total += g.poids;
  int tirage = (int)h((uint32_t)total);
  for (const Groupe& g : groupes()) {
    if (tirage < g.poids) return g.jetons[h((uint32_t)g.jetons.size())];
    tirage -= g.poids;
  }
  return "<Space>";
}

// An entry longer than the field, mostly digits, sometimes a sign or a blank.
void entree_longue(Hasard& h, std::string& s) {
  static const char* const CHIFFRES[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  int n = 6 + (int)h(20);
  for (int i = 0; i < n; ++i) {
    uint32_t r = h(20);
    s += r == 0 ? "-" : r == 1 ? "<Space>" : r == 2 ? "<Backspace>" : CHIFFRES[h(10)];
    s += ' ';
  }
  s += "<Enter> ";
}

// From any screen: "9" fills a second number that must not be 0 and opens
// no menu entry, Enter ends an entry or the cursor, Esc climbs a level.
const char* const SORTIE = "9 <Enter> <Esc>\n";
const int TOURS_DE_SORTIE = 400;

// ---- The checks

struct Defaut {
  std::string quoi;
};

struct Suivi {
  Bilan* bilan = nullptr;
  size_t vu = 0;  // trace events already checked
  std::string dernier_ev, dernier_s;  // the last of them, to notice lost events
  double dernier_t = 0;
  long sans_touche = 0;  // events and cell drawings since a key was read
  bool apres_tap = false;  // the last event checked was a tap
};
Suivi suivi;

// No screen draws this much between two keys: past it, the program is
// taken to loop without listening.
const long LIMITE_SANS_TOUCHE = 5000000;

bool boite_dans_la_vue(const Evenement& e) {
  return e.x >= e.vp[0] && e.y >= e.vp[1] && e.x + e.w - 1 <= e.vp[2] &&
         e.y + e.h - 1 <= e.vp[3];
}

// The line height covers the tallest letters and the descenders: a text
// whose box overhangs a short area may still have all its strokes inside.
// The strokes are laid out again with the text's style; the user size is
// the one start-up sets, the only one the program uses.
bool traits_dans_la_vue(const Evenement& e) {
  plat::Style st = plat::style_police(e.font, e.size, (int)(H / 4.3), (int)(10 * R), H / 25,
                                      H / 50);
  bool dedans = true;
  plat::traits_texte(st, e.s.c_str(), [&](int xa, int ya, int xb, int yb) {
    for (int x : {e.x + xa, e.x + xb})
      if (x < e.vp[0] || x > e.vp[2]) dedans = false;
    for (int y : {e.y + ya, e.y + yb})
      if (y < e.vp[1] || y > e.vp[3]) dedans = false;
  });
  return dedans;
}

bool dans_sa_vue(const Evenement& e) { return boite_dans_la_vue(e) || traits_dans_la_vue(e); }

// Placed partly outside on purpose and clipped: the waiting animation's
// dots along the screen's edges, the caret under a rod (above the text area
// it is drawn from), and the lowest copies of the rising title, which start
// low enough to be cut by the bottom edge.
// A free-use entry is echoed on the full-screen line grid inside the text
// area: on the 350-row adapter its line 2 sits so low that the tails of
// characters that reach below the baseline (p, g, /, parentheses) lose
// their last rows at the screen's bottom edge. Known and reported; nothing
// else of such a text may overhang.
bool queue_de_saisie_coupee(const Evenement& e) {
  if (e.x != MAXX * 4 / 5 || e.vp[1] != MAXY - H - 15 || e.vp[3] != MAXY - 1) return false;
  return e.x >= e.vp[0] && e.x + e.w - 1 <= e.vp[2] && e.y >= e.vp[1] &&
         e.y + e.h - 1 <= e.vp[3] + 3;
}

bool hors_vue_voulu(const Evenement& e) {
  if (queue_de_saisie_coupee(e)) return true;
  if (e.s == "." || e.s == "^") return true;
  return e.s == "LE CALCULIN" && e.x >= e.vp[0] && e.x + e.w - 1 <= e.vp[2] &&
         e.y >= e.vp[1] && e.y <= e.vp[3];
}

void compter_sans_touche() {
  if (++suivi.sans_touche > LIMITE_SANS_TOUCHE)
    throw Defaut{"aucune touche lue depuis " + std::to_string(LIMITE_SANS_TOUCHE) +
                 " dessins : boucle sans fin"};
}

void verifier_evenement(const Evenement& e) {
  Bilan& b = *suivi.bilan;
  if (e.ev == "key") {
    if (e.code != 0) ++b.touches_lues;
    if (suivi.apres_tap) ++b.taps_lus;
    suivi.sans_touche = 0;
  } else if (e.ev == "text") {
    ++b.textes;
    if (e.s == "AU REVOIR") b.adieu = true;
    if (!dans_sa_vue(e) && !hors_vue_voulu(e))
      throw Defaut{"texte \"" + e.s + "\" en (" + std::to_string(e.x) + "," +
                   std::to_string(e.y) + ") " + std::to_string(e.w) + "x" +
                   std::to_string(e.h) + " hors de sa vue [" + std::to_string(e.vp[0]) + "," +
                   std::to_string(e.vp[1]) + "," + std::to_string(e.vp[2]) + "," +
                   std::to_string(e.vp[3]) + "]"};
  } else if (e.ev == "error") {
    throw Defaut{"erreur interne : " + e.s};
  }
  suivi.apres_tap = e.ev == "tap";
  compter_sans_touche();
}

// Checks the trace events that came since the last look. Memory keeps a
// bounded trace, dropping its older half when full: it is emptied here long
// before, so that nothing goes unchecked and a long run stays small.
void lire_trace() {
  const std::vector<Evenement>& tr = machine_trace();
  if (suivi.vu > tr.size() ||
      (suivi.vu > 0 && (tr[suivi.vu - 1].ev != suivi.dernier_ev ||
                        tr[suivi.vu - 1].t != suivi.dernier_t ||
                        tr[suivi.vu - 1].s != suivi.dernier_s)))
    throw Defaut{"trace : des événements ont été perdus avant d'être vérifiés"};
  for (; suivi.vu < tr.size(); ++suivi.vu) verifier_evenement(tr[suivi.vu]);
  if (tr.size() > 20000) {
    machine_effacer_trace();
    suivi.vu = 0;
  } else if (suivi.vu > 0) {
    suivi.dernier_ev = tr[suivi.vu - 1].ev;
    suivi.dernier_t = tr[suivi.vu - 1].t;
    suivi.dernier_s = tr[suivi.vu - 1].s;
  }
}

std::string cellule(int c, int r) {
  return "tige " + std::to_string(c) + " rang " + std::to_string(r);
}

void verifier_bornes() {
  for (int c = 0; c <= 12; ++c)
    if (T[0][c] < -2 || T[0][c] > 0 || T[1][c] < 0 || T[1][c] > 5)
      throw Defaut{"T hors de ses bornes sur la tige " + std::to_string(c) + " : " +
                   std::to_string(T[0][c]) + ", " + std::to_string(T[1][c])};
}

// One cell against its image: 0 it differs, 1 it matches, 2 it matches with
// the cursor frame drawn over it (with OR).
int comparer_cellule(int c, int r, const uint8_t* image) {
  const std::vector<uint8_t>& ecran = machine_ecran();
  const int l = machine_largeur(), h = machine_hauteur();
  const uint8_t* cadre = (const uint8_t*)curs + 4;
  int px = orx + c * BX;
  int py = r < 0 ? orysup + (r + 3) * BY : oryinf + (r - 1) * BY;
  if (px < 0 || py < 0 || px + BX > l || py + BY > h) return 0;
  bool nue = true;
  for (int j = 0; j < BY && nue; ++j)
    nue = std::memcmp(&ecran[(size_t)(py + j) * l + px], image + j * BX, BX) == 0;
  if (nue) return 1;
  for (int j = 0; j < BY; ++j)
    for (int i = 0; i < BX; ++i)
      if (ecran[(size_t)(py + j) * l + px + i] != (image[j * BX + i] | cadre[j * BX + i]))
        return 0;
  return 2;
}

// Every cell of the 13 rods, read from the screen itself (the current
// viewport is left as the program set it), against the bead or the gap T
// gives: one empty cell in the upper deck, two in the lower. The cursor
// frame is no bead: one cell may show it, as the usage guide leaves it
// after showing what Space does.
void verifier_cellules() {
  int encadrees = 0;
  for (int c = 0; c <= 12; ++c)
    for (int r = -3; r <= 7; ++r) {
      if (r == 0) continue;
      bool pleine = r < 0 ? r != T[0][c] - 1 : !(r == T[1][c] + 1 || r == T[1][c] + 2);
      int vu = comparer_cellule(c, r, (const uint8_t*)(pleine ? bille : vide) + 4);
      if (vu == 2 && ++encadrees == 1) continue;
      if (vu != 1)
        throw Defaut{"l'écran ne montre pas T : " + cellule(c, r) +
                     (pleine ? " devrait avoir sa bille" : " devrait être vide")};
    }
}

void observer_dessin(int x, int y, void* image) {
  if (x < 0 || x > 12 || y < -3 || y > 7 || y == 0)
    throw Defaut{"cellule dessinée hors du boulier : " + cellule(x, y)};
  if (!image) throw Defaut{"image nulle dessinée en " + cellule(x, y)};
  lire_trace();
  compter_sans_touche();
}

void apres_ordre(int x, int y) {
  ++suivi.bilan->touchers;
  try {
    verifier_bornes();
    verifier_cellules();
  } catch (Defaut& d) {
    d.quoi += ", après le toucher de la " + cellule(x, y);
    throw;
  }
  lire_trace();
}

const char* nom_adaptateur(Adaptateur a) {
  return a == Adaptateur::vga ? "vga" : a == Adaptateur::ega ? "ega" : "cga";
}

// The images of the previous run: BILLE makes new ones at start-up.
}  // namespace

Essai essai_de_graine(uint32_t graine, int touches) {
  Essai e;
  e.graine = graine;
  e.touches = touches;
  e.adaptateur = (Adaptateur)(graine % 3);
  e.entree = (int)((graine / 3) % 6);
  return e;
}

std::string script_essai(const Essai& e) {
  Hasard h(e.graine);
  std::string s;
  // The two pages after the title sequence, then the chosen entry.
  if (e.entree > 0) s += "<Space> <Space> " + std::to_string(e.entree) + "\n";
  int dans_la_ligne = 0;
  for (int n = 0; n < e.touches; ++n) {
    if (h(60) == 0) {
      entree_longue(h, s);
    } else {
      // Now and then a key typed during an animation rather than at a wait.
      if (h(40) == 0) s += "@0";
      s += une_touche(h);
      s += ' ';
    }
    if (++dans_la_ligne == 20) {
      s += '\n';
      dans_la_ligne = 0;
    }
  }
  s += "\n# the way out\n";
  for (int i = 0; i < TOURS_DE_SORTIE; ++i) s += SORTIE;
  return s;
}

Bilan lancer_essai(const Essai& e) { return lancer_essai_script(e, script_essai(e)); }

Bilan lancer_essai_script(const Essai& e, const std::string& script) {
  Bilan b;
  suivi = Suivi{};
  suivi.bilan = &b;
  Options o;
  o.adapter = e.adaptateur;
  o.speed = 0;
  o.headless = true;
  o.has_seed = true;
  o.seed = e.graine;
  o.keys = "";
  LIBERE_IMAGES();
  machine_demarrer(o);
  machine_ajouter_touches(script);
  OBSERVE_DESSIN = observer_dessin;
  APRES_ORDRE = apres_ordre;
  try {
    PROGRAMME();
    lire_trace();
    if (!b.adieu) throw Defaut{"fin du programme sans l'écran d'adieu"};
  } catch (const Defaut& d) {
    b.sain = false;
    b.defaut = d.quoi;
  } catch (const FinDeSession& f) {
    b.sain = false;
    b.defaut = std::string("plus de touches avant l'écran d'adieu (") + f.reason + ")";
  }
  OBSERVE_DESSIN = nullptr;
  APRES_ORDRE = nullptr;
  if (b.sain && machine_nombre_erreurs() != 0) {
    b.sain = false;
    b.defaut = std::to_string(machine_nombre_erreurs()) + " erreur(s) interne(s)";
  }
  if (!b.sain) {
    b.defaut += ", " + std::to_string(b.touches_lues) + " touches lues";
    if (!e.image_du_defaut.empty()) machine_ecrire_png(e.image_du_defaut);
  }
  machine_arreter("exit");
  machine_effacer_trace();
  return b;
}

std::string decrire(const Essai& e) {
  return "graine " + std::to_string(e.graine) + " (" + nom_adaptateur(e.adaptateur) +
         ", entrée " + std::to_string(e.entree) + ", " + std::to_string(e.touches) +
         " touches)";
}
