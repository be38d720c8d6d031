// Screenshots in the page: there is no folder to write them into, and the
// canvas itself can be saved by the browser.
#include "platform/run/machine.h"

bool machine_ecrire_png(const std::string&, const std::string&) { return false; }
