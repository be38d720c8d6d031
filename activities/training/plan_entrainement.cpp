// The choice of a training series. Each of its exercises is chosen for a
// skill that is due: first the skills that keep going wrong (brought back
// until they hold, but leaving room for the rest), then those still being
// learnt, then new ones in the order of the catalogue (easiest first),
// then held ones not practised for a while. For that skill many operands
// are drawn in the ranges of the designed series, and the exercise kept is
// the one whose checks need the skill most often, with a few held skills
// alongside, as a practice book mixes the new with the known.
#include <algorithm>

#include "abacus/abacus.h"
#include "activities/training/entrainement.h"

uint32_t Hasard::entre(uint32_t a, uint32_t b) {
  etat = etat * 1664525u + 1013904223u;
  return a + (uint32_t)(((uint64_t)(etat >> 8) * (b - a + 1)) >> 24);
}

namespace {

// ---- The checks of an exercise, worked out on its numbers

Geste geste(SorteGeste sorte, uint64_t nombre, uint32_t facteur = 0) {
  return Geste{sorte, (uint32_t)nombre, facteur, 0};
}

// A step from avant to apres as the frame finds its skills.
Competences entre(uint64_t avant, uint64_t apres) { return competences_nombre(avant, geste_entre(avant, apres)); }

std::vector<Competences> addition(uint32_t nb1, uint32_t nb2) {
  return {entre(0, nb1), entre(nb1, (uint64_t)nb1 + nb2)};
}

// Digit by digit from the left: taken directly, one check; by an
// exchange, two (the bead borrowed, the complement added), both the one
// subtraction of the digit.
std::vector<Competences> soustraction(uint32_t nb1, uint32_t nb2) {
  std::vector<Competences> c{entre(0, nb1)};
  uint64_t valeur = nb1;
  for (int p = COMPTE_CHIFFRE(nb2) - 1; p >= 0; --p) {
    const uint32_t poids = PUISSANCE10(p), chiffre = nb2 / poids % 10;
    if (chiffre == 0) continue;
    const Competences m = competences_nombre(valeur, geste(SorteGeste::retire, (uint64_t)chiffre * poids));
    c.push_back(m);
    if (valeur / poids % 10 < chiffre) c.push_back(m);
    valeur -= (uint64_t)chiffre * poids;
  }
  return c;
}

std::vector<Competences> multiplication(int niveau, uint32_t nb1, uint32_t nb2) {
  const int nc1 = COMPTE_CHIFFRE(nb1), nc2 = COMPTE_CHIFFRE(nb2);
  uint64_t valeur = (uint64_t)nb1 * PUISSANCE10(nc2);
  std::vector<Competences> c{bit_competence(DIRECT_PLUS), entre(0, valeur)};
  for (int j = nc1; j >= 1; --j) {
    const uint32_t dj = (uint32_t)SEPARER_NOMBRE((int)nb1, j);
    for (int l = niveau == 1 ? nc2 : 1; l >= 1; --l) {
      const uint32_t facteur = niveau == 1 ? (uint32_t)SEPARER_NOMBRE((int)nb2, l) : nb2;
      c.push_back(competences_nombre(valeur, geste(SorteGeste::multiplie, dj, facteur)));
      valeur += (uint64_t)dj * facteur;
    }
    const uint64_t apres = valeur - (uint64_t)dj * PUISSANCE10(nc2);
    c.push_back(entre(valeur, apres));
    valeur = apres;
  }
  c.push_back(bit_competence(DIRECT_MOINS));  // the multiplier taken away
  return c;
}

uint64_t valeur_tiges(const int16_t v[13]) {
  uint64_t n = 0;
  for (int t = 3; t <= 12; ++t) n = 10 * n + (uint64_t)v[t];
  return n;
}

// The method of the division series on the rods: a rod holding the
// divisor gives its quotient to the rod on its left and keeps the
// remainder; a smaller one is read as tens.
std::vector<Competences> division(uint32_t nb1, int16_t nb2) {
  std::vector<Competences> c{bit_competence(DIRECT_PLUS), entre(0, nb1)};
  int16_t v[13] = {};
  const int nc = COMPTE_CHIFFRE(nb1);
  for (int r = 12, n = (int)nb1; r >= 13 - nc; --r, n /= 10) v[r] = (int16_t)(n % 10);
  for (int j = 13 - nc; j <= 12;) {
    const int16_t chiffre = v[j];
    if (chiffre >= nb2) {
      c.push_back(competences_geste(v, Geste{SorteGeste::divise, 0, (uint32_t)nb2, j}));
      v[j - 1] = (int16_t)(v[j - 1] + chiffre / nb2);
      const uint64_t avant = valeur_tiges(v);
      v[j] = (int16_t)(chiffre % nb2);
      c.push_back(entre(avant, valeur_tiges(v)));
      if (j == 12) break;
    } else if (chiffre == 0 || j == 12) {
      ++j;
    } else {
      const int16_t dix = (int16_t)(chiffre * 10);
      v[j] = (int16_t)(dix / nb2);
      c.push_back(bit_competence(QUOTIENT));
      const uint64_t avant = valeur_tiges(v);
      v[j + 1] = (int16_t)(v[j + 1] + dix % nb2);
      c.push_back(entre(avant, valeur_tiges(v)));
      ++j;
    }
  }
  c.push_back(bit_competence(DIRECT_MOINS));  // the divisor taken away
  return c;
}

// ---- The operands

// The ranges of the designed series' operands, by operation and level.
struct Plage {
  uint32_t min1, max1, min2, max2;
};
const Plage PLAGES[4][2] = {
    {{7, 101, 2, 64}, {87, 2656, 15, 1819}},       // addition
    {{12, 101, 2, 64}, {24, 2656, 2, 1789}},       // subtraction
    {{3, 74, 2, 18}, {67, 2656, 2, 173}},          // multiplication
    {{10, 297, 2, 9}, {202, 74477, 2, 9}},         // division
};


OperationExo operation_de(int c) {
  if (c >= QUOTIENT) return OperationExo::division;
  if (c >= TABLE_2) return OperationExo::multiplication;
  if (c == DIRECT_MOINS || c == DIX_CINQ_MOINS || c == EMPRUNT_CHAINE) return OperationExo::soustraction;
  if ((c >= CINQ_MOINS_1 && c < DIX_PLUS_1) || (c >= DIX_MOINS_1 && c < DIX_CINQ_PLUS)) return OperationExo::soustraction;
  return OperationExo::addition;
}

int bits(Competences m) { return __builtin_popcountll(m); }

// What the plan knows of each skill.
struct Etat {
  Competences tenues = 0;     // held and not due
  Competences fragiles = 0;   // going wrong: brought back
  Competences nouvelles = 0;  // never practised
  bool placement = false;     // the skills met count, not how often
};

// How well an exercise serves the skills visees. In the placement: how
// many of them it meets. Else the share of its checks that need them
// first, then new skills met on the way, a few held ones alongside and the
// skills going wrong met again.
double note(const std::vector<Competences>& c, Competences visees, const Etat& e) {
  int avec = 0, fragiles = 0;
  Competences toutes = 0;
  for (Competences m : c) {
    avec += (m & visees) != 0;
    fragiles += (m & e.fragiles & ~visees) != 0;
    toutes |= m;
  }
  if (avec == 0) return -1;
  const double n = (double)c.size();
  // Short exercises first between equals: a series of twelve-check
  // exercises would drown what it is for.
  const double longueur = 0.05 * n;
  if (e.placement) return bits(toutes & visees) - longueur;
  const Competences autres = toutes & ~visees;
  return 10 * avec / n + std::min(2, bits(autres & e.nouvelles)) * 0.5 +
         std::min(3, bits(autres & e.tenues)) * 0.25 + 6 * fragiles / n - longueur;
}

const int CANDIDATS = 300;

// The best of many exercises drawn for the skills visees; false when none
// of them needs any.
bool choisir(Competences visees, OperationExo op, int niveau_max, const Etat& e, Hasard& h,
             ExerciceImpose& choisi) {
  double meilleure = -1;
  for (int n = 0; n < CANDIDATS; ++n) {
    const int16_t niveau = (int16_t)h.entre(1, (uint32_t)niveau_max);
    const Plage& p = PLAGES[(int)op][niveau - 1];
    ExerciceImpose x{op, niveau, h.entre(p.min1, p.max1), h.entre(p.min2, p.max2)};
    const double v = note(competences_exercice(x), visees, e);
    if (v > meilleure) {
      meilleure = v;
      choisi = x;
    }
  }
  return meilleure >= 0;
}

// ---- The skills chosen

// How urgent a skill is for the next exercise, given how many exercises
// of the series are already chosen for it (deja) and for its operation
// (famille): a skill going wrong comes back often; the others once, new
// ones before those still being learnt, each operation in turn.
double urgence(const records::Maitrise& m, bool due, int deja, int famille) {
  if (m.essais > 0 && m.p < 0.5) return 4 / (1 + deja / 4.0);
  const double tour = 1 + deja + famille / 2.0;
  if (m.essais == 0) return 1.5 / tour;
  if (!records::tenue(m)) return 1.2 / tour;
  return due ? 0.8 / tour : 0;
}

const int FRAGILES_AU_PLUS = 7;  // exercises of a series for the skills going wrong

// The skills of each operation, the easy ones and those of the exchanges.
Competences de_a(int premiere, int derniere) {
  Competences m = 0;
  for (int c = premiere; c <= derniere; ++c) m |= bit_competence(c);
  return m;
}

// A first look at every kind of skill, the easiest first: each exercise
// the one that meets the most skills of its kind not met before it.
PlanEntrainement placement(Hasard& h) {
  const Competences dix_plus_tous = de_a(dix_plus(1), dix_plus(9)) | bit_competence(DIX_CINQ_PLUS) |
                                    bit_competence(RETENUE_CHAINE);
  const Competences dix_moins_tous = de_a(dix_moins(1), dix_moins(9)) | bit_competence(DIX_CINQ_MOINS) |
                                     bit_competence(EMPRUNT_CHAINE);
  const struct {
    OperationExo op;
    Competences visees;
  } PAS[EXERCICES_PLACEMENT] = {
      {OperationExo::addition, bit_competence(DIRECT_PLUS) | de_a(cinq_plus(1), cinq_plus(4))},
      {OperationExo::addition, dix_plus_tous},
      {OperationExo::addition, dix_plus_tous},
      {OperationExo::soustraction, bit_competence(DIRECT_MOINS) | de_a(cinq_moins(1), cinq_moins(4))},
      {OperationExo::soustraction, dix_moins_tous},
      {OperationExo::soustraction, dix_moins_tous},
      {OperationExo::multiplication, de_a(table(2), table(9))},
      {OperationExo::division, de_a(QUOTIENT, CORRECTION)},
  };
  PlanEntrainement plan;
  plan.placement = true;
  Etat e;
  e.placement = true;
  Competences vues = 0;  // met by the exercises before: they count no more
  for (const auto& pas : PAS) {
    ExerciceImpose x{};
    const Competences visees = pas.visees & ~vues ? pas.visees & ~vues : pas.visees;
    if (!choisir(visees, pas.op, 2, e, h, x)) continue;
    for (Competences m : competences_exercice(x)) vues |= m;
    plan.visees[plan.nombre] = visees;
    plan.exercices[plan.nombre++] = x;
  }
  return plan;
}

}  // namespace

