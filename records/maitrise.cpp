// Knowledge tracing of the abacus skills: the update of one observation,
// and what is held and what is due.
#include "records/maitrise.h"

#include <cstdlib>
#include <ctime>

namespace records {

double maitrise_apres(double p, bool juste) {
  const double su = juste ? p * (1 - P_ERREUR) : p * P_ERREUR;
  const double non = juste ? (1 - p) * P_DEVINER : (1 - p) * (1 - P_DEVINER);
  const double sachant = su / (su + non);
  return sachant + (1 - sachant) * P_APPRENDRE;
}

void observer(Maitrises& m, Competences competences, bool juste, const std::string& jour) {
  // A wrong check is laid on its weakest skill, the hardest of them when
  // several are as weak: the others it needs may be held, and the step
  // failed on its hardest part.
  int coupable = -1;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c)
    if (a_competence(competences, c) && (coupable < 0 || m.m[c].p <= m.m[coupable].p)) coupable = c;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c) {
    if (!a_competence(competences, c)) continue;
    Maitrise& k = m.m[c];
    if (juste || c == coupable) k.p = maitrise_apres(k.p, juste);
    ++k.essais;
    if (juste) ++k.justes;
    if (jour > k.dernier) k.dernier = jour;
  }
}

bool tenue(const Maitrise& m) { return m.p >= SEUIL_TENUE; }

namespace {

// Days since an epoch of a date YYYY-MM-DD; -1 when it is not one.
long jour_numero(const std::string& d) {
  if (d.size() < 10) return -1;
  std::tm t{};
  t.tm_year = std::atoi(d.substr(0, 4).c_str()) - 1900;
  t.tm_mon = std::atoi(d.substr(5, 2).c_str()) - 1;
  t.tm_mday = std::atoi(d.substr(8, 2).c_str());
  t.tm_hour = 12;  // clear of any change of hour
  return (long)(timegm(&t) / 86400);
}

}  // namespace

int jours_entre(const std::string& a, const std::string& b) {
  const long x = jour_numero(a), y = jour_numero(b);
  return x < 0 || y < 0 ? 0 : (int)(y - x);
}

bool due(const Maitrise& m, const std::string& aujourd_hui) {
  if (!tenue(m)) return true;
  return jours_entre(m.dernier, aujourd_hui) >= JOURS_AVANT_REVISION;
}

}  // namespace records
