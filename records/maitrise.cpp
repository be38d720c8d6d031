// Knowledge tracing of the abacus skills: the update of one observation,
// and what is held and what is due.
#include "records/maitrise.h"

#include "records/jours.h"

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

int jours_entre(const std::string& a, const std::string& b) {
  int64_t x = 0, y = 0;
  return jour_numero(a, x) && jour_numero(b, y) ? (int)(y - x) : 0;
}

bool due(const Maitrise& m, const std::string& aujourd_hui) {
  if (!tenue(m)) return true;
  return jours_entre(m.dernier, aujourd_hui) >= JOURS_AVANT_REVISION;
}

}  // namespace records
