// The observer of what is drawn, and the words it has said: traced, then
// handed to the backend's voice (the headless backend has none).
#include "platform/run/textes_vus.h"

#include "platform/backends/backend.h"
#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/run/attente.h"
#include "platform/run/trace.h"

namespace plat {
namespace {

ObservateurTextes silencieux;
ObservateurTextes* observateur = &silencieux;

// The farewell's words may take this long after the program ended.
const double FIN_MAX_MS = 15000;

}  // namespace

void observer_textes(ObservateurTextes* o) { observateur = o ? o : &silencieux; }
ObservateurTextes& textes_vus() { return *observateur; }

void dire(const std::string& s) {
  if (s.empty()) return;
  Evenement e;
  e.ev = "say";
  e.t = horloge();
  e.s = s;
  tracer(e);
  le_backend()->dire(s);
}

void taire() {
  tracer_simple("hush");
  le_backend()->taire();
}

// Events are answered meanwhile: a key or the close button cuts it short.
void laisser_parler(double max_ms) {
  if (horloge_virtuelle()) return;
  Backend* b = le_backend();
  const double fin = horloge() + max_ms;
  while (b->parle()) {
    double reste = fin - horloge();
    if (reste <= 0 || !b->attendre(reste)) return;
  }
}

void laisser_finir() { laisser_parler(FIN_MAX_MS); }

}  // namespace plat

void annonce_tige(int rang, int valeur) { plat::textes_vus().tige(rang, valeur); }
void annonce_signe(int rang) { plat::textes_vus().signe(rang); }
void annonce_ligne(const char* ligne) { plat::textes_vus().ligne(ligne ? ligne : ""); }
void attendre_parole(unsigned max_ms) { plat::laisser_parler(max_ms); }
