// Entry point of the page: a whole run of the program in the browser's page,
// and another each time the learner asks to start again.
#include "platform/run/machine.h"
#include "shell/commandes.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  int statut;
  do statut = machine_executer(argc, argv, plat::creer_backend_page, PROGRAMME, {resultats_avant, resultats_apres});
  while (statut == 0 && plat::page_recommencer());
  return statut;
}
