// Whole runs of the course and of the exercises, on the three adapters, from
// the fixed key scripts of bench/parcours: the trace and the screen at every
// key wait must stay those the program has always given, byte for byte. The
// fingerprints were taken from the program before its drawing was made fast.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "abacus/abacus.h"
#include "base/base.h"
#include "platform/run/machine.h"
#include "shell/shell.h"

namespace {

// FNV-1a over 64-bit words (any tail byte by byte): fast enough to take
// every screen of a whole run.
struct Empreinte {
  uint64_t h = 0xcbf29ce484222325ull;
  void ajouter(const uint8_t* p, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t mot = 0;
      for (int k = 7; k >= 0; --k) mot = mot << 8 | p[i + k];
      h = (h ^ mot) * 0x100000001b3ull;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  }
};

Empreinte ecrans;
int attentes_vues = 0;

void prendre_ecran() {
  const std::vector<uint8_t>& e = machine_ecran();
  ecrans.ajouter(e.data(), e.size());
  ++attentes_vues;
}

std::string lire(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Parcours {
  const char* script;  // bench/parcours/NAME.txt
  Adaptateur adaptateur;
  int attentes;        // key waits of the run
  uint64_t trace;      // fingerprint of the trace file
  uint64_t ecrans;     // fingerprint of the screens at every key wait
};

const char* nom(Adaptateur a) { return a == Adaptateur::vga ? "vga" : a == Adaptateur::ega ? "ega" : "cga"; }

void PrintTo(const Parcours& p, std::ostream* o) { *o << p.script << " " << nom(p.adaptateur); }

class Empreintes : public ::testing::TestWithParam<Parcours> {};

TEST_P(Empreintes, TraceEtEcransInchanges) {
  const Parcours& p = GetParam();
  const std::string trace = ::testing::TempDir() + "empreinte-" + p.script + "-" + nom(p.adaptateur) + "-" +
                            std::to_string(getpid()) + ".jsonl";  // builds side by side run it too
  Options o;
  o.adapter = p.adaptateur;
  o.headless = true;
  o.has_seed = true;
  o.seed = 1;
  o.keys = std::string(BOULIER_SOURCES) + "/bench/parcours/" + p.script + ".txt";
  o.trace = trace;
  ecrans = Empreinte{};
  attentes_vues = 0;
  machine_demarrer(o);
  LIBERE_IMAGES();
  BX = BY = 0;  // as a fresh process starts: no abacus laid out yet
  machine_observer_attentes(prendre_ecran);
  try {
    PROGRAMME();
  } catch (const FinDeSession&) {
  }
  machine_observer_attentes(nullptr);
  machine_arreter("exit");
  Empreinte t;
  const std::string texte = lire(trace);
  t.ajouter((const uint8_t*)texte.data(), texte.size());
  std::remove(trace.c_str());
  EXPECT_EQ(attentes_vues, p.attentes);
  EXPECT_EQ(t.h, p.trace) << std::hex << "trace 0x" << t.h;
  EXPECT_EQ(ecrans.h, p.ecrans) << std::hex << "écrans 0x" << ecrans.h;
}

INSTANTIATE_TEST_SUITE_P(
    ParcoursEntiers, Empreintes,
    ::testing::Values(
        Parcours{"cours", Adaptateur::vga, 971, 0x792ec72d19854e34ull, 0xf0fd9e681b34e7e3ull},
        Parcours{"cours", Adaptateur::ega, 971, 0x70a19d5872181ce5ull, 0x03ceebb192c230d9ull},
        Parcours{"cours", Adaptateur::cga, 971, 0x7587b5dc4a947c99ull, 0x359242bec70a4de9ull},
        Parcours{"exercices", Adaptateur::vga, 1394, 0x4976bfd8f902e2e7ull, 0x4616577474263011ull},
        Parcours{"exercices", Adaptateur::ega, 1394, 0x4a5b7d2aeee98a56ull, 0x223363295f44716eull},
        Parcours{"exercices", Adaptateur::cga, 1394, 0x5f214dba95b4f536ull, 0x3a6a53f14c0ae542ull}),
    [](const ::testing::TestParamInfo<Parcours>& i) {
      return std::string(i.param.script) + "_" + nom(i.param.adaptateur);
    });

}  // namespace
