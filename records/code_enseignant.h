// The teacher's code: kept in the settings as a salted hash, never as it
// was typed, and asked for before the whole class's results and before a
// learner is removed or renamed, in the window and in the page.
#pragma once

#include <string>
#include <vector>

namespace records {

const int CODE_MIN = 4, CODE_MAX = 20;  // characters of a code

// The hash is PBKDF2 with HMAC-SHA-256 in the PHC string format,
// "$pbkdf2-sha256$i=600000$SALT$KEY" (salt and key in unpadded base64):
// the one key derivation that both the system's crypto library and every
// browser's Web Crypto carry, so the page checks the code the school's
// machines check, from the same settings line.
const int TOURS_CODE = 600000;  // rounds of a new hash

// The hash of a code (a fresh random salt), or "" when it could not be made.
std::string hacher_code(const std::string& code);
// Whether code is the one whose hash is hache.
bool code_juste(const std::string& code, const std::string& hache);
// Whether hache is a hash the tutor can check a code against.
bool hache_lisible(const std::string& hache);
// "" for a code the tutor's screen can take, else why not (in French).
std::string refus_du_code(const std::string& code);

// What each build derives keys with (records/code_enseignant_natif.cpp, the
// page's web/code_enseignant_page.cpp): PBKDF2-HMAC-SHA-256 of code and sel,
// tours rounds, longueur bytes; false on failure.
bool deriver_cle(const std::string& code, const std::vector<unsigned char>& sel, int tours, size_t longueur,
                 std::vector<unsigned char>& cle);
// n random bytes from the system's source; false on failure.
bool octets_au_hasard(size_t n, std::vector<unsigned char>& octets);

// --hacher-code: reads a code on standard input (asked twice, unseen, at a
// terminal) and writes the settings line that holds its hash. Returns the
// exit status.
int commande_hacher_code();

}  // namespace records
