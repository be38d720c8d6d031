// The command line: the options of a run and their checks, and beside them
// the options that the program registers (options_du_programme) with the
// usage text. A new option of the run goes in Options (options.h), in CLES
// and in regler; one of the records or the school in the program's table
// (shell/options_resultats.cpp); either in the program's usage text. The
// settings files (reglages.cpp) set options through regler too.
#include "platform/run/options.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "langue/langue.h"
#include "platform/run/sortie.h"
#include "platform/keys/touches.h"

namespace {

// What the program registered: its options and its usage text.
const OptionsDuProgramme* programme = nullptr;

const char* usage() { return programme && programme->usage ? traduire(programme->usage) : ""; }

int refuser(const std::string& message) {
  std::fprintf(stderr, "boulier: %s\n%s", message.c_str(), usage());
  return 2;
}

bool entier(const std::string& v, unsigned long max, unsigned long& n) {
  if (v.empty() || v.size() > 10 || v.find_first_not_of("0123456789") != std::string::npos) return false;
  n = std::strtoul(v.c_str(), nullptr, 10);
  return n <= max;
}

std::string valeur_invalide(const std::string& nom, const std::string& v) {
  return formater(traduire("valeur invalide pour %s : %s"), nom.c_str(), v.c_str());
}

// The run's options (without "--"), and where each may be given: on the
// command line, in a settings file. Test aids stay on the command line.
struct Cle {
  const char* nom;
  bool en_ligne, en_fichier;
};
const Cle CLES[] = {
    {"adapter", true, true},  {"fullscreen", true, true}, {"soft-keys", true, true},
    {"scale", true, true},    {"speed", true, false},     {"mute", true, true},
    {"volume", true, true},   {"seed", true, false},      {"headless", true, false},
    {"keys", true, false},    {"trace", true, false},     {"shots", true, false},
    {"voice", true, true},    {"language", true, true},   {"reglages", true, false},
};

const Cle* cle_nommee(const std::string& nom) {
  for (const Cle& c : CLES)
    if (nom == c.nom) return &c;
  return nullptr;
}

const OptionDuProgramme* du_programme(const std::string& nom) {
  for (size_t i = 0; programme && i < programme->nombre; ++i)
    if (nom == programme->table[i].nom) return &programme->table[i];
  return nullptr;
}

bool reglage_en_ligne(const std::string& nom) {
  const Cle* c = cle_nommee(nom);
  const OptionDuProgramme* p = du_programme(nom);
  return c ? c->en_ligne : p && p->en_ligne;
}

// A switch: alone, or "=oui" / "=non", so that the command line can undo
// what a settings file turned on.
std::string regler_interrupteur(const std::string& nom, bool valeur, const std::string& v, bool& b) {
  if (!valeur || v == "oui") b = true;
  else if (v == "non") b = false;
  else return formater(traduire("valeur invalide pour %s : %s (oui ou non)"), nom.c_str(), v.c_str());
  return "";
}

// A value: never empty, and taken only once refuser (if any) says nothing.
std::string regler_texte(const std::string& nom, const std::string& v, std::string& s,
                         std::string (*refuser)(const std::string&) = nullptr) {
  if (v.empty()) return formater(traduire("valeur manquante pour %s"), nom.c_str());
  const std::string refus = refuser ? refuser(v) : "";
  if (refus.empty()) s = v;
  return refus;
}

// One of the program's options, as its table entry says.
std::string regler_du_programme(const OptionDuProgramme& p, const std::string& nom, bool valeur,
                                const std::string& v, const std::string& lu_dans) {
  const std::string refus =
      p.interrupteur ? regler_interrupteur(nom, valeur, v, *p.interrupteur) : regler_texte(nom, v, *p.texte, p.refuser);
  if (refus.empty() && p.lu_dans) *p.lu_dans = lu_dans;
  return refus;
}

int lire_option(const std::string& a, Options& o) {
  size_t eg = a.find('=');
  std::string nom = a.substr(0, eg);
  if (nom == "--langue") nom = "--language";  // the French name of the option, kept as an alias
  if (nom.rfind("--", 0) != 0 || !reglage_en_ligne(nom.substr(2)))
    return refuser(formater(traduire("option inconnue : %s"), a.c_str()));
  const bool valeur = eg != std::string::npos;
  const std::string refus = regler(nom.substr(2), nom, valeur, valeur ? a.substr(eg + 1) : "", "", o);
  if (!refus.empty()) return refuser(refus);
  if (nom == "--language") o.langue_imposee = true;  // over a learner's own
  return -1;
}

// A script file is read and checked before the run, so that a bad token
// stops the program before it starts. A pipe (a FIFO, a shell's <(...)) can
// be read only once: it is checked as it is typed, like standard input.
int verifier_script(const Options& o) {
  if (o.keys.empty() || o.keys == "-") return -1;
  // stat() rather than std::filesystem, whose error machinery would weigh
  // some 16 KB in the page.
  struct stat st {};
  if (stat(o.keys.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) return -1;
  std::FILE* f = std::fopen(o.keys.c_str(), "rb");
  if (!f) return refuser(formater(traduire("fichier de touches illisible : %s"), o.keys.c_str()));
  std::string refus;
  try {
    plat::verifier_touches(f);
  } catch (const std::invalid_argument& e) {
    refus = o.keys + " : " + e.what();
  }
  if (refus.empty() && std::ferror(f)) refus = formater(traduire("fichier de touches illisible : %s"), o.keys.c_str());
  std::fclose(f);
  return refus.empty() ? -1 : refuser(refus);
}

// The outputs are checked as well: a trace or a screenshot folder that
// cannot be written stops the program before it starts, not after a lesson.
int verifier_sorties(const Options& o) {
  std::string cause;
  if (!o.trace.empty() && !(cause = plat::sortie_verifier_fichier(o.trace)).empty())
    return refuser(formater(traduire("journal impossible à écrire : %s (%s)"), o.trace.c_str(), cause.c_str()));
  if (!o.shots.empty() && !(cause = plat::sortie_preparer_dossier(o.shots)).empty())
    return refuser(formater(traduire("dossier d'images inutilisable : %s (%s)"), o.shots.c_str(), cause.c_str()));
  return -1;
}

// The language of the messages, --help included, is known before the
// options are read: --language, else the settings files', else the
// environment's, else French.
void choisir_langue(int argc, char** argv, Options& o) {
  const std::string env = langue::de_l_environnement();
  if (!env.empty() && !o.langue_reglee) o.language = env;
  const std::string option = "--language=", alias = "--langue=";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    for (const std::string& nom : {option, alias}) {
      const std::string v = a.substr(std::min(a.size(), nom.size()));
      if (a.rfind(nom, 0) == 0 && langue::reconnaitre(v) == v) o.language = v;
    }
  }
  langue::choisir(o.language);
}

}  // namespace

