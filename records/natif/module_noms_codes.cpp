// The module of names and codes (boulier_noms_codes.so): the normalisations
// and the French collation of names by ICU (Debian's libicu-dev), the
// teacher's code derived and its salt drawn by OpenSSL's libcrypto (Debian's
// libssl-dev, which the system's TLS already brings). The Unicode tables and
// the hashing are libraries' jobs, not a few lines of our own.
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <memory>

#include "records/noms_codes.h"

namespace {

// The name through one of ICU's normalisers; unchanged if ICU fails (its
// data missing), so that names still compare byte for byte.
std::string normalise(const icu::Normalizer2* (*normaliseur)(UErrorCode&), const std::string& nom) {
  UErrorCode e = U_ZERO_ERROR;
  const icu::Normalizer2* n = normaliseur(e);
  if (U_FAILURE(e)) return nom;
  const icu::UnicodeString u = n->normalize(icu::UnicodeString::fromUTF8(nom), e);
  if (U_FAILURE(e)) return nom;
  std::string sortie;
  return u.toUTF8String(sortie);
}

std::string nom_compose(const std::string& nom) { return normalise(icu::Normalizer2::getNFCInstance, nom); }

std::string cle_de_nom(const std::string& nom) {
  return normalise(icu::Normalizer2::getNFKCCasefoldInstance, nom);
}

// One collator for the run; null when ICU cannot give one (its data
// missing): names are then in the order of their bytes.
const icu::Collator* collateur() {
  static const std::unique_ptr<icu::Collator> c = [] {
    UErrorCode e = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> nouveau(icu::Collator::createInstance(icu::Locale::getFrench(), e));
    return U_FAILURE(e) ? nullptr : std::move(nouveau);
  }();
  return c.get();
}

bool nom_avant(const std::string& a, const std::string& b) {
  const icu::Collator* c = collateur();
  if (c) {
    UErrorCode e = U_ZERO_ERROR;
    const UCollationResult r = c->compareUTF8(icu::StringPiece(a), icu::StringPiece(b), e);
    if (U_SUCCESS(e) && r != UCOL_EQUAL) return r == UCOL_LESS;
  }
  return a < b;
}

bool deriver_cle(const std::string& code, const std::vector<unsigned char>& sel, int tours, size_t longueur,
                 std::vector<unsigned char>& cle) {
  cle.assign(longueur, 0);
  return PKCS5_PBKDF2_HMAC(code.data(), (int)code.size(), sel.data(), (int)sel.size(), tours, EVP_sha256(),
                           (int)longueur, cle.data()) == 1;
}

bool octets_au_hasard(size_t n, std::vector<unsigned char>& octets) {
  octets.assign(n, 0);
  return RAND_bytes(octets.data(), (int)n) == 1;
}

const records::NomsCodes TABLE = {nom_compose, cle_de_nom, nom_avant, deriver_cle, octets_au_hasard};

}  // namespace

extern "C" const records::NomsCodes* boulier_noms_codes() { return &TABLE; }
