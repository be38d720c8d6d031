// Entry point of the page: a whole run of the program in the browser's page.
#include "platform/machine.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  return machine_executer(argc, argv, plat::creer_backend_page, PROGRAMME);
}
