// The clock and every wait (delay, key wait, pace flush, present): one path,
// virtual when headless, blocking in the backend in a window. Screenshots are
// taken at key waits.
#include "platform/run/attente.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>

#include "platform/backends/backend.h"
#include "platform/keys/codes_touches.h"
#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/run/machine.h"
#include "platform/run/textes_vus.h"
#include "platform/keys/touches.h"
#include "platform/run/trace.h"
#include "platform/core/zones.h"

namespace plat {

bool sale = false;

namespace {

bool virtuel = true;       // headless: the clock only moves when the program waits or draws
std::chrono::steady_clock::time_point t0;
double dernier_present = -1e9;
double dernier_lu = 0;     // when getch last returned
int cliches = 0;
void (*observateur_attentes)() = nullptr;
// The screen a tap lands on: a clear starts drawing a new one, which is
// drawn once the program first waits for a key after it. A tap made before
// the screen that reads it was drawn was meant for an earlier one (the
// second tap of a child's double tap, made while the next step was drawn)
// and types nothing; keys typed ahead are not concerned.
bool ecran_en_dessin = false;
double ecran_efface = -1e9;  // the latest clear
double ecran_dessine = -1e9; // the first key wait after it

// A child's double tap that turns a page: its second tap, on a bead cell of
// the next screen, must not touch the abacus however quickly that screen
// came. The tap that last typed keys, and whether a screen came after it.
struct TapPrecedent {
  int x = -1, y = -1;
  double quand = -1e9;
  bool ecran_depuis = false;
};
TapPrecedent tap_precedent;
bool un_tap_lu = false;  // a tap has typed keys since the start
constexpr double DOUBLE_TAP_MS = 1500;  // the slowest second tap of a child's double tap
constexpr int DOIGT_FRACTION = 10;      // a finger's width: a tenth of the screen either way

bool sur_une_cellule(const std::vector<int>& codes) {
  return codes.size() > 1 && codes[0] == CODE_ETENDU && codes[1] == SCAN_CELLULE;
}

bool echo_d_un_double_tap(int x, int y, double quand, const std::vector<int>& codes) {
  const TapPrecedent& p = tap_precedent;
  return p.ecran_depuis && sur_une_cellule(codes) && quand - p.quand <= DOUBLE_TAP_MS &&
         std::abs(x - p.x) * DOIGT_FRACTION <= largeur && std::abs(y - p.y) * DOIGT_FRACTION <= hauteur;
}

// What a tap made at quand types on the screen shown now: nothing when it
// was made before this screen was drawn, or is the echo of a double tap.
std::vector<int> codes_du_tap(int x, int y, double quand) {
  if (quand < (ecran_en_dessin ? ecran_efface : ecran_dessine)) return {};
  std::vector<int> codes = zones_tap(x, y);
  if (codes.empty() || echo_d_un_double_tap(x, y, quand, codes)) return {};
  tap_precedent = {x, y, quand, false};
  un_tap_lu = true;
  return codes;
}
std::function<void()> quand_script_vide;  // tests: more keys when the script runs out

void presenter_ecran() {
  static std::vector<Rect> zones;
  sale = false;
  dernier_present = horloge();
  if (!mode_ouvert || plat::ecran.size() < (size_t)largeur * hauteur) return;
  prendre_zones(zones);
  le_backend()->presenter(plat::ecran.data(), largeur, hauteur, palette(), couleurs, zones);
}

void verifier(bool continuer) {
  if (!continuer) throw FinDeSession{0, "exit"};
}

// Shortest of two timeouts, negative meaning none.
double plus_court(double a, double b) {
  b = std::max(b, 0.0);
  return a < 0 ? b : std::min(a, b);
}

// The script's next key, typed as a user types it: speech stops.
// An @N key was typed at its time, though a virtual clock may have gone
// past it in one step.
void taper_du_script() {
  Frappe k;
  script_suivante(k);
  textes_vus().touche();
  file_pousser(k, k.apres >= 0 ? std::min(horloge(), dernier_lu + k.apres) : horloge());
}

// An @N key is typed once its time has come, after the previous one was read.
void taper_programmees() {
  const Frappe* f = script_prochaine(false);
  if (!f || f->apres < 0 || !file_vide() || horloge() < dernier_lu + f->apres) return;
  taper_du_script();
}

void tracer_tap(int x, int y) {
  Evenement e;
  e.ev = "tap";
  e.t = horloge();
  e.x = x;
  e.y = y;
  tracer(e);
}

// A skip asked for while armed (Esc typed, or a tap) is read as an Esc and
// thrown out of the wait.
void verifier_saut() {
  int x = -1, y = -1;
  if (!prendre_saut(x, y)) return;
  if (x >= 0) tracer_tap(x, y);
  touche_lue(TOUCHE_ECHAP);
  throw Saut{};
}

// A tap that comes first in the queue becomes the codes of the zone under
// it, on the screen the program shows now; a tap on nothing types nothing.
void lire_taps() {
  int x, y;
  double quand;
  while (file_tap_en_tete(x, y, &quand)) {
    tracer_tap(x, y);
    file_devant(codes_du_tap(x, y, quand));
  }
}

bool touche_prete() {
  lire_taps();
  return !file_vide();
}

// The real-time wait: until echeance (absolute ms), or with pour_touche until
// a code is queued. Events are answered throughout, presents kept to 60 a
// second, and the backend blocks in between: nothing spins.
void attendre_reel(double echeance, bool pour_touche) {
  for (;;) {
    taper_programmees();
    if (pour_touche && touche_prete()) return;
    double now = horloge();
    if (sale && now >= dernier_present + TRAME) presenter_ecran();
    if (!pour_touche && now >= echeance) return;
    double limite = pour_touche ? -1 : echeance - now;
    if (sale) limite = plus_court(limite, dernier_present + TRAME - now);
    const Frappe* f = script_prochaine(false);
    if (f && f->apres >= 0 && file_vide()) limite = plus_court(limite, dernier_lu + f->apres - now);
    verifier(le_backend()->attendre(limite));
    verifier_saut();
  }
}

void prendre_cliche() {
  char nom[32];
  std::snprintf(nom, sizeof nom, "shot-%04d.png", ++cliches);
  Evenement e;
  e.ev = "shot";
  e.t = horloge();
  e.file = opts.shots + "/" + nom;
  machine_ecrire_png(e.file, opts.shots);  // a failure is told once for the folder
  tracer(e);
}

// The key wait proper, once nothing is pending: a scripted key is typed now
// (or at its @N time); with the script exhausted a headless run ends, and a
// window waits for the user.
void attendre_une_touche() {
  const Frappe* f = script_prochaine(true);
  if (!f && virtuel && quand_script_vide) {
    quand_script_vide();
    f = script_prochaine(true);
  }
  if (virtuel) {
    if (!f) throw FinDeSession{0, "keys"};
    if (f->apres >= 0) avancer_horloge_a(dernier_lu + f->apres);
  }
  if (f && f->apres < 0) taper_du_script();
  taper_programmees();
  if (!virtuel) attendre_reel(0, true);
}

}  // namespace

namespace {
// Lateness of a delay, in ms, that the next delay makes up for.
constexpr double RATTRAPAGE = 20;
double echeance_precedente = -1e9;  // the last delay's deadline
double (*horloge_reelle)() = nullptr;
}  // namespace

void attentes_remettre(bool virtuelle) {
  virtuel = virtuelle;
  remettre_temps_virtuel();
  t0 = std::chrono::steady_clock::now();
  sale = false;
  dernier_present = -1e9;
  dernier_lu = 0;
  cliches = 0;
  echeance_precedente = -1e9;
  ecran_en_dessin = false;
  ecran_efface = ecran_dessine = -1e9;
  tap_precedent = TapPrecedent{};
  un_tap_lu = false;
  zones_cible(0, 0);  // until a backend that shows the screen says how large
}

void ecran_nouveau() {
  ecran_en_dessin = true;
  ecran_efface = horloge();
  tap_precedent.ecran_depuis = true;
}

void regler_horloge_reelle(double (*maintenant)()) { horloge_reelle = maintenant; }

bool horloge_virtuelle() { return virtuel; }

double horloge() {
  if (virtuel) return temps_virtuel();
  if (horloge_reelle) return horloge_reelle();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void payer_du() {
  double d = prendre_du();
  if (d <= 0) return;
  attendre_reel(horloge() + d, false);
}

void attendre_ms(double ms) {
  le_backend();
  if (virtuel) {
    avancer_horloge(std::max(ms, 0.0));
    verifier(le_backend()->attendre(0));
    taper_programmees();
    verifier_saut();
    return;
  }
  // Delays follow one another on a schedule: a delay that starts just after
  // the previous one ended (timers wake a little late, drawing takes real
  // time) starts from that one's deadline, so lateness does not add up.
  const double maintenant = horloge();
  const double retard = maintenant - echeance_precedente;
  const double debut = (retard >= 0 && retard < RATTRAPAGE) ? echeance_precedente : maintenant;
  double d = prendre_du();
  echeance_precedente = debut + d + ms;
  attendre_reel(echeance_precedente, false);
}

void attendre_touche() {
  verifier(le_backend()->attendre(0));
  payer_du();
  if (ecran_en_dessin) ecran_dessine = horloge();
  ecran_en_dessin = false;
  taper_programmees();
  verifier_saut();
  if (touche_prete()) return;
  if (!opts.shots.empty() && mode_ouvert) prendre_cliche();
  if (observateur_attentes) observateur_attentes();
  textes_vus().attente();
  tracer_simple("wait");
  trace_flush();
  do {
    attendre_une_touche();
    verifier_saut();
  } while (!touche_prete());  // a tap on nothing: the program waits on
}

void sonder() {
  verifier(le_backend()->attendre(0));
  taper_programmees();
  verifier_saut();
  lire_taps();
}

void touche_lue(int code) {
  setanykey(-1);  // a wait's any key lasts until a key is read
  dernier_lu = horloge();
  Evenement e;
  e.ev = "key";
  e.t = dernier_lu;
  e.code = code;
  tracer(e);
}

void touche_frappee(int code) {
  textes_vus().touche();
  file_pousser(code);
}
void touche_frappee(Code c) {
  if (c.code < 0) return;  // a key that gives nothing
  textes_vus().touche();
  file_pousser(c);
}
void tap_frappe(int x, int y) {
  textes_vus().touche();
  file_pousser_tap(x, y, horloge());
}

}  // namespace plat

int au_doigt() { return plat::un_tap_lu ? 1 : 0; }

void machine_observer_attentes(void (*observateur)()) { plat::observateur_attentes = observateur; }
void machine_quand_script_vide(std::function<void()> f) { plat::quand_script_vide = std::move(f); }