std::vector<Competences> competences_exercice(const ExerciceImpose& e) {
  const int op = (int)e.operation;
  if (op < 0 || op > 3 || e.niveau < 1 || e.niveau > 2) return {};
  const Plage& p = PLAGES[op][1];
  if (e.nb1 < 1 || e.nb1 > p.max1 || e.nb2 < 1 || e.nb2 > p.max2) return {};
  switch (e.operation) {
    case OperationExo::addition: return addition(e.nb1, e.nb2);
    case OperationExo::soustraction: return e.nb2 < e.nb1 ? soustraction(e.nb1, e.nb2) : std::vector<Competences>{};
    case OperationExo::multiplication: return multiplication(e.niveau, e.nb1, e.nb2);
    case OperationExo::division:
      if (e.nb2 < 2 || !FAISABLE(e.nb1, (int16_t)e.nb2)) return {};
      return division(e.nb1, (int16_t)e.nb2);
  }
  return {};
}

Entraineur::Entraineur(const records::Maitrises& m, uint32_t graine) : hasard_{graine} {
  bool jamais = true;
  for (const records::Maitrise& k : m.m) jamais = jamais && k.essais == 0;
  if (jamais) placement_ = ::placement(hasard_);
}

int Entraineur::nombre() const { return placement_.nombre > 0 ? placement_.nombre : EXERCICES_ENTRAINEMENT; }

