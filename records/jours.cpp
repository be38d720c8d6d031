// The records' dates, read digit by digit: scanf's machinery would weigh
// some 7 KB in the page, and timegm would count in the local library's
// calendar what is plain arithmetic.
#include "records/jours.h"

namespace records {

bool lire_date(const std::string& date, int& a, int& m, int& j) {
  if (date.size() < 10 || date[4] != '-' || date[7] != '-') return false;
  int champs[3] = {0, 0, 0};
  const int debut[3] = {0, 5, 8}, fin[3] = {4, 7, 10};
  for (int c = 0; c < 3; ++c)
    for (int i = debut[c]; i < fin[c]; ++i) {
      if (date[i] < '0' || date[i] > '9') return false;
      champs[c] = champs[c] * 10 + (date[i] - '0');
    }
  a = champs[0], m = champs[1], j = champs[2];
  return m >= 1 && m <= 12;
}

bool jour_numero(const std::string& date, int64_t& jours) {
  int a = 0, m = 0, j = 0;
  if (!lire_date(date, a, m, j) || j < 1 || j > 31) return false;
  a -= m <= 2;
  const int64_t ere = (a >= 0 ? a : a - 399) / 400, annee = a - ere * 400;
  const int64_t jour_an = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + j - 1;
  jours = ere * 146097 + (annee * 365 + annee / 4 - annee / 100 + jour_an) - 719468;
  return true;
}

}  // namespace records
