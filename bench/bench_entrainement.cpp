// Benchmarks of the training: choosing a series of eight exercises for a
// learner (target: under 5 ms), and the results' pages of skills for a
// class of 30 learners, masteries read from the database and every page
// drawn (target: under 100 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "abacus/abacus.h"
#include "activities/training/entrainement.h"
#include "base/base.h"
#include "bench/bancs.h"
#include "platform/run/machine.h"
#include "activities/results/ecrans_communs.h"
#include "records/registre.h"
#include "shell/shell.h"

namespace {

// A learner in the middle of the course: some skills held, some going
// wrong, some being learnt, the rest never met.
records::Maitrises en_cours_d_annee() {
  records::Maitrises m;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c) {
    if (c % 4 == 3) continue;
    m.m[c] = records::Maitrise{c % 4 == 0 ? 0.98 : c % 4 == 1 ? 0.3 : 0.7, 6, 3, "2026-12-01"};
  }
  return m;
}

void SerieDEntrainement(benchmark::State& etat) {
  const records::Maitrises m = en_cours_d_annee();
  uint32_t graine = 1;
  for (auto _ : etat) benchmark::DoNotOptimize(plan_entrainement(m, "2026-12-20", graine++));
}
BENCHMARK(SerieDEntrainement)->Unit(benchmark::kMillisecond);

// 30 learners, 200 exercises each of 12 checks, each check needing two
// skills out of the catalogue: every learner has practised them all.
std::string classe_competences() {
  static std::string chemin;
  if (!chemin.empty()) return chemin;
  char modele[] = "/tmp/boulier-bench-XXXXXX";
  chemin = std::string(mkdtemp(modele)) + "/competences.sqlite";
  std::string erreur;
  auto base = records::Registre::ouvrir(chemin, erreur);
  for (int e = 0; e < 30; ++e) {
    const int64_t id = base->ajouter_eleve("Élève " + std::to_string(e + 1));
    for (int n = 0; n < 200; ++n) {
      records::Activite a;
      a.debut = "2026-11-" + std::to_string(10 + n % 20) + "T10:00:00+01:00";
      a.operation = n % 4;
      a.niveau = 1;
      for (int k = 0; k < 12; ++k) {
        records::Etape t;
        t.genre = "ajout du second nombre";
        t.juste = (n + k + e) % 4 != 0;
        t.competences = bit_competence((n * 12 + k) % NOMBRE_COMPETENCES) | bit_competence(DIRECT_PLUS);
        a.etapes.push_back(t);
      }
      base->enregistrer(id, a);
    }
  }
  return chemin;
}

void PagesCompetencesClasse(benchmark::State& etat) {
  std::string erreur;
  auto base = records::Registre::ouvrir(classe_competences(), erreur);
  demarrer_sans_fenetre();
  const std::vector<records::Eleve> eleves = base->eleves();
  for (auto _ : etat) {
    for (const records::Eleve& e : eleves) {
      machine_ajouter_touches("a a a");  // the three pages
      PAGES_COMPETENCES(e.nom, base->maitrises(e));
    }
  }
}
BENCHMARK(PagesCompetencesClasse)->Unit(benchmark::kMillisecond);

}  // namespace
