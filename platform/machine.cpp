// The machine under the program: options, the choice of backend, the clock,
// the pace model, every wait, screenshots and the trace hooks.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/attente.h"
#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/machine.h"
#include "platform/touches.h"
#include "platform/trace.h"

static bool lire_fichier(const std::string& chemin, std::string& texte) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  texte = s.str();
  return true;
}

namespace plat {
namespace {

// Pace model, ms per pixel written at speed 1: strokes and images cost fifty
// times what fills and clears do (a bead step of two 42x28 images: 23.5 ms).
const double COUT_TRAIT = 0.010;
const double COUT_REMPLISSAGE = 0.0002;
const double TRAME = 1000.0 / 60;  // at most 60 presents a second

Options opts;
Backend* backend = nullptr;
bool virtuel = true;       // headless: the clock only moves when the program waits or draws
double temps_virtuel = 0;  // ms
std::chrono::steady_clock::time_point t0;
double du = 0;             // drawing time owed (window), ms
bool sale = false;         // the framebuffer changed since the last present
bool mode_ouvert = false;
double dernier_present = -1e9;
double dernier_lu = 0;     // when getch last returned
unsigned son_actuel = 0;
int erreurs = 0;
int cliches = 0;

void tracer_simple(const char* ev) {
  Evenement e;
  e.ev = ev;
  e.t = horloge();
  tracer(e);
}

void presenter_ecran() {
  sale = false;
  dernier_present = horloge();
  if (!mode_ouvert || plat::ecran.size() < (size_t)largeur * hauteur) return;
  backend->presenter(plat::ecran.data(), largeur, hauteur, palette(), couleurs);
}

void verifier(bool continuer) {
  if (!continuer) throw FinDeSession{0, "exit"};
}

Backend* le_backend() {
  if (!backend) backend = creer_backend_headless();  // a test that never started a machine
  return backend;
}

// Shortest of two timeouts, negative meaning none.
double plus_court(double a, double b) {
  b = std::max(b, 0.0);
  return a < 0 ? b : std::min(a, b);
}

// An @N key is typed once its time has come, after the previous one was read.
void taper_programmees() {
  const Frappe* f = script_prochaine(false);
  if (!f || f->apres < 0 || !file_vide() || horloge() < dernier_lu + f->apres) return;
  Frappe k;
  script_suivante(k);
  for (int c : k.codes) file_pousser(c);
}

// The real-time wait: until echeance (absolute ms), or with pour_touche until
// a code is queued. Events are answered throughout, presents kept to 60 a
// second, and the backend blocks in between: nothing spins.
void attendre_reel(double echeance, bool pour_touche) {
  for (;;) {
    taper_programmees();
    if (pour_touche && !file_vide()) return;
    double now = horloge();
    if (sale && now >= dernier_present + TRAME) presenter_ecran();
    if (!pour_touche && now >= echeance) return;
    double limite = pour_touche ? -1 : echeance - now;
    if (sale) limite = plus_court(limite, dernier_present + TRAME - now);
    const Frappe* f = script_prochaine(false);
    if (f && f->apres >= 0 && file_vide()) limite = plus_court(limite, dernier_lu + f->apres - now);
    verifier(backend->attendre(limite));
  }
}

void payer_du() {
  if (du <= 0) return;
  double d = du;
  du = 0;
  attendre_reel(horloge() + d, false);
}

void prendre_cliche() {
  char nom[32];
  std::snprintf(nom, sizeof nom, "shot-%04d.png", ++cliches);
  Evenement e;
  e.ev = "shot";
  e.t = horloge();
  e.file = opts.shots + "/" + nom;
  if (!machine_ecrire_png(e.file)) std::fprintf(stderr, "boulier: %s : écriture impossible\n", e.file.c_str());
  tracer(e);
}

// The key wait proper, once nothing is pending: a scripted key is typed now
// (or at its @N time); with the script exhausted a headless run ends, and a
// window waits for the user.
void attendre_une_touche() {
  const Frappe* f = script_prochaine(true);
  if (virtuel) {
    if (!f) throw FinDeSession{0, "keys"};
    if (f->apres >= 0) temps_virtuel = std::max(temps_virtuel, dernier_lu + f->apres);
  }
  if (f && f->apres < 0) {
    Frappe k;
    script_suivante(k);
    for (int c : k.codes) file_pousser(c);
  }
  taper_programmees();
  if (!virtuel) attendre_reel(0, true);
}

}  // namespace

// Lateness of a delay, in ms, that the next delay makes up for.
constexpr double RATTRAPAGE = 20;

double horloge() {
  if (virtuel) return temps_virtuel;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void attendre_ms(double ms) {
  le_backend();
  if (virtuel) {
    temps_virtuel += std::max(ms, 0.0);
    verifier(backend->attendre(0));
    taper_programmees();
    return;
  }
  // Delays follow one another on a schedule: a delay that starts just after
  // the previous one ended (timers wake a little late, drawing takes real
  // time) starts from that one's deadline, so lateness does not add up.
  static double echeance_precedente = -1e9;
  const double maintenant = horloge();
  const double retard = maintenant - echeance_precedente;
  const double debut = (retard >= 0 && retard < RATTRAPAGE) ? echeance_precedente : maintenant;
  double d = du;
  du = 0;
  echeance_precedente = debut + d + ms;
  attendre_reel(echeance_precedente, false);
}

void attendre_touche() {
  le_backend();
  verifier(backend->attendre(0));
  payer_du();
  taper_programmees();
  if (!file_vide()) return;
  if (!opts.shots.empty() && mode_ouvert) prendre_cliche();
  tracer_simple("wait");
  trace_flush();
  attendre_une_touche();
}

void sonder() {
  verifier(le_backend()->attendre(0));
  taper_programmees();
}

void touche_lue(int code) {
  dernier_lu = horloge();
  Evenement e;
  e.ev = "key";
  e.t = dernier_lu;
  e.code = code;
  tracer(e);
}

void touche_frappee(int code) { file_pousser(code); }

void haut_parleur(unsigned hz) {
  Evenement e;
  e.ev = hz ? "sound" : "nosound";
  e.t = horloge();
  e.hz = hz;
  tracer(e);
  son_actuel = hz;
  le_backend()->son(opts.mute ? 0 : hz);
}

bool graine_imposee(uint32_t* graine) {
  if (opts.has_seed) *graine = opts.seed;
  return opts.has_seed;
}

bool ouvrir_mode(int* l, int* h, int* xasp, int* yasp, int* c) {
  static const struct { const char* nom; int l, h, xasp, couleurs; } MODES[] = {
      {"vga", 640, 480, 10000, 16}, {"ega", 640, 350, 7750, 16}, {"cga", 640, 200, 4167, 2}};
  const auto& m = MODES[(int)opts.adapter];
  *l = m.l;
  *h = m.h;
  *xasp = m.xasp;
  *yasp = 10000;
  *c = m.couleurs;
  Backend* b = opts.headless ? le_backend() : backend;
  if (!b || !b->ouvrir(m.l, m.h, opts)) return false;
  mode_ouvert = true;
  sale = true;
  Evenement e;
  e.ev = "mode";
  e.t = horloge();
  e.s = m.nom;
  e.x = m.l - 1;
  e.y = m.h - 1;
  e.w = m.xasp;
  e.h = 10000;
  tracer(e);
  return true;
}

void fermer_mode() {
  if (!mode_ouvert) return;
  if (backend) backend->fermer();
  mode_ouvert = false;
}

void charger(long pixels, Cout sorte) {
  sale = true;
  if (opts.speed <= 0 || pixels <= 0) return;
  double cout = (double)pixels * (sorte == Cout::trait ? COUT_TRAIT : COUT_REMPLISSAGE) / opts.speed;
  if (virtuel) {
    temps_virtuel += cout;
    return;
  }
  du += cout;
  if (du >= TRAME) payer_du();
}

void trace_texte(int x, int y, int w, int h, int font, int size, int color, const int vp[4],
                 const char* s) {
  Evenement e;
  e.ev = "text";
  e.t = horloge();
  e.x = x;
  e.y = y;
  e.w = w;
  e.h = h;
  e.font = font;
  e.size = size;
  e.color = color;
  for (int i = 0; i < 4; ++i) e.vp[i] = vp[i];
  e.s = s ? s : "";
  tracer(e);
}

}  // namespace plat

// ---- Options

namespace {

const char* USAGE =
    "usage : boulier [options]\n"
    "  --adapter=vga|ega|cga  carte graphique imitée (vga par défaut)\n"
    "  --fullscreen           plein écran (F11 ou Alt+Entrée pour basculer)\n"
    "  --scale=N              fenêtre N fois la taille de l'écran imité\n"
    "  --speed=F              vitesse du dessin (1 par défaut, 0 instantané)\n"
    "  --mute                 sans son\n"
    "  --seed=N               graine du générateur aléatoire\n"
    "  --headless             sans fenêtre ni son, horloge virtuelle\n"
    "  --keys=FICHIER         touches à taper (\"-\" : entrée standard)\n"
    "  --trace=FICHIER        journal des événements (\"-\" : sortie standard)\n"
    "  --shots=DOSSIER        une image PNG à chaque attente de touche\n"
    "  --help, --version\n";

int refuser(const std::string& message) {
  std::fprintf(stderr, "boulier: %s\n%s", message.c_str(), USAGE);
  return 2;
}

bool entier(const std::string& v, unsigned long max, unsigned long& n) {
  if (v.empty() || v.size() > 10 || v.find_first_not_of("0123456789") != std::string::npos) return false;
  n = std::strtoul(v.c_str(), nullptr, 10);
  return n <= max;
}

int lire_option(const std::string& a, Options& o) {
  size_t eg = a.find('=');
  std::string nom = a.substr(0, eg), v = eg == std::string::npos ? "" : a.substr(eg + 1);
  bool valeur = eg != std::string::npos;
  unsigned long n = 0;
  if (nom == "--fullscreen" || nom == "--mute" || nom == "--headless") {
    if (valeur) return refuser("l'option " + nom + " ne prend pas de valeur");
    (nom == "--fullscreen" ? o.fullscreen : nom == "--mute" ? o.mute : o.headless) = true;
  } else if (nom == "--adapter") {
    if (v == "vga") o.adapter = Adaptateur::vga;
    else if (v == "ega") o.adapter = Adaptateur::ega;
    else if (v == "cga") o.adapter = Adaptateur::cga;
    else return refuser("valeur invalide pour --adapter : " + v);
  } else if (nom == "--scale") {
    if (!entier(v, 16, n) || n < 1) return refuser("valeur invalide pour --scale : " + v);
    o.scale = (int)n;
  } else if (nom == "--speed") {
    char* fin = nullptr;
    double f = std::strtod(v.c_str(), &fin);
    if (v.empty() || *fin || !(f >= 0 && f <= 1e6)) return refuser("valeur invalide pour --speed : " + v);
    o.speed = f;
  } else if (nom == "--seed") {
    if (!entier(v, 0xFFFFFFFFul, n)) return refuser("valeur invalide pour --seed : " + v);
    o.seed = (uint32_t)n;
    o.has_seed = true;
  } else if (nom == "--keys" || nom == "--trace" || nom == "--shots") {
    if (v.empty()) return refuser("valeur manquante pour " + nom);
    (nom == "--keys" ? o.keys : nom == "--trace" ? o.trace : o.shots) = v;
  } else {
    return refuser("option inconnue : " + a);
  }
  return -1;
}

// A script file is read and checked before the run, so that a bad token
// stops the program before it starts.
int verifier_script(const Options& o) {
  if (o.keys.empty() || o.keys == "-") return -1;
  std::string texte;
  if (!lire_fichier(o.keys, texte)) return refuser("fichier de touches illisible : " + o.keys);
  try {
    plat::analyser_touches(texte);
  } catch (const std::invalid_argument& e) {
    return refuser(o.keys + " : " + e.what());
  }
  return -1;
}

}  // namespace

int lire_options(int argc, char** argv, Options& o) {
  bool cles = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(USAGE, stdout);
      return 0;
    }
    if (a == "--version") {
      std::puts("boulier 1.0.0");
      return 0;
    }
    if (a.rfind("--keys", 0) == 0) cles = true;
    int r = lire_option(a, o);
    if (r >= 0) return r;
  }
  // Reading standard input would keep a window from answering its events.
  if (o.keys == "-" && !o.headless) return refuser("--keys=- demande --headless");
  if (o.headless && !cles) o.keys = "-";
  return verifier_script(o);
}

