// The command line: the options of a run, their checks and the usage text.
// A new option goes in Options (options.h), in CLES, in regler and in USAGE;
// the settings files (reglages.cpp) set options through regler too.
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

const char* const USAGE = N_(
    "usage : boulier [options]\n"
    "  --adapter=vga|ega|cga  carte graphique imitée (vga par défaut)\n"
    "  --fullscreen           plein écran (F11 ou Alt+Entrée pour basculer)\n"
    "  --scale=N              fenêtre N fois la taille de l'écran imité, moins si le bureau\n"
    "                         est plus petit\n"
    "  --speed=F              vitesse du dessin (1 par défaut, 0 instantané)\n"
    "  --soft-keys            touches à toucher à côté de l'écran (écran tactile sans clavier)\n"
    "  --mute                 sans son\n"
    "  --volume=N             volume du haut-parleur, de 0 à 100 (50 par défaut)\n"
    "  --seed=N               graine du générateur aléatoire\n"
    "  --headless             sans fenêtre ni son, horloge virtuelle\n"
    "  --keys=FICHIER         touches à taper (\"-\" : entrée standard)\n"
    "  --trace=FICHIER        journal des événements (\"-\" : sortie standard)\n"
    "  --shots=DOSSIER        une image PNG à chaque attente de touche\n"
    "  --eleve=NOM            enregistre les résultats de l'élève NOM\n"
    "  --base=FICHIER         base des résultats (sans --headless : celle de\n"
    "                         $XDG_DATA_HOME/boulier/ par défaut ; avec : aucune)\n"
    "  --eleves               liste les élèves de la base\n"
    "  --rapport=FICHIER      écrit le rapport des résultats (.html ou .csv)\n"
    "  --supprimer-eleve=NOM  efface l'élève NOM et tous ses résultats\n"
    "  --importer-classe=FICHIER ajoute les élèves d'une liste (un nom par ligne, ou CSV)\n"
    "  --importer=FICHIER     ajoute les résultats exportés par la page (sans doublon)\n"
    "  --liste-classe         ouvre d'abord l'écran qui importe la liste de la classe\n"
    "  --hacher-code          lit le code de l'enseignant et écrit sa ligne de réglages\n"
    "  --reglages=FICHIER     lit ce fichier de réglages au lieu des habituels (même avec --headless)\n"
    "  --voice, --voice=beads lit chaque écran à voix haute ; beads : aussi chaque tige touchée\n"
    "  --serveur=URI          le serveur de l'école (URI de connexion PostgreSQL)\n"
    "  --classe=NOM           la classe des élèves\n"
    "  --language=fr|en       langue des textes et de la voix (sinon celle de\n"
    "                         LANGUAGE, LC_ALL, LC_MESSAGES ou LANG ; français par défaut)\n"
    "  --help, --version\n"
    "--fullscreen, --mute, --soft-keys et --voice prennent aussi =oui ou =non.\n"
    "Sans --headless ni --reglages, les réglages sont lus avant la ligne de commande, qui l'emporte :\n"
    "  /etc/boulier/boulier.conf, /etc/boulier/serveur.conf, puis\n"
    "  $XDG_CONFIG_HOME/boulier/boulier.conf et serveur.conf (~/.config par défaut).\n");

