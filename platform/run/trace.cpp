// The trace of a run as JSON Lines: one event a line, "t" in milliseconds
// since the start. Memory keeps the latest events only, so that a soak run
// making millions of them stays small.
#include "platform/run/trace.h"
#include "platform/core/utf8.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/run/sortie.h"

namespace plat {
namespace {

// Records each event in up to two places: a bounded vector in memory and, while a file is open,
// one JSON line written through FichierSortie. The two are independent: a limit of 0 turns memory
// off, and a failed write closes the file while memory goes on.
FichierSortie fichier;
std::vector<Evenement> memoire;
size_t limite = 100000;


// Whole milliseconds print as integers, others with three decimals.
std::string nombre(double t) {
  char b[32];
  // 12 gives "12" and 12.5 gives "12.500".
  if (t == std::floor(t) && std::fabs(t) < 1e15) std::snprintf(b, sizeof b, "%.0f", t);
  else std::snprintf(b, sizeof b, "%.3f", t);
  return b;
}

std::string ligne(const Evenement& e) {
  std::string o = "{\"ev\":";
  ajoute_json(o, e.ev);
  if (e.ev != "mode") o += ",\"t\":" + nombre(e.t);
  if (e.ev == "text") {
    o += ",\"x\":" + std::to_string(e.x) + ",\"y\":" + std::to_string(e.y) +
         ",\"w\":" + std::to_string(e.w) + ",\"h\":" + std::to_string(e.h) +
         ",\"font\":" + std::to_string(e.font) + ",\"size\":" + std::to_string(e.size) +
         ",\"color\":" + std::to_string(e.color) + ",\"vp\":[" + std::to_string(e.vp[0]) +
         "," + std::to_string(e.vp[1]) + "," + std::to_string(e.vp[2]) + "," +
         std::to_string(e.vp[3]) + "],\"s\":";
    ajoute_json(o, e.s);
  } else if (e.ev == "mode") {
    // A mode event borrows the general fields: s holds the adapter, x and y the maxima, w and h
    // the aspect values.
    o += ",\"adapter\":";
    ajoute_json(o, e.s);
    o += ",\"maxx\":" + std::to_string(e.x) + ",\"maxy\":" + std::to_string(e.y) +
         ",\"xasp\":" + std::to_string(e.w) + ",\"yasp\":" + std::to_string(e.h);
  } else if (e.ev == "sound") {
    o += ",\"hz\":" + std::to_string(e.hz);
  } else if (e.ev == "key") {
    o += ",\"code\":" + std::to_string(e.code);
  } else if (e.ev == "tap") {
    o += ",\"x\":" + std::to_string(e.x) + ",\"y\":" + std::to_string(e.y);
  } else if (e.ev == "shot") {
    o += ",\"file\":";
    ajoute_json(o, e.file);
  } else if (e.ev == "error" || e.ev == "say") {
    o += ",\"s\":";
    ajoute_json(o, e.s);
  } else if (e.ev == "end") {
    o += ",\"reason\":";
    ajoute_json(o, e.s);
  }
  // Kinds without a branch above, such as "hush", carry only their name and time.
  return o + "}\n";
}

}  // namespace

bool trace_ouvrir(const std::string& chemin) {
  trace_fermer();
  // An empty path still closes the previous file, then counts as success.
  return chemin.empty() || fichier.ouvrir(chemin);
}

void trace_fermer() { fichier.fermer(); }

void trace_vider() { memoire.clear(); }
// A limit of 1 becomes 2, because half of 1 rounds to 0 and tracer would then drop nothing and
// grow without end.
void trace_limite(size_t n) { limite = n == 0 ? 0 : n < 2 ? 2 : n; }

void tracer(const Evenement& e) {
  if (limite > 0) {
    // At the default limit, the event that finds 100000 stored drops the oldest 50000 and leaves
    // 50001, so the costly shift happens once in many events.
    if (memoire.size() >= limite)  // the older half goes
      memoire.erase(memoire.begin(), memoire.begin() + (long)(limite / 2));
    memoire.push_back(e);
  }
  if (fichier.ouvert()) fichier.ecrire(ligne(e));
}

bool trace_voulue() { return limite > 0 || fichier.ouvert(); }

void trace_flush() {
  if (fichier.ouvert()) fichier.vider();
}

}  // namespace plat

// This is the live vector, not a copy: the next traced event or a clearing can invalidate
// iterators and references into it.
const std::vector<Evenement>& machine_trace() { return plat::memoire; }
void machine_effacer_trace() { plat::trace_vider(); }
