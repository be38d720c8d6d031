// Internal errors: a caller broke a precondition of a procedure. The
// operation is refused; the run goes on.
#include <string>

#include "base/base.h"
#include "platform/graphics.h"

void ERREUR_INTERNE(const char* procedure, const char* raison) {
  machine_erreur_interne(std::string(procedure) + " : " + raison);
}