void machine_demarrer(const Options& o) {
  using namespace plat;
  if (backend) {
    backend->fermer();
    delete backend;
  }
  opts = o;
  virtuel = o.headless;
  backend = o.headless ? creer_backend_headless() : creer_backend_fenetre();
  temps_virtuel = 0;
  t0 = std::chrono::steady_clock::now();
  du = 0;
  sale = false;
  mode_ouvert = false;
  dernier_present = -1e9;
  dernier_lu = 0;
  son_actuel = 0;
  erreurs = 0;
  cliches = 0;
  file_vider();
  script_vider();
  trace_vider();
  trace_limite(o.headless ? 100000 : 10000);
  if (!trace_ouvrir(o.trace)) std::fprintf(stderr, "boulier: %s : écriture impossible\n", o.trace.c_str());
  if (!o.shots.empty()) mkdir(o.shots.c_str(), 0777);  // already there is fine
  if (o.keys == "-") script_depuis_entree(true);
  std::string texte;
  if (!o.keys.empty() && o.keys != "-") {
    if (!lire_fichier(o.keys, texte)) std::fprintf(stderr, "boulier: %s : lecture impossible\n", o.keys.c_str());
    else machine_ajouter_touches(texte);
  }
}

void machine_arreter(const char* reason) {
  using namespace plat;
  if (son_actuel) haut_parleur(0);
  Evenement e;
  e.ev = "end";
  e.t = horloge();
  e.s = reason ? reason : "exit";
  tracer(e);
  trace_fermer();
  fermer_mode();
  if (backend) {
    backend->fermer();
    delete backend;
    backend = nullptr;
  }
}

void machine_ajouter_touches(const std::string& script) {
  plat::script_ajouter(plat::analyser_touches(script));
}

bool machine_touches_epuisees() { return plat::script_epuise(); }

int machine_largeur() { return plat::largeur; }
int machine_hauteur() { return plat::hauteur; }

uint8_t machine_pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= plat::largeur || y >= plat::hauteur) return 0;
  size_t i = (size_t)y * plat::largeur + x;
  return i < plat::ecran.size() ? plat::ecran[i] : 0;
}

const std::vector<uint8_t>& machine_ecran() { return plat::ecran; }
double machine_horloge() { return plat::horloge(); }

void machine_erreur_interne(const std::string& message) {
  std::fprintf(stderr, "boulier: erreur interne: %s\n", message.c_str());
  Evenement e;
  e.ev = "error";
  e.t = plat::horloge();
  e.s = message;
  plat::tracer(e);
  ++plat::erreurs;
}

int machine_nombre_erreurs() { return plat::erreurs; }
