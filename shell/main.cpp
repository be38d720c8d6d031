// Entry point: a whole run of the program in a window (or headless, as the
// command line asks).
#include "platform/run/machine.h"
#include "shell/commandes.h"
#include "shell/ecole/ecole.h"
#include "shell/options_resultats.h"
#include "shell/shell.h"
#include "speech/ecoute.h"

int main(int argc, char** argv) {
  parole::ecouter();
  resultats_ecole(&ECOLE);
  return machine_executer(argc, argv, plat::charger_backend_fenetre, PROGRAMME, {commandes_avant, resultats_apres, &LIGNE_DE_COMMANDE});
}
