// What the benchmarks share: a headless machine at speed 0, so that only
// the program's own work is measured.
#pragma once

#include "platform/run/machine.h"

// A fresh machine on the adapter (seed 1), then DEBUT and BILLE.
void demarrer_sans_fenetre(Adaptateur a = Adaptateur::vga);
