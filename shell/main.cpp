// Entry point: the machine under the program is set up from the command
// line, then a whole run of the program.
#include "platform/machine.h"
#include "base/base.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  Options options;
  int statut = lire_options(argc, argv, options);
  if (statut >= 0) return statut;
  machine_demarrer(options);
  try {
    PROGRAMME();
  } catch (const FinDeSession& fin) {  // script exhausted, window closed, signal
    machine_arreter(fin.reason);
    return fin.status;
  }
  machine_arreter("exit");
  return 0;
}
