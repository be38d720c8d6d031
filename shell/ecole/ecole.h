// The school's server around a run (the native build's; the page has none).
#pragma once

#include "shell/commandes.h"

extern const Ecole ECOLE;