bool Entraineur::suivant(const records::Maitrises& m, const std::string& aujourd_hui, ExerciceImpose& x,
                         Competences& visees) {
  if (faits_ >= nombre()) return false;
  if (placement_.nombre > 0) {
    x = placement_.exercices[faits_];
    visees = placement_.visees[faits_++];
    return true;
  }
  Etat e;
  bool due[NOMBRE_COMPETENCES];
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c) {
    due[c] = records::due(m.m[c], aujourd_hui);
    if (!due[c]) e.tenues |= bit_competence(c);
    if (m.m[c].essais > 0 && m.m[c].p < 0.5) e.fragiles |= bit_competence(c);
    if (m.m[c].essais == 0) e.nouvelles |= bit_competence(c);
  }
  for (;;) {
    int c = -1;
    double plus = 0;
    for (int k = 0; k < NOMBRE_COMPETENCES; ++k) {
      if (a_competence(impossibles_, k)) continue;
      if (a_competence(e.fragiles, k) && pour_fragiles_ >= FRAGILES_AU_PLUS) continue;
      const double u = urgence(m.m[k], due[k], deja_[k], par_operation_[(int)operation_de(k)]);
      if (u > plus) plus = u, c = k;  // between equals, the easier
    }
    if (c < 0) {  // all held: any held skill, for review
      c = (int)hasard_.entre(0, NOMBRE_COMPETENCES - 1);
      if (a_competence(impossibles_, c)) continue;
    }
    if (!choisir(bit_competence(c), operation_de(c), 2, e, hasard_, x)) {
      impossibles_ |= bit_competence(c);  // no exercise of the ranges needs it
      if (bits(impossibles_) == NOMBRE_COMPETENCES) return false;
      continue;
    }
    ++deja_[c];
    ++par_operation_[(int)operation_de(c)];
    pour_fragiles_ += a_competence(e.fragiles, c);
    visees = bit_competence(c);
    ++faits_;
    return true;
  }
}

PlanEntrainement plan_entrainement(const records::Maitrises& m, const std::string& aujourd_hui,
                                   uint32_t graine) {
  Entraineur entraineur(m, graine);
  PlanEntrainement plan;
  plan.placement = entraineur.placement();
  while (entraineur.suivant(m, aujourd_hui, plan.exercices[plan.nombre], plan.visees[plan.nombre])) ++plan.nombre;
  return plan;
}
