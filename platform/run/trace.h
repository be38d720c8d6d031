// The trace: every event the machine records, as JSON Lines to a file or
// standard output, and in memory for the tests.
#pragma once

#include <string>

#include "platform/run/machine.h"

namespace plat {

// "" none, "-" standard output. A file that fails is told (platform/run/sortie.h)
// and the trace goes on in memory only.
bool trace_ouvrir(const std::string& chemin);
void trace_fermer();
void trace_vider();                            // the events kept in memory
void trace_limite(size_t n);                   // how many events memory keeps (0: none)
void tracer(const Evenement& e);               // memory and file
bool trace_voulue();                           // whether an event traced would go anywhere
void trace_flush();                            // at every key wait

}  // namespace plat
