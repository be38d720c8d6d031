// The page's build leaves out of Asyncify's instrumentation the functions
// listed in web/asyncify_sans_attente.txt, which must never be on the stack
// while the program waits (there the page unwinds the whole stack to the
// browser). Every activity is run with the voice on over a backend of the
// test's, on a real-time clock it drives, at the designed pace, so that the
// program waits wherever the page does (delays, key waits, and the drawing's
// own time); at each of the backend's waits each function on the stack is
// checked against the list: a function that waits, put on the list, fails
// the test. (The test binary exports its symbols so that the stack can be
// named.)
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unordered_map>

#include "abacus/abacus.h"
#include "platform/backends/backend.h"
#include "platform/run/attente.h"
#include "platform/run/machine.h"
#include "shell/shell.h"
#include "speech/ecoute.h"
#include "tests/outils.h"

namespace {

std::vector<std::string> motifs;
std::set<std::string> fautifs;  // "function (pattern)"
size_t attentes = 0;

// Asyncify's patterns: '*' stands for any run of characters.
bool correspond(const char* motif, const char* nom) {
  if (*motif == '*') return correspond(motif + 1, nom) || (*nom && correspond(motif, nom + 1));
  if (!*motif) return !*nom;
  return *motif == *nom && correspond(motif + 1, nom + 1);
}

// The text without any of its occurrences of mot.
std::string sans(std::string texte, const std::string& mot) {
  for (size_t i; (i = texte.find(mot)) != std::string::npos;) texte.erase(i, mot.size());
  return texte;
}

// The pattern a function of the stack matches, "" for none (or no name:
// a file's own function), by the function's start.
const std::string& motif_de(void* adresse) {
  static std::unordered_map<void*, std::string> vus;
  Dl_info info;
  if (!dladdr(adresse, &info) || !info.dli_sname) return vus[nullptr];
  auto trouve = vus.find(info.dli_saddr);
  if (trouve != vus.end()) return trouve->second;
  std::string& r = vus[info.dli_saddr];
  int statut = 0;
  char* nom = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &statut);
  // The page's C++ library names its own things std::__2::, this build's
  // std:: (its strings std::__cxx11::): compared as std:: alike.
  const std::string lisible = sans(statut == 0 && nom ? nom : info.dli_sname, "__cxx11::");
  std::free(nom);
  for (const std::string& m : motifs)
    if (correspond(m.c_str(), lisible.c_str())) r = lisible + " (" + m + ")";
  return r;
}

void verifier_pile() {
  ++attentes;
  void* adresses[128];
  const int n = backtrace(adresses, 128);
  for (int i = 0; i < n; ++i)
    if (!motif_de(adresses[i]).empty()) fautifs.insert(motif_de(adresses[i]));
}

double maintenant = 0;  // the test's real-time clock, ms
double horloge_essai() { return maintenant; }

// Waits as the page's backend does, checking the stack each time; once the
// script is used up, the run is asked to end.
class BackendEssai : public plat::Backend {
 public:
  bool ouvrir(int, int, const Options&) override { return true; }
  void fermer() override {}
  bool attendre(double ms) override {
    verifier_pile();
    if (ms < 0 && machine_touches_epuisees()) return false;
    maintenant += std::max(ms, 1.0);
    return true;
  }
  void presenter(const uint8_t*, int, int, const uint32_t*, int, const std::vector<plat::Rect>&) override {}
  void son(unsigned) override {}
};

plat::Backend* fabrique() { return new BackendEssai; }

std::vector<std::string> lire_motifs() {
  std::vector<std::string> v;
  std::ifstream f(std::string(BOULIER_SOURCES) + "/web/asyncify_sans_attente.txt");
  for (std::string l; std::getline(f, l);)
    if (!l.empty()) v.push_back(sans(l, "__2::"));
  return v;
}

// Of a whole run's script (bench/parcours/), the way to its menu and the
// entries chosen (their lines, 1 to 8), then the way out.
std::string entrees(const std::string& chemin, std::vector<int> choisies) {
  std::ifstream f(std::string(BOULIER_SOURCES) + "/" + chemin);
  std::vector<std::string> lignes;
  for (std::string l; std::getline(f, l);)
    if (!l.empty() && l[0] != '#') lignes.push_back(l);
  std::string s = lignes.at(0) + "\n" + lignes.at(1) + "\n";
  for (int n : choisies) s += lignes.at(1 + (size_t)n) + "\n";
  return s + lignes.back() + "\n";
}

TEST(AttentesDeLaPage, AucuneFonctionSansAsyncifySurLaPileDUneAttente) {
  motifs = lire_motifs();
  ASSERT_FALSE(motifs.empty());
  const std::string PARCOURS[] = {
      entrees("bench/parcours/cours.txt", {1, 8}),      // an addition lesson, a division one
      entrees("bench/parcours/exercices.txt", {2, 7}),  // an addition series, a division one
      "<Enter> <Enter> 1 <Enter> <Enter> <Enter> <Esc>",                 // the presentation
      "<Enter> <Enter> 2 <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Esc>",  // the guide
      "<Enter> <Enter> 5 n o <Enter> 1 2 <Enter> + <Enter> 3 <Enter> <Enter> <Enter> <Enter> <Esc> <Esc>",
  };
  plat::regler_horloge_reelle(horloge_essai);
  for (const std::string& touches : PARCOURS) {
    Options o;
    o.headless = false;
    o.speed = 1;
    o.has_seed = true;
    o.seed = 1;
    o.voice = Parole::perles;
    parole::ecouter();
    machine_demarrer(o, fabrique);
    LIBERE_IMAGES();
    jouer(touches, [] { PROGRAMME(); });
    machine_arreter("exit");
  }
  plat::regler_horloge_reelle(nullptr);
  EXPECT_GT(attentes, 1000u);  // the waits were seen
  for (const std::string& f : fautifs) ADD_FAILURE() << "sur la pile d'une attente, mais sans Asyncify : " << f;
}

}  // namespace
