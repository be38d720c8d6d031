// Benchmarks of the school's server, against the PostgreSQL 15 that
// bench/mesures_serveur.py starts and fills (BOULIER_BANC_SERVEUR: the
// teacher's address there; without it they say so and do nothing): one PC
// sending 30 learners x 1,000 activities, 100 PCs sending at once
// (activities per second, p99 latency of a send), and the class report
// from the server for 30 learners x a year of practice (target: under 1 s).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "records/rapport.h"
#include "records/stores/serveur/registre_serveur.h"
#include "records/stores/sqlite/registre_sqlite.h"

namespace {

const char* adresse() { return std::getenv("BOULIER_BANC_SERVEUR"); }

bool sans_serveur(benchmark::State& etat) {
  if (adresse()) return false;
  etat.SkipWithError("BOULIER_BANC_SERVEUR absent : lancer bench/mesures_serveur.py");
  return true;
}

// An exercise of eight checks, with its UUIDs.
records::Activite exercice(int n) {
  records::Activite a;
  a.uuid = records::nouvel_uuid();
  a.debut = "2026-11-" + std::to_string(10 + n % 18) + "T10:00:00+01:00";
  a.duree_ms = 40000 + n;
  a.operation = n % 4;
  a.niveau = n % 2 + 1;
  a.operande1 = 951;
  a.operande2 = 49;
  a.bravo = n % 3 == 0;
  for (int k = 0; k < 8; ++k) {
    records::Etape t;
    t.uuid = records::nouvel_uuid();
    t.genre = k % 2 ? "emprunt" : "complément";
    t.juste = (n + k) % 5 != 0;
    t.suite = t.juste ? records::Suite::suivant : records::Suite::solution;
    a.etapes.push_back(t);
  }
  return a;
}

// A PC's database of 30 learners x 1,000 finished activities, all waiting.
std::string base_du_poste() {
  char modele[] = "/tmp/boulier-banc-serveur-XXXXXX";
  const std::string chemin = std::string(mkdtemp(modele)) + "/poste.sqlite";
  std::string erreur;
  auto base = records::RegistreSqlite::ouvrir(chemin, erreur);
  sqlite3_exec(base->brut(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);  // only to fill it
  for (int e = 0; e < 30; ++e) {
    const int64_t id = base->ajouter_eleve("Élève " + std::to_string(e + 1));
    for (int n = 0; n < 1000; ++n) {
      records::Activite a = exercice(n);
      a.classe = "Banc envoi";
      base->enregistrer(id, a);
    }
  }
  return chemin;
}

// As the sender sends: lots of 50 activities in a transaction, each lot then
// marked as sent in the PC's database.
void ServeurEnvoiDUnPoste(benchmark::State& etat) {
  if (sans_serveur(etat)) return;
  const std::string chemin = base_du_poste();
  std::string erreur;
  auto base = records::RegistreSqlite::ouvrir(chemin, erreur);
  int envoyees = 0;
  for (auto _ : etat) {
    records::ClasseServeur serveur;
    if (!serveur.ouvrir(adresse(), "Banc envoi")) {
      etat.SkipWithError(serveur.erreur().c_str());
      return;
    }
    for (auto lot = base->lot_a_envoyer(50); !lot.empty(); lot = base->lot_a_envoyer(50)) {
      std::vector<records::Activite> activites;
      std::vector<std::string> noms, eleves, uuids;
      for (const records::AEnvoyer& a : lot) {
        activites.push_back(a.activite);
        noms.push_back(a.eleve);
        eleves.push_back(a.uuid_eleve);
        uuids.push_back(a.activite.uuid);
      }
      if (!serveur.envoyer(activites, noms, eleves) || !base->marquer_envoyees(uuids)) {
        etat.SkipWithError(serveur.erreur().c_str());
        return;
      }
      envoyees += (int)lot.size();
    }
  }
  etat.counters["activites_par_s"] = benchmark::Counter(envoyees, benchmark::Counter::kIsRate);
  std::system(("rm -rf " + chemin.substr(0, chemin.rfind('/'))).c_str());
}
BENCHMARK(ServeurEnvoiDUnPoste)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// 100 PCs, each with its own connection, each sending 30 activities one by
// one as each is finished.
void ServeurCentPostes(benchmark::State& etat) {
  if (sans_serveur(etat)) return;
  const int POSTES = 100, PAR_POSTE = 30;
  std::vector<double> latences;
  for (auto _ : etat) {
    std::vector<std::vector<double>> par_poste(POSTES);
    std::vector<std::thread> fils;
    for (int p = 0; p < POSTES; ++p)
      fils.emplace_back([p, &par_poste] {
        records::ClasseServeur serveur;
        if (!serveur.ouvrir(adresse(), "Banc cent " + std::to_string(p % 4))) return;
        const std::string eleve = records::nouvel_uuid();
        for (int n = 0; n < PAR_POSTE; ++n) {
          const auto t0 = std::chrono::steady_clock::now();
          if (!serveur.envoyer({exercice(n)}, {"Élève " + std::to_string(p)}, {eleve})) return;
          par_poste[p].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
      });
    for (std::thread& f : fils) f.join();
    for (const auto& l : par_poste) latences.insert(latences.end(), l.begin(), l.end());
  }
  if (latences.size() < (size_t)POSTES * PAR_POSTE) {
    etat.SkipWithError("des postes n'ont pas tout envoyé (max_connections ?)");
    return;
  }
  std::sort(latences.begin(), latences.end());
  etat.counters["activites_par_s"] = benchmark::Counter((double)latences.size(), benchmark::Counter::kIsRate);
  etat.counters["p50_ms"] = latences[latences.size() / 2];
  etat.counters["p99_ms"] = latences[latences.size() * 99 / 100];
}
BENCHMARK(ServeurCentPostes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The class of bench/mesures_serveur.py: 30 learners, a year of practice.
void ServeurRapportDeClasse(benchmark::State& etat) {
  if (sans_serveur(etat)) return;
  size_t taille = 0;
  for (auto _ : etat) {
    std::string erreur;
    auto classe = records::RegistreServeur::ouvrir(adresse(), "Banc rapport", erreur);
    if (!classe) {
      etat.SkipWithError(erreur.c_str());
      return;
    }
    taille = records::rapport_html(*classe).size();
  }
  etat.counters["octets"] = (double)taille;
}
BENCHMARK(ServeurRapportDeClasse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
