// The settings files: a line is "key = value", a key is the name of a
// command-line option without its dashes, and its value is checked by the
// same code as the command line's (regler).
#include "platform/run/reglages.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "langue/langue.h"
#include "platform/run/sortie.h"

const char* const DOSSIER_REGLAGES_ECOLE = "/etc/boulier";

namespace {

const char* const FICHIERS[] = {"boulier.conf", "serveur.conf"};

std::string sans_blancs(const std::string& s) {
  const size_t debut = s.find_first_not_of(" \t\r");
  if (debut == std::string::npos) return "";
  return s.substr(debut, s.find_last_not_of(" \t\r") - debut + 1);
}

// The user's folder: $XDG_CONFIG_HOME when it is an absolute path (the
// freedesktop rule), else ~/.config; "" when neither is known.
std::string dossier_utilisateur() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/boulier";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.config/boulier";
  return "";
}

// One line of the file nom, read into o; returns "" or what is wrong with it.
std::string lire_ligne(const std::string& brute, const std::string& nom, bool ecole, Options& o,
                       std::set<std::string>& gardes) {
  const std::string ligne = sans_blancs(brute);
  if (ligne.empty() || ligne[0] == '#') return "";
  const size_t eg = ligne.find('=');
  if (eg == std::string::npos) return formater(traduire("« %s » n'est pas de la forme clé = valeur"), ligne.c_str());
  const std::string cle = sans_blancs(ligne.substr(0, eg));
  std::string valeur = sans_blancs(ligne.substr(eg + 1));
  if (valeur.size() >= 2 && valeur.front() == '"' && valeur.back() == '"') valeur = valeur.substr(1, valeur.size() - 2);
  if (!reglage_en_fichier(cle)) return formater(traduire("réglage inconnu : %s"), cle.c_str());
  const char* garde = reglage_garde_par_l_ecole(cle);
  if (garde && !ecole && gardes.count(cle)) return formater(traduire(garde), DOSSIER_REGLAGES_ECOLE);
  Options essai = o;  // a refused value leaves o as it was
  const std::string refus = regler(cle, cle, true, valeur, nom, essai);
  if (!refus.empty()) return refus;
  o = essai;
  if (garde && ecole) gardes.insert(cle);
  return "";
}

}  // namespace

std::vector<std::string> fichiers_reglages(const std::string& dossier_ecole) {
  std::vector<std::string> fichiers;
  for (const std::string& dossier : {dossier_ecole, dossier_utilisateur()})
    if (!dossier.empty())
      for (const char* f : FICHIERS) fichiers.push_back(dossier + "/" + f);
  return fichiers;
}

void lire_reglages(const std::string& texte, const std::string& nom, bool ecole, Options& o,
                   std::set<std::string>& gardes, std::vector<std::string>& avis) {
  std::string ligne;
  size_t pos = 0;
  for (int numero = 1; plat::ligne_suivante(texte, pos, ligne); ++numero) {
    if (numero == 1 && ligne.rfind("\xEF\xBB\xBF", 0) == 0) ligne.erase(0, 3);  // a BOM a text editor left
    const std::string refus = lire_ligne(ligne, nom, ecole, o, gardes);
    if (!refus.empty()) avis.push_back(formater(traduire("%s, ligne %d : %s"), nom.c_str(), numero, refus.c_str()));
  }
}

void lire_fichiers_reglages(const std::vector<std::string>& fichiers, const std::string& dossier_ecole,
                            Options& o, std::vector<std::string>& avis) {
  std::set<std::string> gardes;
  for (const std::string& chemin : fichiers) {
    std::string texte;
    const int erreur = plat::lire_fichier(chemin, texte);
    // No such file, or no files at all (the page): nothing to read.
    if (erreur == ENOENT || erreur == ENOTDIR || erreur == ENOSYS) continue;
    if (erreur) {
      avis.push_back(formater(traduire("réglages illisibles : %s (%s)"), chemin.c_str(), plat::sortie_cause(erreur).c_str()));
      continue;
    }
    const bool ecole = chemin.rfind(dossier_ecole + "/", 0) == 0;
    lire_reglages(texte, chemin, ecole, o, gardes, avis);
  }
}

int lire_reglages_et_options(int argc, char** argv, Options& o) {
  // The program's options start from their defaults too. Kept outside o,
  // they are not read afresh the second time: the command line sets the
  // same values again over the files'.
  remettre_options_du_programme();
  Options ligne;
  int statut = lire_options(argc, argv, ligne);
  if (statut >= 0 || (ligne.headless && ligne.reglages.empty())) {
    o = ligne;
    return statut;
  }
  std::vector<std::string> avis;
  if (!ligne.reglages.empty()) {
    // A file named is meant to be there: its absence is told.
    struct stat st {};
    if (stat(ligne.reglages.c_str(), &st) != 0) {
      const std::string cause = plat::sortie_cause(errno);
      avis.push_back(formater(traduire("réglages illisibles : %s (%s)"), ligne.reglages.c_str(), cause.c_str()));
    }
    lire_fichiers_reglages({ligne.reglages}, DOSSIER_REGLAGES_ECOLE, o, avis);
  } else {
    lire_fichiers_reglages(fichiers_reglages(DOSSIER_REGLAGES_ECOLE), DOSSIER_REGLAGES_ECOLE, o, avis);
  }
  for (const std::string& a : avis) std::fprintf(stderr, "boulier: %s\n", a.c_str());
  return lire_options(argc, argv, o);
}
