// The teacher's code in the page: the key derived by the browser's Web
// Crypto (PBKDF2 is one of its own algorithms), awaited while the screen
// waits for the code. The page has no command line: it neither hashes a
// code for the settings nor imports records (it exports them), and it has
// no folders to take a class list from.
#include <emscripten.h>

#include "records/code_enseignant.h"
#include "records/echange.h"
#include "records/liste_classe.h"

// 1 with the key written to cle, 0 when the browser could not derive it
// (Web Crypto needs a secure context: https, or 127.0.0.1).
EM_ASYNC_JS(int, js_deriver_cle, (const char* code, int lc, const unsigned char* sel, int ls, int tours, int n,
                                  unsigned char* cle), {
  try {
    var brut = await crypto.subtle.importKey("raw", HEAPU8.slice(code, code + lc), "PBKDF2", false, ["deriveBits"]);
    var bits = await crypto.subtle.deriveBits(
        { name: "PBKDF2", hash: "SHA-256", salt: HEAPU8.slice(sel, sel + ls), iterations: tours }, brut, n * 8);
    HEAPU8.set(new Uint8Array(bits), cle);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, js_au_hasard, (unsigned char* o, int n), {
  try { crypto.getRandomValues(HEAPU8.subarray(o, o + n)); return 1; } catch (e) { return 0; }
});

namespace records {

bool deriver_cle(const std::string& code, const std::vector<unsigned char>& sel, int tours, size_t longueur,
                 std::vector<unsigned char>& cle) {
  cle.assign(longueur, 0);
  return js_deriver_cle(code.data(), (int)code.size(), sel.data(), (int)sel.size(), tours, (int)longueur,
                        cle.data()) == 1;
}

bool octets_au_hasard(size_t n, std::vector<unsigned char>& octets) {
  octets.assign(n, 0);
  return js_au_hasard(octets.data(), (int)n) == 1;
}

int commande_hacher_code() { return 2; }
int commande_importer(const std::string&, const std::string&, bool, const std::string&) { return 2; }
// No folders of the user's to take a class list from.
std::vector<ListeProposee> listes_proposees(size_t) { return {}; }
bool listes_possibles() { return false; }

}  // namespace records
