// Entry point: the machine under the program is set up from the command
// line, then the five procedures of a run follow in their fixed order.
#include "abacus/abacus.h"
#include "activities/activities.h"
#include "platform/machine.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  Options options;
  int statut = lire_options(argc, argv, options);
  if (statut >= 0) return statut;
  machine_demarrer(options);
  try {
    DEBUT();
    BILLE();
    PRESENTATION();
    MENU_PRINCIPAL();
    FIN();
  } catch (const FinDeSession& fin) {  // script exhausted, window closed, signal
    machine_arreter(fin.reason);
    return fin.status;
  }
  machine_arreter("exit");
  return 0;
}
