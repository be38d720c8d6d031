// The trace hooks: the events the machine records for the drawing core and
// for the program's internal errors.
#include <algorithm>
#include <cstdio>

#include "platform/run/attente.h"
#include "platform/internal.h"
#include "platform/run/machine.h"
#include "platform/run/textes_vus.h"
#include "platform/run/trace.h"

namespace plat {
namespace {

// Raised by machine_erreur_interne and zeroed by evenements_remettre, which machine_demarrer
// calls, so the count covers one run.
int erreurs = 0;

}  // namespace

void evenements_remettre() { erreurs = 0; }

void tracer_simple(const char* ev) {
  Evenement e;
  e.ev = ev;
  e.t = horloge();
  tracer(e);
}

// One text goes two ways: to the trace as an event, if a trace is wanted, and to textes_vus in
// every case. A null s counts as an empty string.
void trace_texte(int x, int y, int w, int h, int font, int size, int color, const int vp[4],
                 const char* s) {
  TexteVu t;
  t.x = x;
  t.y = y;
  t.w = w;
  t.h = h;
  t.font = font;
  t.size = size;
  t.color = color;
  for (int i = 0; i < 4; ++i) t.vp[i] = vp[i];
  t.s = s ? s : "";
  if (trace_voulue()) {  // most runs trace nothing: no event is made for them
    Evenement e;
    e.ev = "text";
    e.t = horloge();
    e.x = x, e.y = y, e.w = w, e.h = h;
    e.font = font, e.size = size, e.color = color;
    std::copy(t.vp, t.vp + 4, e.vp);
    e.s = t.s;
    tracer(e);
  }
  // Stays outside the test above: textes_vus needs the text even when nothing is traced.
  textes_vus().texte(t);
}

namespace {
std::function<void(int, int, int, int)> quand_effacer;
}

// Does nothing until machine_quand_effacer has set a callback.
void trace_effacement(int g, int h, int d, int b) {
  if (quand_effacer) quand_effacer(g, h, d, b);
}

}  // namespace plat

void machine_quand_effacer(std::function<void(int, int, int, int)> f) { plat::quand_effacer = std::move(f); }

// Reports and returns, without throwing, so the caller must still handle its broken precondition
// itself.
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
