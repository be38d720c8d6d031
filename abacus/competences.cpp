// The abacus skills of a step, found by working the step digit by digit on
// the rods in their ordinary form, as the method teaches it.
#include "abacus/competences.h"

#include <cstring>
#include <string>

#include "langue/langue.h"

namespace {

// The names that are words are the catalogue's; the moves read alike in
// every language.
const struct {
  const char* code;
  const char* nom;
} COMPETENCES[NOMBRE_COMPETENCES] = {
    {"direct+", N_("ajout direct")},
    {"direct-", N_("retrait direct")},
    {"cinq+1", "+1 = +5 -4"},
    {"cinq+2", "+2 = +5 -3"},
    {"cinq+3", "+3 = +5 -2"},
    {"cinq+4", "+4 = +5 -1"},
    {"cinq-1", "-1 = -5 +4"},
    {"cinq-2", "-2 = -5 +3"},
    {"cinq-3", "-3 = -5 +2"},
    {"cinq-4", "-4 = -5 +1"},
    {"dix+1", "+1 = +10 -9"},
    {"dix+2", "+2 = +10 -8"},
    {"dix+3", "+3 = +10 -7"},
    {"dix+4", "+4 = +10 -6"},
    {"dix+5", "+5 = +10 -5"},
    {"dix+6", "+6 = +10 -4"},
    {"dix+7", "+7 = +10 -3"},
    {"dix+8", "+8 = +10 -2"},
    {"dix+9", "+9 = +10 -1"},
    {"dix-1", "-1 = -10 +9"},
    {"dix-2", "-2 = -10 +8"},
    {"dix-3", "-3 = -10 +7"},
    {"dix-4", "-4 = -10 +6"},
    {"dix-5", "-5 = -10 +5"},
    {"dix-6", "-6 = -10 +4"},
    {"dix-7", "-7 = -10 +3"},
    {"dix-8", "-8 = -10 +2"},
    {"dix-9", "-9 = -10 +1"},
    {"dix-cinq+", N_("dix et cinq (+)")},
    {"dix-cinq-", N_("dix et cinq (-)")},
    {"retenue-chaine", N_("retenue en chaîne")},
    {"emprunt-chaine", N_("emprunt en chaîne")},
    {"table-2", N_("table de 2")},
    {"table-3", N_("table de 3")},
    {"table-4", N_("table de 4")},
    {"table-5", N_("table de 5")},
    {"table-6", N_("table de 6")},
    {"table-7", N_("table de 7")},
    {"table-8", N_("table de 8")},
    {"table-9", N_("table de 9")},
    {"quotient", N_("quotient trouvé")},
    {"correction", N_("quotient corrigé")},
};

// The rods as digits, units first; a carry may need one rod more.
const int CHIFFRES = 21;
struct Chiffres {
  int d[CHIFFRES] = {};
};

Chiffres chiffres_de(uint64_t n) {
  Chiffres c;
  for (int p = 0; p < CHIFFRES && n != 0; ++p, n /= 10) c.d[p] = (int)(n % 10);
  return c;
}

// A digit's beads: the five-bead (0 or 1) and the one-beads (0 to 4).
int cinq(int v) { return v >= 5 ? 1 : 0; }
int unites(int v) { return v % 5; }

// k added to the digit at place p; en_retenue: the 1 a carry brings.
void ajouter_chiffre(Chiffres& c, int p, int k, Competences& m, bool en_retenue) {
  if (k == 0 || p >= CHIFFRES) return;
  const int v = c.d[p];
  if (v + k <= 9) {
    // Two five-beads would make ten: only the one-beads can run short. A
    // carry taken directly is the "+10" of its complement, nothing more.
    if (unites(v) + unites(k) >= 5) m |= bit_competence(cinq_plus(k));
    else if (!en_retenue) m |= bit_competence(DIRECT_PLUS);
    c.d[p] = v + k;
    return;
  }
  const int complement = 10 - k;
  if (en_retenue) m |= bit_competence(RETENUE_CHAINE);  // a 9 passes the carry on
  else if (cinq(v) && complement < 5 && unites(v) < complement) m |= bit_competence(DIX_CINQ_PLUS);
  else m |= bit_competence(dix_plus(k));
  c.d[p] = v - complement;
  ajouter_chiffre(c, p + 1, 1, m, true);
}

// k taken from the digit at place p; en_emprunt: the 1 a borrow takes.
void retirer_chiffre(Chiffres& c, int p, int k, Competences& m, bool en_emprunt) {
  if (k == 0 || p >= CHIFFRES) return;
  const int v = c.d[p];
  if (v >= k) {
    const bool direct = unites(v) >= unites(k) && cinq(v) >= cinq(k);
    if (!direct) m |= bit_competence(cinq_moins(k));
    else if (!en_emprunt) m |= bit_competence(DIRECT_MOINS);  // a borrow taken directly is the "-10"
    c.d[p] = v - k;
    return;
  }
  const int complement = 10 - k;
  if (en_emprunt) m |= bit_competence(EMPRUNT_CHAINE);  // a 0 passes the borrow on
  else if (!cinq(v) && complement < 5 && unites(v) + complement >= 5) m |= bit_competence(DIX_CINQ_MOINS);
  else m |= bit_competence(dix_moins(k));
  c.d[p] = v + complement;
  retirer_chiffre(c, p + 1, 1, m, true);
}

// The digits of n from the highest, each with its place.
template <class F>
void chaque_chiffre(uint64_t n, F f) {
  const Chiffres c = chiffres_de(n);
  for (int p = CHIFFRES - 1; p >= 0; --p)
    if (c.d[p] != 0) f(p, c.d[p]);
}

Competences ajout(uint64_t avant, uint64_t nombre) {
  Chiffres c = chiffres_de(avant);
  Competences m = 0;
  chaque_chiffre(nombre, [&](int p, int k) { ajouter_chiffre(c, p, k, m, false); });
  return m;
}

Competences retrait(uint64_t avant, uint64_t nombre) {
  if (nombre > avant) return 0;  // no such step on the abacus
  Chiffres c = chiffres_de(avant);
  Competences m = 0;
  chaque_chiffre(nombre, [&](int p, int k) { retirer_chiffre(c, p, k, m, false); });
  return m;
}

// The facts of a digit times each digit of the other factor; a factor of 0
// or 1 asks for no table.
Competences faits(uint64_t a, uint64_t b) {
  Competences m = 0;
  chaque_chiffre(a, [&](int, int x) {
    chaque_chiffre(b, [&](int, int y) {
      if (x >= 2 && y >= 2) m |= bit_competence(table(x > y ? x : y));
    });
  });
  return m;
}

uint64_t valeur(const int16_t tiges[13]) {
  uint64_t v = 0;
  for (int t = 3; t <= 12; ++t) v = 10 * v + (uint64_t)(tiges[t] < 0 ? 0 : tiges[t]);
  return v;
}

}  // namespace

