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
#include "platform/run/machine.h"
#include "platform/run/sortie.h"
#include "shell/options_resultats.h"
#include "shell/shell.h"

namespace {

std::string dossier;
plat::FichierSortie liste;  // its failures are told, once
long depuis = 1;   // the first key wait filmed
int attentes = 0;  // key waits so far
int images = 0;
bool en_panne = false;

void image(const char* sorte) {
  char nom[32];
  std::snprintf(nom, sizeof nom, "film-%04d.png", ++images);
  if (!machine_ecrire_png(dossier + "/" + nom, dossier)) en_panne = true;  // told once for all
  char ligne[96];
  std::snprintf(ligne, sizeof ligne, "%s %s %.1f\n", nom, sorte, machine_horloge());
  liste.ecrire(ligne);
}

void observer_attente() {
  if (++attentes >= depuis) image("attente");
}

// A bead step empties a cell, then draws the bead further on: the screen
// before each emptying shows the previous step done.
void observer_dessin(int, int, void* cellule) {
  if (cellule == vide && attentes >= depuis) image("pas");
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
  options_du_programme(&LIGNE_DE_COMMANDE);  // boulier's options, its usage on a bad one
  Options o;
  int statut = lire_options((int)args.size(), args.data(), o);
  if (statut >= 0) return statut;
  if (!o.headless || o.keys.empty() || o.keys == "-") {
    std::fputs("outil_film : il faut --headless et --keys=FICHIER\n", stderr);
    return 2;
  }
  mkdir(dossier.c_str(), 0777);  // already there is fine
  if (!liste.ouvrir(dossier + "/film.txt")) return 1;
  machine_demarrer(o);
  machine_observer_attentes(observer_attente);
  OBSERVE_DESSIN = observer_dessin;
  try {
    PROGRAMME();
  } catch (const FinDeSession& fin) {
    machine_arreter(fin.reason);
  }
  if (!liste.fermer() || en_panne) return 1;  // each failed file told on its own line
  std::printf("%d images dans %s\n", images, dossier.c_str());
  return images > 0 ? 0 : 1;
}
