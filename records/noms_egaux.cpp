// The normalisations of names on disk, by ICU (Debian's libicu-dev): the
// Unicode tables are a library's job, not a few lines of our own.
#include "records/noms_egaux.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace records {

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

}  // namespace

std::string nom_compose(const std::string& nom) { return normalise(icu::Normalizer2::getNFCInstance, nom); }

std::string cle_de_nom(const std::string& nom) {
  return normalise(icu::Normalizer2::getNFKCCasefoldInstance, nom);
}

}  // namespace records