void options_du_programme(const OptionsDuProgramme* p) { programme = p; }

void remettre_options_du_programme() {
  if (programme && programme->remettre) programme->remettre();
}

bool reglage_en_fichier(const std::string& cle) {
  const Cle* c = cle_nommee(cle);
  const OptionDuProgramme* p = du_programme(cle);
  return c ? c->en_fichier : p && p->en_fichier;
}

const char* reglage_garde_par_l_ecole(const std::string& cle) {
  const OptionDuProgramme* p = cle_nommee(cle) ? nullptr : du_programme(cle);
  return p ? p->garde_par_l_ecole : nullptr;
}

std::string regler(const std::string& cle, const std::string& nom, bool valeur, const std::string& v,
                   const std::string& lu_dans, Options& o) {
  const std::string invalide = valeur_invalide(nom, v);
  unsigned long n = 0;
  if (cle == "fullscreen" || cle == "mute" || cle == "headless" || cle == "soft-keys") {
    bool& b = cle == "fullscreen" ? o.fullscreen : cle == "mute" ? o.mute : cle == "soft-keys" ? o.soft_keys : o.headless;
    return regler_interrupteur(nom, valeur, v, b);
  } else if (cle == "voice") {
    if (!valeur || v == "oui") o.voice = Parole::ecrans;
    else if (v == "beads") o.voice = Parole::perles;
    else if (v == "non") o.voice = Parole::aucune;
    else return invalide;
  } else if (cle == "adapter") {
    if (v == "vga") o.adapter = Adaptateur::vga;
    else if (v == "ega") o.adapter = Adaptateur::ega;
    else if (v == "cga") o.adapter = Adaptateur::cga;
    else return invalide;
  } else if (cle == "language") {
    if (v.empty() || langue::reconnaitre(v) != v) return invalide;  // a language the program speaks
    o.language = v;
    o.langue_reglee = true;
  } else if (cle == "scale") {
    if (!entier(v, 16, n) || n < 1) return invalide;
    o.scale = (int)n;
  } else if (cle == "speed") {
    char* fin = nullptr;
    double f = std::strtod(v.c_str(), &fin);
    if (v.empty() || *fin || !(f >= 0 && f <= 1e6)) return invalide;
    o.speed = f;
  } else if (cle == "volume") {
    if (!entier(v, 100, n)) return invalide;
    o.volume = (int)n;
  } else if (cle == "seed") {
    if (!entier(v, 0xFFFFFFFFul, n)) return invalide;
    o.seed = (uint32_t)n;
    o.has_seed = true;
  } else if (cle == "keys" || cle == "trace" || cle == "shots" || cle == "reglages") {
    return regler_texte(nom, v, cle == "keys" ? o.keys : cle == "trace" ? o.trace : cle == "shots" ? o.shots : o.reglages);
  } else if (const OptionDuProgramme* p = du_programme(cle)) {
    return regler_du_programme(*p, nom, valeur, v, lu_dans);
  } else {
    return formater(traduire("option inconnue : %s"), nom.c_str());
  }
  return "";
}

int lire_options(int argc, char** argv, Options& o) {
  bool cles = false;
  choisir_langue(argc, argv, o);
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(usage(), stdout);
      return 0;
    }
    if (a == "--version") {
      std::puts("boulier " BOULIER_VERSION);
      return 0;
    }
    if (a.rfind("--keys", 0) == 0) cles = true;
    int r = lire_option(a, o);
    if (r >= 0) return r;
  }
  // Reading standard input would keep a window from answering its events.
  if (o.keys == "-" && !o.headless) return refuser(traduire("--keys=- demande --headless"));
  if (o.headless && !cles) o.keys = "-";
  int r = verifier_script(o);
  return r >= 0 ? r : verifier_sorties(o);
}
