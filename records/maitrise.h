// How well a learner holds each abacus skill: Bayesian knowledge tracing
// (Corbett and Anderson, 1995). Each skill is a hidden state, known or not
// yet known; every checked step that needs the skill is an observation,
// right or wrong, that moves the probability of "known" by Bayes' rule, with
// a chance of a lucky guess and of a slip, and a chance of learning at each
// practice. A skill is held once that probability reaches 0.95. Tracing
// has no forgetting: a held skill not practised for a week is due again, a
// review in the manner of spaced repetition.
#pragma once

#include <cstdint>
#include <string>

#include "abacus/competences.h"

namespace records {

// The model's parameters, the usual ones of the literature's examples.
const double P_INITIALE = 0.2;     // known before any practice
const double P_APPRENDRE = 0.1;    // learnt at one practice
const double P_DEVINER = 0.2;      // right although not known
const double P_ERREUR = 0.1;       // wrong although known
const double SEUIL_TENUE = 0.95;   // held from here on
const int JOURS_AVANT_REVISION = 7;

struct Maitrise {
  double p = P_INITIALE;  // probability that the skill is known
  int essais = 0, justes = 0;
  std::string dernier;    // the day of the last practice, YYYY-MM-DD; "" never
};

struct Maitrises {
  Maitrise m[NOMBRE_COMPETENCES];
};

// The probability after one observation.
double maitrise_apres(double p, bool juste);
// One checked step: right, each skill it needs is observed right; wrong,
// only the weakest of them is observed wrong (between equals the last of
// the catalogue, the hardest), the step having failed on its hardest part.
void observer(Maitrises& m, Competences competences, bool juste, const std::string& jour);
bool tenue(const Maitrise& m);
// Not held, or held but not practised for JOURS_AVANT_REVISION days
// (aujourd_hui and dernier as YYYY-MM-DD).
bool due(const Maitrise& m, const std::string& aujourd_hui);
// Days between two dates YYYY-MM-DD (b - a).
int jours_entre(const std::string& a, const std::string& b);

}  // namespace records
