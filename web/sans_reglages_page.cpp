// What the page goes without: it has no settings file, hence no teacher's
// code to hash or check (the tutor then asks for no code), and no command
// line to import records with (it exports them).
#include "records/code_enseignant.h"
#include "records/echange.h"

namespace records {

std::string hacher_code(const std::string&) { return ""; }
bool code_juste(const std::string&, const std::string&) { return false; }
bool hache_lisible(const std::string&) { return false; }
int commande_hacher_code() { return 2; }
int commande_importer(const std::string&, const std::string&, bool) { return 2; }

}  // namespace records
