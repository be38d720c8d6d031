// Drawing the abacus and touching its cells, at speed 0 (drawing costs no
// modelled time), to measure the drawing core itself.
#include <benchmark/benchmark.h>

#include "abacus/abacus.h"
#include "platform/machine.h"
#include "shell/shell.h"

namespace {

void demarrer_sans_fenetre(Adaptateur a) {
  Options o;
  o.adapter = a;
  o.speed = 0;
  o.headless = true;
  o.has_seed = true;
  machine_demarrer(o);
  DEBUT();
  BILLE();
}

void DessinDuBoulier(benchmark::State& etat) {
  demarrer_sans_fenetre(Adaptateur::vga);
  for (auto _ : etat) INITIALISATION_BOULIER();
}
BENCHMARK(DessinDuBoulier);

// A thousand touches: every rod, rows cycling through both decks.
void MilleTouchers(benchmark::State& etat) {
  demarrer_sans_fenetre(Adaptateur::vga);
  INITIALISATION_BOULIER();
  static const int rangs[] = {7, -3, 1, -1, 5, -2, 3, 2, 6, 4};
  for (auto _ : etat)
    for (int n = 0; n < 1000; ++n) EXECUTE_ORDRE(n % 13, rangs[n % 10]);
  etat.SetItemsProcessed(etat.iterations() * 1000);
}
BENCHMARK(MilleTouchers);

}  // namespace

BENCHMARK_MAIN();
