// The French collation of names, by ICU (Debian's libicu-dev, which the
// records already use for names): glibc's strcoll would need a French
// locale, which a machine need not have generated (Debian's default has
// only C.UTF-8).
#include "records/ordre_des_noms.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <memory>

namespace records {

namespace {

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

}  // namespace

bool nom_avant(const std::string& a, const std::string& b) {
  const icu::Collator* c = collateur();
  if (c) {
    UErrorCode e = U_ZERO_ERROR;
    const UCollationResult r = c->compareUTF8(icu::StringPiece(a), icu::StringPiece(b), e);
    if (U_SUCCESS(e) && r != UCOL_EQUAL) return r == UCOL_LESS;
  }
  return a < b;
}

}  // namespace records
