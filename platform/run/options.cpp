// The command line: the options of a run, their checks and the usage text.
// A new option goes in Options (options.h), in lire_option and in USAGE.
#include "platform/run/options.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/run/sortie.h"
#include "platform/keys/touches.h"

namespace {

const char* USAGE =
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
    "  --voice, --voice=beads lit chaque écran à voix haute ; beads : aussi chaque tige touchée\n"
    "  --help, --version\n";

int refuser(const std::string& message) {
  std::fprintf(stderr, "boulier: %s\n%s", message.c_str(), USAGE);
  return 2;
}

bool entier(const std::string& v, unsigned long max, unsigned long& n) {
  if (v.empty() || v.size() > 10 || v.find_first_not_of("0123456789") != std::string::npos) return false;
  n = std::strtoul(v.c_str(), nullptr, 10);
  return n <= max;
}

int lire_option(const std::string& a, Options& o) {
  size_t eg = a.find('=');
  std::string nom = a.substr(0, eg), v = eg == std::string::npos ? "" : a.substr(eg + 1);
  bool valeur = eg != std::string::npos;
  unsigned long n = 0;
  if (nom == "--fullscreen" || nom == "--mute" || nom == "--headless" || nom == "--eleves" ||
      nom == "--soft-keys") {
    if (valeur) return refuser("l'option " + nom + " ne prend pas de valeur");
    (nom == "--fullscreen"  ? o.fullscreen
     : nom == "--mute"      ? o.mute
     : nom == "--eleves"    ? o.eleves
     : nom == "--soft-keys" ? o.soft_keys
                            : o.headless) = true;
  } else if (nom == "--voice") {
    if (!valeur) o.voice = Parole::ecrans;
    else if (v == "beads") o.voice = Parole::perles;
    else return refuser("valeur invalide pour --voice : " + v);
  } else if (nom == "--adapter") {
    if (v == "vga") o.adapter = Adaptateur::vga;
    else if (v == "ega") o.adapter = Adaptateur::ega;
    else if (v == "cga") o.adapter = Adaptateur::cga;
    else return refuser("valeur invalide pour --adapter : " + v);
  } else if (nom == "--scale") {
    if (!entier(v, 16, n) || n < 1) return refuser("valeur invalide pour --scale : " + v);
    o.scale = (int)n;
  } else if (nom == "--speed") {
    char* fin = nullptr;
    double f = std::strtod(v.c_str(), &fin);
    if (v.empty() || *fin || !(f >= 0 && f <= 1e6)) return refuser("valeur invalide pour --speed : " + v);
    o.speed = f;
  } else if (nom == "--volume") {
    if (!entier(v, 100, n)) return refuser("valeur invalide pour --volume : " + v);
    o.volume = (int)n;
  } else if (nom == "--seed") {
    if (!entier(v, 0xFFFFFFFFul, n)) return refuser("valeur invalide pour --seed : " + v);
    o.seed = (uint32_t)n;
    o.has_seed = true;
  } else if (nom == "--keys" || nom == "--trace" || nom == "--shots") {
    if (v.empty()) return refuser("valeur manquante pour " + nom);
    (nom == "--keys" ? o.keys : nom == "--trace" ? o.trace : o.shots) = v;
  } else if (nom == "--eleve" || nom == "--base" || nom == "--rapport" || nom == "--supprimer-eleve") {
    if (v.empty()) return refuser("valeur manquante pour " + nom);
    (nom == "--eleve" ? o.eleve : nom == "--base" ? o.base : nom == "--rapport" ? o.rapport : o.supprimer_eleve) = v;
  } else {
    return refuser("option inconnue : " + a);
  }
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
  if (!f) return refuser("fichier de touches illisible : " + o.keys);
  std::string refus;
  try {
    plat::verifier_touches(f);
  } catch (const std::invalid_argument& e) {
    refus = o.keys + " : " + e.what();
  }
  if (refus.empty() && std::ferror(f)) refus = "fichier de touches illisible : " + o.keys;
  std::fclose(f);
  return refus.empty() ? -1 : refuser(refus);
}

// The outputs are checked as well: a trace or a screenshot folder that
// cannot be written stops the program before it starts, not after a lesson.
int verifier_sorties(const Options& o) {
  std::string cause;
  if (!o.trace.empty() && !(cause = plat::sortie_verifier_fichier(o.trace)).empty())
    return refuser("journal impossible à écrire : " + o.trace + " (" + cause + ")");
  if (!o.shots.empty() && !(cause = plat::sortie_preparer_dossier(o.shots)).empty())
    return refuser("dossier d'images inutilisable : " + o.shots + " (" + cause + ")");
  return -1;
}

}  // namespace

int lire_options(int argc, char** argv, Options& o) {
  bool cles = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(USAGE, stdout);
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
  if (o.keys == "-" && !o.headless) return refuser("--keys=- demande --headless");
  if (o.headless && !cles) o.keys = "-";
  int r = verifier_script(o);
  return r >= 0 ? r : verifier_sorties(o);
}
