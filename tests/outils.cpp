// Running the program's procedures headless inside a test.
#include "tests/outils.h"

#include "langue/langue.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "abacus/abacus.h"
#include "base/base.h"
#include "interaction/interaction.h"
#include "shell/shell.h"

// Runs the program's procedures without a display and reads back what they did. After demarrer,
// jouer queues the keys and calls a procedure, which leaves its events in the machine's trace;
// textes, texte_vu and attentes search that trace, so a test clears it first to count only what
// follows. Other helpers run the built program as a separate process or provide a folder that
// lasts as long as its object.
const ChoixOperation CHOIX_OPERATIONS[8] = {
    {{"1", "<End>", "O"}, "SUR L'ADDITION", "SUR L'ADDITION", "1"},
    {{"2", "<Down>", "P"}, "SUR L'ADDITION", "SUR L'ADDITION", "2"},
    {{"3", "<PgDn>", "Q"}, "SOUSTRACTION", "LA SOUSTRACTION", "1"},
    {{"4", "<Left>", "K"}, "SOUSTRACTION", "LA SOUSTRACTION", "2"},
    {{"5", "<KP5>", "L"}, "MULTIPLICATION", "LA MULTIPLICATION", "1"},
    {{"6", "<Right>", "M"}, "MULTIPLICATION", "LA MULTIPLICATION", "2"},
    {{"7", "<Home>", "G"}, "SUR LA DIVISION", "SUR LA DIVISION", "1"},
    {{"8", "<Up>", "H"}, "SUR LA DIVISION", "SUR LA DIVISION", "2"},
};

DossierTemporaire::DossierTemporaire() {
  std::string modele = (std::filesystem::temp_directory_path() / "boulier-test-XXXXXX").string();
  // mkdtemp writes the final name over the six X, hence the writable string.
  if (!mkdtemp(&modele[0]))
    throw std::filesystem::filesystem_error("mkdtemp", modele, std::error_code(errno, std::generic_category()));
  chemin = modele;
}

DossierTemporaire::~DossierTemporaire() {
  namespace fs = std::filesystem;
  std::error_code e;
  // A folder without owner rights could not be listed or emptied, so they are given back first.
  // Errors go to e because a destructor must not throw.
  fs::permissions(chemin, fs::perms::owner_all, fs::perm_options::add, e);
  // A subfolder gets its rights before increment, which is the step that enters it.
  for (fs::recursive_directory_iterator i(chemin, e), fin; !e && i != fin; i.increment(e))
    if (i->is_directory(e)) fs::permissions(i->path(), fs::perms::owner_all, fs::perm_options::add, e);
  fs::remove_all(chemin, e);
}

// Where gtest is included TEST is a macro of two arguments, so the tests reach the procedure
// through this function.
int appel_TEST(uint32_t nombre, int code) { return TEST(nombre, code); }

void demarrer(Adaptateur adaptateur, double speed, uint32_t graine, Parole voix) {
  Options o;
  o.voice = voix;
  o.adapter = adaptateur;
  o.speed = speed;
  o.headless = true;
  o.has_seed = true;
  o.seed = graine;
  o.keys = "";  // keys come from machine_ajouter_touches
  machine_demarrer(o);
  LIBERE_IMAGES();  // the previous case's
  DEBUT();
  BILLE();
}

// False means FinDeSession cut the procedure short; true means it returned by itself. Other
// exceptions pass through.
bool jouer(const std::string& script, const std::function<void()>& corps) {
  machine_ajouter_touches(script);
  try {
    corps();
  } catch (const FinDeSession&) {
    return false;
  }
  return true;
}

// The same seed gives the same keys. The high bits choose: seed 1 becomes 1103527590, whose upper
// half is 16838, so among five keys the one at index 3 comes first. cles must not be empty.
std::string touches_au_hasard(const std::vector<std::string>& cles, int n, uint32_t graine) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    graine = graine * 1103515245u + 12345u;
    s += cles[(graine >> 16) % cles.size()];
    s += ' ';
  }
  return s;
}

std::vector<std::string> textes() {
  std::vector<std::string> v;
  for (const Evenement& e : machine_trace())
    if (e.ev == "text") v.push_back(e.s);
  return v;
}

// Compares whole texts, not parts, and also finds one that has since been erased from the screen.
bool texte_vu(const std::string& s) {
  for (const Evenement& e : machine_trace())
    if (e.ev == "text" && e.s == s) return true;
  return false;
}

int attentes() {
  int n = 0;
  for (const Evenement& e : machine_trace())
    if (e.ev == "wait") ++n;
  return n;
}

// A French text where another language is shown: a text of the program
// drawn as it wrote it; in English also French letters, or a word that only
// French has.
bool en_francais(const std::string& s) {
  if (langue::non_traduit(s.c_str())) return true;
  if (langue::courante() != "en") return false;
  static const char* const MOTS[] = {"le", "la", "les", "de", "des", "du", "et", "un", "une", "pour",
                                     "vous", "Vous", "est", "sur", "dans", "avec", "niveau", "ou", "FIN"};
  // C3 is the UTF-8 lead byte of the accented letters; × shares it, so a text holding × is judged
  // by its words.
  if (s.find_first_of("\xC3") != std::string::npos && s.find("×") == std::string::npos) return true;  // é è à ç ...
  std::istringstream mots(s);
  for (std::string m; mots >> m;)
    for (const char* f : MOTS)
      if (m == f) return true;
  return false;
}

std::string programme() {
  char chemin[4096];
  ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
  std::string s(chemin, n > 0 ? (size_t)n : 0);
  // readlink adds no final zero, hence the length. If it fails, the result is plain "boulier".
  return s.substr(0, s.rfind('/') + 1) + "boulier";
}

// Adds to sortie without emptying it. Returns the exit status, or -1 if the command could not be
// started or did not exit normally.
int executer(const std::string& commande, std::string& sortie) {
  std::FILE* p = popen(commande.c_str(), "r");
  if (!p) return -1;
  char b[256];
  while (std::fgets(b, sizeof b, p)) sortie += b;
  int s = pclose(p);
  return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}
