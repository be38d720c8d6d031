// Benchmarks of the learners' records: what recording a whole exercise
// series costs (the hooks and the eight transactions, into a real file),
// and the results screen over a class of 30 learners with 1,000 exercises
// each. Targets: under 5 ms for a series, under 100 ms for the screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "abacus/abacus.h"
#include "bench/bancs.h"
#include "platform/run/machine.h"
#include "records/registre.h"
#include "records/carnet.h"
#include "activities/results/ecrans_resultats.h"
#include "base/base.h"
#include "shell/shell.h"

namespace {

std::string dossier_provisoire() {
  char modele[] = "/tmp/boulier-bench-XXXXXX";
  return mkdtemp(modele);
}

// What the exercise frame tells the record book in a series of eight
// subtraction exercises of 24 checks, one retried and shown in each.
void SerieEnregistree(benchmark::State& etat) {
  const std::string d = dossier_provisoire();
  demarrer_sans_fenetre();
  carnet_ouvrir(d + "/r.sqlite", false);
  carnet_choisir("Ana");
  for (auto _ : etat) {
    for (int i = 0; i < 8; ++i) {
      note_exercice(1, 2);
      note_operandes(951 + i, 49);
      for (int n = 0; n < 24; ++n) {
        note_etape(GenreEtape::emprunt, n == 5);
        note_suite(n == 5, n == 5);
      }
      note_fin_exercice(false);
    }
  }
  carnet_fermer();
  std::system(("rm -rf " + d).c_str());
}
BENCHMARK(SerieEnregistree)->Unit(benchmark::kMillisecond);

// A class of 30 learners with 1,000 exercises each over 60 days, every
// exercise with 12 checks.
std::string classe() {
  static std::string chemin;
  if (!chemin.empty()) return chemin;
  chemin = dossier_provisoire() + "/classe.sqlite";
  std::string erreur;
  auto base = records::Registre::ouvrir(chemin, erreur);
  for (int e = 0; e < 30; ++e) {
    const int64_t id = base->ajouter_eleve("Élève " + std::to_string(e + 1));
    for (int n = 0; n < 1000; ++n) {
      records::Activite a;
      a.debut = "2026-10-" + std::to_string(10 + n % 20) + "T10:00:00+01:00";
      a.operation = n % 4;
      a.niveau = n % 2 + 1;
      a.bravo = n % 3 == 0;
      for (int k = 0; k < 12; ++k) {
        records::Etape t;
        t.genre = k % 2 ? "emprunt" : "complément";
        t.juste = (n + k) % 5 != 0;
        a.etapes.push_back(t);
      }
      base->enregistrer(id, a);
    }
  }
  return chemin;
}

// The first page of the results screen, figures read from the database
// and drawn, until it waits for its key.
void EcranResultatsClasse(benchmark::State& etat) {
  const std::string chemin = classe();
  demarrer_sans_fenetre();
  carnet_ouvrir(chemin, false);
  carnet_choisir("Élève 17");
  for (auto _ : etat) {
    try {
      RESULTATS();
    } catch (const FinDeSession&) {
    }
  }
  carnet_fermer();
}
BENCHMARK(EcranResultatsClasse)->Unit(benchmark::kMillisecond);

}  // namespace