const char* code_competence(int c) {
  return c >= 0 && c < NOMBRE_COMPETENCES ? COMPETENCES[c].code : "";
}

const char* nom_competence(int c) {
  return c >= 0 && c < NOMBRE_COMPETENCES ? COMPETENCES[c].nom : "";
}

int competence_du_code(const char* code) {
  for (int c = 0; code && c < NOMBRE_COMPETENCES; ++c)
    if (std::strcmp(COMPETENCES[c].code, code) == 0) return c;
  return -1;
}

std::string codes_competences(Competences m) {
  std::string codes;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c)
    if (a_competence(m, c)) codes += (codes.empty() ? "" : " ") + std::string(COMPETENCES[c].code);
  return codes;
}

Competences competences_des_codes(const std::string& codes) {
  Competences m = 0;
  for (size_t debut = 0; debut < codes.size();) {
    size_t fin = codes.find(' ', debut);
    if (fin == std::string::npos) fin = codes.size();
    const int c = competence_du_code(codes.substr(debut, fin - debut).c_str());
    if (c >= 0) m |= bit_competence(c);
    debut = fin + 1;
  }
  return m;
}

Competences competences_nombre(uint64_t avant, const Geste& g) {
  switch (g.sorte) {
    case SorteGeste::ajoute: return ajout(avant, g.nombre);
    case SorteGeste::retire: return retrait(avant, g.nombre);
    case SorteGeste::multiplie:
      return faits(g.nombre, g.facteur) | ajout(avant, (uint64_t)g.nombre * g.facteur);
    default: return 0;
  }
}

Competences competences_geste(const int16_t tiges[13], const Geste& g) {
  if (g.sorte != SorteGeste::divise) return competences_nombre(valeur(tiges), g);
  if (g.tige < 1 || g.tige > 12 || g.facteur == 0 || tiges[g.tige] < (int)g.facteur) return 0;
  return bit_competence(tiges[g.tige - 1] != 0 ? CORRECTION : QUOTIENT);
}

Geste geste_entre(uint64_t avant, uint64_t apres) {
  Geste g;
  if (apres > avant) g.sorte = SorteGeste::ajoute, g.nombre = (uint32_t)(apres - avant);
  else if (apres < avant) g.sorte = SorteGeste::retire, g.nombre = (uint32_t)(avant - apres);
  return g;
}
