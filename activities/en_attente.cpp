// Placeholders for the activities that are not built yet: each does nothing
// and returns, so the menus work. A real definition elsewhere replaces the
// weak one here at link time; this file goes once every activity exists.
#include "activities/activities.h"

#define EN_ATTENTE __attribute__((weak))

EN_ATTENTE void PRESENTATION() {}
EN_ATTENTE void PRESENTATION_BOULIER() {}
EN_ATTENTE void UTILISATION() {}
EN_ATTENTE void MENU_COURS(int) {}
EN_ATTENTE void MENU_EXO() {}
EN_ATTENTE void LIBRE() {}
EN_ATTENTE void ADDITION(int) {}
EN_ATTENTE void SOUSTRACTION(int) {}
EN_ATTENTE void MULTIPLICATION(int) {}
EN_ATTENTE void DIVISION(int) {}
