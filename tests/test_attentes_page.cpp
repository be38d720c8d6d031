// The page's build leaves out of Asyncify's instrumentation the functions
// listed in web/asyncify_sans_attente.txt, which must never be on the stack
// while the program waits (there the page unwinds the whole stack to the
// browser). Every activity is run headless with the voice on, and at each
// key wait each function on the stack is checked against the list: a
// function that waits, put on the list, fails the test. (The test binary
// exports its symbols so that the stack can be named.)
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "abacus/abacus.h"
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

void verifier_pile() {
  ++attentes;
  void* adresses[128];
  const int n = backtrace(adresses, 128);
  for (int i = 0; i < n; ++i) {
    Dl_info info;
    if (!dladdr(adresses[i], &info) || !info.dli_sname) continue;  // a file's own function: no name
    int statut = 0;
    char* nom = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &statut);
    const std::string lisible = statut == 0 && nom ? nom : info.dli_sname;
    std::free(nom);
    for (const std::string& m : motifs)
      if (correspond(m.c_str(), lisible.c_str())) fautifs.insert(lisible + " (" + m + ")");
  }
}

std::vector<std::string> lire_motifs() {
  std::vector<std::string> v;
  std::ifstream f(std::string(BOULIER_SOURCES) + "/web/asyncify_sans_attente.txt");
  for (std::string l; std::getline(f, l);)
    if (!l.empty()) v.push_back(l);
  return v;
}

std::string fichier(const std::string& chemin) {
  std::ifstream f(std::string(BOULIER_SOURCES) + "/" + chemin);
  std::string s, l;
  while (std::getline(f, l))
    if (l.empty() || l[0] != '#') s += l + "\n";
  return s;
}

TEST(AttentesDeLaPage, AucuneFonctionSansAsyncifySurLaPileDUneAttente) {
  motifs = lire_motifs();
  ASSERT_FALSE(motifs.empty());
  const std::string PARCOURS[] = {
      fichier("bench/parcours/cours.txt"),
      fichier("bench/parcours/exercices.txt"),
      "<Enter> <Enter> 1 <Enter> <Enter> <Enter> <Esc>",                 // the presentation
      "<Enter> <Enter> 2 <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Esc>",  // the guide
      "<Enter> <Enter> 5 n o <Enter> 1 2 <Enter> + <Enter> 3 <Enter> <Enter> <Enter> <Enter> <Esc> <Esc>",
  };
  for (const std::string& touches : PARCOURS) {
    Options o;
    o.headless = true;
    o.speed = 0;
    o.has_seed = true;
    o.seed = 1;
    o.voice = Parole::perles;
    parole::ecouter();
    machine_demarrer(o);
    LIBERE_IMAGES();
    machine_observer_attentes(verifier_pile);
    jouer(touches, [] { PROGRAMME(); });
    machine_observer_attentes(nullptr);
  }
  EXPECT_GT(attentes, 1000u);
  for (const std::string& f : fautifs) ADD_FAILURE() << "sur la pile d'une attente, mais sans Asyncify : " << f;
}

}  // namespace
