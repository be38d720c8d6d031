// The window's voice: the delay from a text handed over at a key wait to the
// first sample of speech ready for the audio device. The device's callback
// asks for its 512 samples every 11.6 ms; the benchmark asks every
// millisecond, so the time it reports is the synthesis's own and the
// device adds at most one period to it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/backends/sdl/voix.h"

namespace {

const int FREQUENCE = 44100;
const int BLOC = 512;

bool parole_presente(const std::vector<int16_t>& bloc) {
  for (int16_t e : bloc)
    if (e) return true;
  return false;
}

void PremierEchantillonDeLaVoix(benchmark::State& etat) {
  std::string erreur;
  auto voix = plat::Voix::charger(erreur);
  if (!voix) {
    etat.SkipWithError(erreur.c_str());
    return;
  }
  std::vector<int16_t> bloc(BLOC);
  for (auto _ : etat) {
    auto debut = std::chrono::steady_clock::now();
    voix->dire("Affichez le premier nombre : 17. Tapez Échap pour quitter.");
    for (;;) {
      std::fill(bloc.begin(), bloc.end(), 0);
      voix->melanger(bloc.data(), BLOC, FREQUENCE);
      if (parole_presente(bloc)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - debut;
    etat.SetIterationTime(d.count());
    voix->taire();
  }
}
BENCHMARK(PremierEchantillonDeLaVoix)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
