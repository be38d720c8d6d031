// The French collation of names in the page, by the browser's own
// (Intl.Collator), the one its users' other lists follow.
#include <emscripten.h>

#include "records/ordre_des_noms.h"

EM_JS(int, page_comparer_noms, (const char* a, const char* b), {
  if (!Module.collateurNoms) Module.collateurNoms = new Intl.Collator("fr");
  return Module.collateurNoms.compare(UTF8ToString(a), UTF8ToString(b));
});

namespace records {

bool nom_avant(const std::string& a, const std::string& b) {
  const int r = page_comparer_noms(a.c_str(), b.c_str());
  return r != 0 ? r < 0 : a < b;
}

}  // namespace records
