// The teacher's code: kept in the settings as a salted hash, never as it
// was typed, and asked for before the whole class's results and before a
// learner is removed or renamed.
#pragma once

#include <string>

namespace records {

const int CODE_MIN = 4, CODE_MAX = 20;  // characters of a code

// The hash of a code, "$y$..." (yescrypt, a fresh random salt), or "" when
// it could not be made.
std::string hacher_code(const std::string& code);
// Whether code is the one whose hash is hache.
bool code_juste(const std::string& code, const std::string& hache);
// Whether hache is a hash the system can check a code against.
bool hache_lisible(const std::string& hache);

// --hacher-code: reads a code on standard input (asked twice, unseen, at a
// terminal) and writes the settings line that holds its hash. Returns the
// exit status.
int commande_hacher_code();

}  // namespace records
