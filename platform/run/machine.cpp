// The machine's life: the choice of backend, the start and the end of a run,
// the mode, the speaker and the seed, and what tests may inspect.
#include "platform/graphics.h"
#include "platform/run/machine.h"

#include <cstdio>

#include "langue/langue.h"
#include "platform/run/attente.h"
#include "platform/backends/backend.h"
#include "platform/internal.h"
#include "platform/run/reglages.h"
#include "platform/run/textes_vus.h"
#include "platform/run/sortie.h"
#include "platform/keys/touches.h"
#include "platform/run/trace.h"

namespace plat {

Options opts;
bool mode_ouvert = false;

namespace {

// Owned here: deleted by machine_arreter, or by the next machine_demarrer. Stays null when a
// windowed start is given no fenetre.
Backend* backend = nullptr;
// The frequency asked for, kept even under mute, so that machine_arreter knows whether a sound is
// still on.
unsigned son_actuel = 0;

}  // namespace

Backend* le_backend() {
  if (!backend) backend = creer_backend_headless();  // a test that never started a machine
  return backend;
}

void haut_parleur(unsigned hz) {
  Evenement e;
  e.ev = hz ? "sound" : "nosound";
  e.t = horloge();
  e.hz = hz;
  tracer(e);
  son_actuel = hz;
  // Mute acts only here; the trace above keeps the real hz.
  le_backend()->son(opts.mute ? 0 : hz);
}

// Without a forced seed *graine is left unwritten, so callers must test the result first, as
// pc_srand does.
bool graine_imposee(uint32_t* graine) {
  if (opts.has_seed) *graine = opts.seed;
  return opts.has_seed;
}

bool ouvrir_mode(int* l, int* h, int* xasp, int* yasp, int* c) {
  // Indexed by opts.adapter, so the rows must keep the order of the enum. xasp over yasp is a
  // pixel's width against its height: for cga 4167/10000, which is 200/480.
  static const struct { const char* nom; int l, h, xasp, couleurs; } MODES[] = {
      {"vga", 640, 480, 10000, 16}, {"ega", 640, 350, 7750, 16}, {"cga", 640, 200, 4167, 2}};
  const auto& m = MODES[(int)opts.adapter];
  *l = m.l;
  *h = m.h;
  *xasp = m.xasp;
  *yasp = 10000;
  *c = m.couleurs;
  // In a windowed run le_backend is avoided, as it would quietly make a headless backend; a
  // missing window makes the opening fail instead.
  Backend* b = opts.headless ? le_backend() : backend;
  if (!b || !b->ouvrir(m.l, m.h, opts)) return false;
  mode_ouvert = true;
  textes_vus().mode(m.l, m.h);
  // Marks the screen as changed, so that the next real-time wait presents it.
  sale = true;
  Evenement e;
  e.ev = "mode";
  e.t = horloge();
  e.s = m.nom;
  // The event carries the last valid coordinates, 639 and 479 for vga, and the aspect pair in w
  // and h.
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

}  // namespace plat

void machine_demarrer(const Options& o, FabriqueBackend fenetre) {
  using namespace plat;
  if (backend) {
    backend->fermer();
    delete backend;
  }
  opts = o;
  langue::choisir(o.language);
  backend = o.headless ? creer_backend_headless() : fenetre ? fenetre() : nullptr;
  textes_vus().demarrer(o);
  // The clock must match the backend chosen above: virtual when headless, real otherwise.
  attentes_remettre(o.headless);
  cadence_remettre();
  mode_ouvert = false;
  son_actuel = 0;
  evenements_remettre();
  file_vider();
  armer_saut(false);
  script_vider();
  trace_vider();
  trace_limite(o.headless ? 100000 : 10000);
  // Comes before the trace and the shots folder are opened, so that failures met there belong to
  // this run.
  sortie_oublier();
  trace_ouvrir(o.trace);  // a failure is told, and the run goes on
  std::string cause;
  if (!o.shots.empty() && !(cause = sortie_preparer_dossier(o.shots)).empty())
    sortie_echec(o.shots, cause);
  if (o.keys == "-") script_depuis_entree(true, signal_de_fin);
  if (!o.keys.empty() && o.keys != "-" && !script_depuis_fichier(o.keys))
    std::fprintf(stderr, traduire("boulier: %s : lecture impossible\n"), o.keys.c_str());
}

void machine_arreter(const char* reason) {
  using namespace plat;
  // Done while the backend still exists, and before the end event, so that the nosound comes first
  // in the trace.
  if (son_actuel) haut_parleur(0);
  Evenement e;
  e.ev = "end";
  e.t = horloge();
  // A failed write takes precedence over the reason given.
  e.s = sortie_en_echec() ? "write-error" : reason ? reason : "exit";
  tracer(e);
  trace_fermer();
  fermer_mode();
  if (backend) {
    // After an open mode this is the second fermer in a row, so a backend must accept being closed
    // twice.
    backend->fermer();
    delete backend;
    backend = nullptr;
  }
}

int machine_executer(int argc, char** argv, FabriqueBackend fenetre, void (*programme)(),
                     AutourDuProgramme autour) {
  options_du_programme(autour.options);
  Options options;
  int statut = lire_reglages_et_options(argc, argv, options);
  if (statut >= 0) return statut;
  if (autour.avant && (statut = autour.avant(options)) >= 0) return statut;
  // machine_demarrer sets the language from the options again, which would undo a choice made by
  // avant; hence this copy, restored after the start.
  const std::string langue_choisie = langue::courante();  // the learner's own, when avant chose one
  machine_demarrer(options, fenetre);
  langue::choisir(langue_choisie);
  plat::trace_limite(0);  // only tests and the soak read the events back from memory
  // statut is negative here, left so by the calls that said to go on.
  statut = 0;
  const char* raison = "exit";
  try {
    programme();
    plat::textes_vus().fin();
  } catch (const FinDeSession& fin) {  // script exhausted, window closed, signal
    statut = fin.status;
    raison = fin.reason;
  }
  machine_arreter(raison);
  // Asked only after the stop, since closing the trace can still write.
  statut = plat::sortie_statut(statut);
  return autour.apres ? autour.apres(statut) : statut;
}

// A bad token throws during the parsing, before script_ajouter runs, so nothing of that script is
// queued.
void machine_ajouter_touches(const std::string& script) {
  plat::script_ajouter(plat::analyser_touches(script));
}

bool machine_touches_epuisees() { return plat::script_epuise(); }

int machine_largeur() { return plat::largeur; }
int machine_hauteur() { return plat::hauteur; }

// Gives 0 outside the screen, or when ecran is smaller than the dimensions say. At a width of 640,
// the point (10, 2) is index 1290.
uint8_t machine_pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= plat::largeur || y >= plat::hauteur) return 0;
  size_t i = (size_t)y * plat::largeur + x;
  return i < plat::ecran.size() ? plat::ecran[i] : 0;
}

const std::vector<uint8_t>& machine_ecran() { return plat::ecran; }
double machine_horloge() { return plat::horloge(); }
