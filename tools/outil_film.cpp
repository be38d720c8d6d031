// Films the beads sliding: runs the whole program headless, as boulier
// --headless does, and from its Nth key wait on keeps the screen at every
// bead step and at every key wait, until the key script ends the run.
//
//   outil_film --film=DOSSIER [--depuis=N] [options of boulier] --keys=FICHIER
//
// DOSSIER receives the frames and film.txt, one line a frame in order: its
// file, "pas" (a bead step) or "attente" (a key wait), and its time in ms of
// the program's virtual clock.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "abacus/abacus.h"
#include "platform/machine.h"
#include "shell/shell.h"

namespace {

std::string dossier;
std::FILE* liste = nullptr;
long depuis = 1;   // the first key wait filmed
int attentes = 0;  // key waits seen, each written by --shots as shot-NNNN.png
int images = 0;
bool en_panne = false;

std::string nom_image(const char* modele, int n) {
  char nom[32];
  std::snprintf(nom, sizeof nom, modele, n);
  return nom;
}

// The key waits passed since the last look: their screenshots are there.
void relever_attentes() {
  struct stat s;
  while (stat((dossier + "/" + nom_image("shot-%04d.png", attentes + 1)).c_str(), &s) == 0) {
    ++attentes;
    if (attentes >= depuis)
      std::fprintf(liste, "%s attente %.1f\n", nom_image("shot-%04d.png", attentes).c_str(), machine_horloge());
  }
}

// A bead step empties a cell, then draws the bead further on: the screen
// before each emptying shows the previous step done.
void observer(int, int, void* cellule) {
  relever_attentes();
  if (cellule != vide || attentes < depuis) return;
  std::string nom = nom_image("film-%04d.png", ++images);
  if (!machine_ecrire_png(dossier + "/" + nom)) en_panne = true;
  std::fprintf(liste, "%s pas %.1f\n", nom.c_str(), machine_horloge());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--film=", 0) == 0)
      dossier = a.substr(7);
    else if (a.rfind("--depuis=", 0) == 0)
      depuis = std::strtol(a.c_str() + 9, nullptr, 10);
    else
      args.push_back(argv[i]);
  }
  if (dossier.empty() || depuis < 1) {
    std::fputs("usage : outil_film --film=DOSSIER [--depuis=N] [options de boulier] --keys=FICHIER\n", stderr);
    return 2;
  }
  Options o;
  int statut = lire_options((int)args.size(), args.data(), o);
  if (statut >= 0) return statut;
  if (!o.headless || o.keys.empty() || o.keys == "-") {
    std::fputs("outil_film : il faut --headless et --keys=FICHIER\n", stderr);
    return 2;
  }
  mkdir(dossier.c_str(), 0777);  // already there is fine
  liste = std::fopen((dossier + "/film.txt").c_str(), "w");
  if (!liste) {
    std::fprintf(stderr, "outil_film : %s/film.txt : écriture impossible\n", dossier.c_str());
    return 1;
  }
  o.shots = dossier;
  machine_demarrer(o);
  OBSERVE_DESSIN = observer;
  try {
    PROGRAMME();
  } catch (const FinDeSession& fin) {
    machine_arreter(fin.reason);
  }
  relever_attentes();
  if (std::fclose(liste) != 0 || en_panne) {
    std::fprintf(stderr, "outil_film : %s : écriture impossible\n", dossier.c_str());
    return 1;
  }
  std::printf("%d images dans %s\n", images, dossier.c_str());
  return images > 0 ? 0 : 1;
}
