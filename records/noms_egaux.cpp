// The normalisations of names on disk, by ICU through the module of names
// and codes; a name stays as it is when the module cannot be opened, so
// that names still compare byte for byte.
#include "records/noms_egaux.h"

#include "records/noms_codes.h"

namespace records {

std::string nom_compose(const std::string& nom) {
  const NomsCodes* m = noms_codes();
  return m ? m->nom_compose(nom) : nom;
}

std::string cle_de_nom(const std::string& nom) {
  const NomsCodes* m = noms_codes();
  return m ? m->cle_de_nom(nom) : nom;
}

}  // namespace records
