// The page has no settings file, hence no teacher's code: nothing to hash
// or check there (the tutor then asks for no code).
#include "records/code_enseignant.h"

namespace records {

std::string hacher_code(const std::string&) { return ""; }
bool code_juste(const std::string&, const std::string&) { return false; }
bool hache_lisible(const std::string&) { return false; }
int commande_hacher_code() { return 2; }

}  // namespace records
