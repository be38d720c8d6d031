// Speech under the program: the texts the drawing core reports go to the
// screen model of the reading rules; what it says is traced as `say` and
// handed to the backend's voice (the headless backend has none).
#include "platform/run/parole.h"

#include <algorithm>

#include "platform/run/attente.h"
#include "platform/backends/backend.h"
#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/run/machine.h"
#include "platform/run/trace.h"
#include "speech/lecture.h"

namespace plat {
namespace {

bool active = false;
parole::Lecteur lecteur;

// The farewell's words may take this long after the program ended.
const double FIN_MAX_MS = 15000;

void dire(const std::string& s) {
  if (s.empty()) return;
  Evenement e;
  e.ev = "say";
  e.t = horloge();
  e.s = s;
  tracer(e);
  le_backend()->dire(s);
}

}  // namespace

void parole_remettre() {
  active = opts.voice != Parole::aucune;
  lecteur.ouvrir(0, 0);
}

void parole_mode(int largeur, int hauteur) {
  if (active) lecteur.ouvrir(largeur, hauteur);
}

void parole_texte(const Evenement& e) {
  if (!active) return;
  parole::Texte t;
  t.x = e.x, t.y = e.y, t.w = e.w, t.h = e.h;
  t.font = e.font, t.size = e.size, t.color = e.color;
  std::copy(e.vp, e.vp + 4, t.vp);
  t.s = e.s;
  lecteur.texte(t);
}

void parole_effacer(int g, int h, int d, int b) {
  if (active) dire(lecteur.effacer(g, h, d, b));
}

void parole_attente() {
  if (active) dire(lecteur.attente());
}

// Traced as `hush`, so that the trace shows every cut.
void parole_touche() {
  if (!active) return;
  tracer_simple("hush");
  le_backend()->taire();
}

void parole_tige(int rang, int valeur) {
  if (active && opts.voice == Parole::perles) dire(parole::dire_tige(rang, valeur));
}

void parole_signe(int rang) {
  if (active && opts.voice == Parole::perles) lecteur.signe(rang);
}

// Events are answered meanwhile: a key or the close button cuts it short.
void parole_finir() {
  if (!active || horloge_virtuelle()) return;
  Backend* b = le_backend();
  const double fin = horloge() + FIN_MAX_MS;
  while (b->parle()) {
    double reste = fin - horloge();
    if (reste <= 0 || !b->attendre(reste)) return;
  }
}

}  // namespace plat

void annonce_tige(int rang, int valeur) { plat::parole_tige(rang, valeur); }
void annonce_signe(int rang) { plat::parole_signe(rang); }
