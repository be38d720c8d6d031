// Benchmarks of the drawing core and of whole headless runs: drawing at
// speed 0 (drawing costs no modelled time) measures the core itself; the
// whole runs go at speed 1, as the program runs by default.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "abacus/abacus.h"
#include "base/base.h"
#include "bench/bancs.h"
#include "platform/core/agrandissement.h"
#include "platform/graphics.h"
#include "platform/run/machine.h"
#include "shell/shell.h"

namespace {

Options sans_fenetre(Adaptateur a, double vitesse) {
  Options o;
  o.adapter = a;
  o.speed = vitesse;
  o.headless = true;
  o.has_seed = true;
  o.seed = 1;
  o.keys = "";
  return o;
}

void EffacerEcran(benchmark::State& etat) {
  demarrer_sans_fenetre(Adaptateur::vga);
  for (auto _ : etat) PREPARE_ECRAN();
}
BENCHMARK(EffacerEcran);

void DessinDuBoulier(benchmark::State& etat) {
  demarrer_sans_fenetre(Adaptateur::vga);
  for (auto _ : etat) INITIALISATION_BOULIER();
}
BENCHMARK(DessinDuBoulier);

// One step of a sliding bead: its cell emptied, the bead drawn further on.
void PasDeBille(benchmark::State& etat) {
  demarrer_sans_fenetre(Adaptateur::vga);
  INITIALISATION_BOULIER();
  for (auto _ : etat) COULISSE(6, 3, 1);
}
BENCHMARK(PasDeBille);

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

// A page as the lessons write it: a triplex heading and eleven lines of the
// small font on the cleared screen.
void PageDeTexte(benchmark::State& etat) {
  demarrer_sans_fenetre(Adaptateur::vga);
  static const char* const LIGNES[] = {
      "On pose le premier nombre sur le boulier,",
      "puis on ajoute le second, rang par rang,",
      "en commençant par la gauche.",
      "Lorsqu'un rang dépasse neuf, on fait une retenue :",
      "on enlève dix boules sur ce rang",
      "et on en ajoute une sur le rang à sa gauche.",
      "Exemple : 47 + 38",
      "On pose 47, puis on ajoute 3 dizaines : 77.",
      "On ajoute 8 unités : 7 + 8 = 15,",
      "on enlève 10 et on ajoute une dizaine : 85.",
      "écran suivant : une touche   précédent : p",
  };
  for (auto _ : etat) {
    PREPARE_ECRAN();
    settextstyle(1, 0, 12 / taille);
    ECRAN(0, 0, "ADDITION");
    settextstyle(2, 0, 0);
    for (int i = 0; i < 11; ++i) ECRAN(i + 1, 2, LIGNES[i]);
  }
}
BENCHMARK(PageDeTexte);

// Scaling for a present into a 32-bit window surface, of the abacus screen:
// a whole frame, then a bead-sized rectangle (two cells of 42 x 28, with the
// filter's margin), at twice the screen and at 1.8 times (the default window
// on a 1280 x 1024 desktop).
void presenter(benchmark::State& etat, int dw, int dh, bool entiere) {
  demarrer_sans_fenetre(Adaptateur::vga);
  INITIALISATION_BOULIER();
  const std::vector<uint8_t>& image = machine_ecran();
  std::vector<uint32_t> teintes(256, 0xFF000000u), surface((size_t)dw * dh);
  for (int i = 0; i < 16; ++i) teintes[i] = 0xFF000000u | (uint32_t)(i * 0x111111);
  plat::Agrandisseur a;
  a.preparer(640, 480, dw, dh);
  const plat::Rect zone = entiere ? plat::Rect{0, 0, 640, 480} : plat::Rect{300, 200, 42, 56};
  for (auto _ : etat) {
    plat::Rect c = a.cible(zone);
    a.dessiner(image.data(), teintes.data(), c, surface.data(), dw);
    benchmark::DoNotOptimize(surface.data());
  }
}
void PresentEntier1280(benchmark::State& e) { presenter(e, 1280, 960, true); }
void PresentBille1280(benchmark::State& e) { presenter(e, 1280, 960, false); }
void PresentEntier1152(benchmark::State& e) { presenter(e, 1152, 864, true); }
void PresentBille1152(benchmark::State& e) { presenter(e, 1152, 864, false); }
BENCHMARK(PresentEntier1280);
BENCHMARK(PresentBille1280);
BENCHMARK(PresentEntier1152);
BENCHMARK(PresentBille1152);

// A whole run of the program on one of the fixed key scripts, from the title
// to the farewell screen.
void parcours(benchmark::State& etat, const char* nom) {
  Options o = sans_fenetre(Adaptateur::vga, 1);
  o.keys = std::string(BOULIER_SOURCES) + "/bench/parcours/" + nom + ".txt";
  for (auto _ : etat) {
    machine_demarrer(o);
    LIBERE_IMAGES();
    try {
      PROGRAMME();
    } catch (const FinDeSession&) {
    }
    machine_arreter("exit");
  }
}
void CoursEntier(benchmark::State& etat) { parcours(etat, "cours"); }
void ExercicesEntiers(benchmark::State& etat) { parcours(etat, "exercices"); }
BENCHMARK(CoursEntier)->Unit(benchmark::kMillisecond);
BENCHMARK(ExercicesEntiers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

void demarrer_sans_fenetre(Adaptateur a) {
  machine_demarrer(sans_fenetre(a, 0));
  LIBERE_IMAGES();
  DEBUT();
  BILLE();
}