int refuser(const std::string& message) {
  std::fprintf(stderr, "boulier: %s\n%s", message.c_str(), traduire(USAGE));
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

// Every option's name (without "--"), and where it may be given: on the
// command line, in a settings file. Actions and test aids stay on the
// command line; the teacher's code, a hash, only in a file.
struct Cle {
  const char* nom;
  bool en_ligne, en_fichier;
};
const Cle CLES[] = {
    {"adapter", true, true},  {"fullscreen", true, true}, {"soft-keys", true, true},
    {"scale", true, true},    {"speed", true, false},     {"mute", true, true},
    {"volume", true, true},   {"seed", true, false},      {"headless", true, false},
    {"keys", true, false},    {"trace", true, false},     {"shots", true, false},
    {"eleve", true, false},   {"base", true, true},       {"eleves", true, false},
    {"rapport", true, false}, {"supprimer-eleve", true, false},
    {"voice", true, true},    {"serveur", true, true},    {"classe", true, true},
    {"language", true, true}, {"code-enseignant", false, true},
    {"importer-classe", true, false}, {"hacher-code", true, false},
    {"reglages", true, false},        {"importer", true, false},
    {"liste-classe", true, false},
};

const Cle* cle_nommee(const std::string& nom) {
  for (const Cle& c : CLES)
    if (nom == c.nom) return &c;
  return nullptr;
}

bool reglage_en_ligne(const std::string& nom) {
  const Cle* c = cle_nommee(nom);
  return c && c->en_ligne;
}

// A switch: alone, or "=oui" / "=non", so that the command line can undo
// what a settings file turned on.
bool oui_non(const std::string& v, bool valeur, bool& b) {
  if (!valeur || v == "oui") b = true;
  else if (v == "non") b = false;
  else return false;
  return true;
}

int lire_option(const std::string& a, Options& o) {
  size_t eg = a.find('=');
  std::string nom = a.substr(0, eg);
  if (nom == "--langue") nom = "--language";  // the French name of the option, kept as an alias
  if (nom.rfind("--", 0) != 0 || !reglage_en_ligne(nom.substr(2)))
    return refuser(formater(traduire("option inconnue : %s"), a.c_str()));
  const bool valeur = eg != std::string::npos;
  const std::string refus = regler(nom.substr(2), nom, valeur, valeur ? a.substr(eg + 1) : "", o);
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

bool reglage_en_fichier(const std::string& cle) {
  const Cle* c = cle_nommee(cle);
  return c && c->en_fichier;
}

std::string regler(const std::string& cle, const std::string& nom, bool valeur, const std::string& v,
                   Options& o) {
  const std::string invalide = valeur_invalide(nom, v);
  unsigned long n = 0;
  if (cle == "fullscreen" || cle == "mute" || cle == "headless" || cle == "eleves" || cle == "soft-keys" ||
      cle == "hacher-code" || cle == "liste-classe") {
    bool& b = cle == "fullscreen"    ? o.fullscreen
              : cle == "mute"        ? o.mute
              : cle == "eleves"      ? o.eleves
              : cle == "soft-keys"   ? o.soft_keys
              : cle == "hacher-code" ? o.hacher_code
              : cle == "liste-classe" ? o.liste_classe
                                     : o.headless;
    if (!oui_non(v, valeur, b)) return formater(traduire("valeur invalide pour %s : %s (oui ou non)"), nom.c_str(), v.c_str());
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
  } else {
    std::string* texte = cle == "keys"              ? &o.keys
                         : cle == "trace"           ? &o.trace
                         : cle == "shots"           ? &o.shots
                         : cle == "eleve"           ? &o.eleve
                         : cle == "base"            ? &o.base
                         : cle == "rapport"         ? &o.rapport
                         : cle == "supprimer-eleve" ? &o.supprimer_eleve
                         : cle == "serveur"         ? &o.serveur
                         : cle == "classe"          ? &o.classe
                         : cle == "code-enseignant" ? &o.code_enseignant
                         : cle == "importer-classe" ? &o.importer_classe
                         : cle == "reglages"        ? &o.reglages
                         : cle == "importer"        ? &o.importer
                                                    : nullptr;
    if (!texte) return formater(traduire("option inconnue : %s"), nom.c_str());
    if (v.empty()) return formater(traduire("valeur manquante pour %s"), nom.c_str());
    // Never the code itself, which anyone reading the file would learn.
    if (cle == "code-enseignant" && v[0] != '$')
      return traduire("le code de l'enseignant s'écrit haché : mettez ici la ligne que donne boulier --hacher-code");
    *texte = v;
    if (texte == &o.serveur) o.serveur_lu_dans.clear();  // a settings file's reader names itself
  }
  return "";
}

int lire_options(int argc, char** argv, Options& o) {
  bool cles = false;
  choisir_langue(argc, argv, o);
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(traduire(USAGE), stdout);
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
