// The French collation of names, by ICU through the module of names and
// codes (glibc's strcoll would need a French locale, which a machine need
// not have generated: Debian's default has only C.UTF-8); the order of
// their bytes when the module cannot be opened.
#include "records/ordre_des_noms.h"

#include "records/noms_codes.h"

namespace records {

bool nom_avant(const std::string& a, const std::string& b) {
  const NomsCodes* m = noms_codes();
  return m ? m->nom_avant(a, b) : a < b;
}

}  // namespace records
