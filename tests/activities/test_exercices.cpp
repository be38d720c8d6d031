// The exercise series driven through the keyboard by a learner who knows the
// methods: every expected position is worked out here from the method, never
// asked of the program, and the learner's keys are typed from the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "abacus/abacus.h"
#include "activities/activities.h"
#include "activities/exercises/cadre_exo.h"
#include "langue/langue.h"
#include "platform/graphics.h"
#include "platform/run/machine.h"
#include "tests/apprenant.h"
#include "tests/outils.h"

namespace {

// ---- The learner's hand

// Rod -> value it must show (0 to 14: up to two five-beads and four ones).
using Tiges = std::vector<std::pair<int, int>>;

// The right-hand number in ordinary form on rods 3 to 12.
Tiges droite(uint32_t n) {
  Tiges t;
  for (int tige = 12; tige >= 3; --tige, n /= 10) t.push_back({tige, (int)(n % 10)});
  std::reverse(t.begin(), t.end());
  return t;
}

// The left-hand number from rod 0, and rod 2 cleared when it is short.
Tiges gauche(int n) {
  std::string s = std::to_string(n);
  Tiges t;
  for (size_t r = 0; r < 3; ++r) t.push_back({(int)r, r < s.size() ? s[r] - '0' : 0});
  return t;
}

// A step that goes wrong: the learner's rod 12 (or rod 0 on the left) is one
// off, then either "r" and the step done right, or the solution shown.
// Or "r" after an exact check, which is an ordinary key there.
enum class Faute { aucune, recommence, solution, r_apres_exact };

// Runs the tested steps of an exercise and counts them, so that a test can
// make one chosen step go wrong.
struct Deroule {
  Apprenant eleve;
  int etape = 0;            // tested steps so far
  int etape_fautive = -1;   // which one goes wrong
  Faute faute = Faute::aucune;
  // Where the script is cut to look at the abacus: just after the key that
  // follows the failed check ("r", or the key that asks for the solution).
  size_t coupe = std::string::npos;

  static Tiges fausse(Tiges t) {
    auto& [tige, v] = t.front().first == 0 ? t.front() : t.back();
    v = (v + 1) % 10;
    return t;
  }
  // A step of one or more checks ("r" takes them all up again).
  void etape_testee(int depart, const std::vector<Tiges>& positions) {
    bool choisie = etape++ == etape_fautive;
    bool rate = choisie && (faute == Faute::recommence || faute == Faute::solution);
    for (size_t n = 0; n < positions.size(); ++n)
      eleve.poser(depart, rate && n + 1 == positions.size() ? fausse(positions[n]) : positions[n]);
    if (rate && faute == Faute::recommence) {
      eleve.touche("r");
      coupe = eleve.script.size();
      for (const Tiges& p : positions) eleve.poser(depart, p);
    }
    eleve.touche(choisie && faute == Faute::r_apres_exact ? "r" : "x");  // after TEST
    if (rate && faute == Faute::solution) coupe = eleve.script.size();
    eleve.une_touche();  // the pause of TEST_FIN
  }
  void etape_testee(int depart, const Tiges& position) {
    etape_testee(depart, std::vector<Tiges>{position});
  }
};

// ---- The draws: the generator as the series use it

// The generator of the old compilers, as the machine seeded with `graine`
// gives it to the program: 15 bits out of a 32-bit state.
uint32_t etat_hasard = 1;
void semer(uint32_t graine) { etat_hasard = graine; }
int tirage_brut() {
  etat_hasard = etat_hasard * 1103515245u + 12345u;
  return (int)((etat_hasard / 65536u) % 32768u);
}

int hasard(int n) { return (int32_t)n * tirage_brut() / 32767; }

enum class Op { addition, soustraction, multiplication, division };

struct Operandes {
  uint32_t nb1, nb2;
};

const int16_t ADD_A[2][8] = {{7, 11, 32, 18, 43, 77, 81, 69}, {2, 8, 5, 5, 15, 17, 27, 37}};
const int16_t ADD_B[2][8] = {{123, 243, 951, 87, 267, 741, 1235, 2456},
                             {15, 46, 49, 118, 124, 537, 127, 1769}};
const int16_t SOUS_A[2][8] = {{12, 13, 32, 18, 43, 77, 81, 69}, {2, 3, 5, 5, 15, 17, 27, 37}};
const int16_t SOUS_B[2][8] = {{29, 24, 951, 87, 267, 741, 1235, 2456},
                              {4, 2, 49, 18, 124, 537, 127, 1769}};
const int16_t MULT_A[2][8] = {{3, 7, 11, 18, 43, 57, 21, 54}, {2, 3, 5, 6, 4, 11, 13, 11}};
const int16_t MULT_B[2][8] = {{123, 118, 251, 67, 167, 341, 935, 2456},
                              {2, 7, 11, 54, 24, 37, 76, 123}};
const int32_t DIV_A[2][8] = {{10, 12, 20, 27, 61, 126, 115, 277}, {2, 4, 6, 6, 5, 6, 7, 8}};
const int32_t DIV_B[2][8] = {{202, 1192, 2580, 5187, 9600, 11739, 10542, 74277},
                             {2, 7, 8, 5, 8, 3, 7, 8}};

// The rods of the division method as it goes, and whether no rod ever had
// to hold more than 14.
struct Division {
  std::vector<Tiges> positions;  // after each tested step of the method
  std::vector<int> pauses_avant; // key waits (explanations) before each step
  int pauses_fin = 0;            // explanations after the last step
  bool faisable = true;
};

Tiges tiges_de(const int v[13]) {
  Tiges t;
  for (int r = 3; r <= 12; ++r) t.push_back({r, v[r]});
  return t;
}

Division methode_division(uint32_t n, int d) {
  Division m;
  int v[13] = {0};
  std::string s = std::to_string(n);
  int nc = (int)s.size();
  for (int k = 0; k < nc; ++k) v[13 - nc + k] = s[k] - '0';
  int pauses = 0;
  auto pas = [&]() {
    m.positions.push_back(tiges_de(v));
    m.pauses_avant.push_back(pauses);
    pauses = 0;
    for (int r = 0; r < 13; ++r)
      if (v[r] > 14) m.faisable = false;
  };
  int j = 13 - nc;
  int chiffre = v[j];
  while (j <= 12) {
    int q = chiffre / d, r = chiffre % d;
    if (q > 0) {
      v[j - 1] += q;
      pas();
      v[j] = r;
      pas();
      if (j == 12) break;
      chiffre = v[j];
    } else if (chiffre == 0) {
      ++pauses;  // "La colonne est vide"
      if (j == 12) break;
      chiffre = v[++j];
    } else if (j == 12) {
      break;
    } else {
      ++pauses;  // "Multipliez mentalement"
      int dix = chiffre * 10;
      v[j] = dix / d;
      pas();
      v[j + 1] += dix % d;
      pas();
      chiffre = v[++j];
    }
  }
  m.pauses_fin = pauses;
  return m;
}

Operandes tirer(Op op, int niveau, int i) {
  bool n1 = niveau == 1;
  switch (op) {
    case Op::addition:
      if (n1) { int a = ADD_A[0][i] + hasard(20); return {(uint32_t)a, (uint32_t)(ADD_A[1][i] + hasard(10))}; }
      { int a = ADD_B[0][i] + hasard(200); return {(uint32_t)a, (uint32_t)(ADD_B[1][i] + hasard(50))}; }
    case Op::soustraction:
      if (n1) { int a = SOUS_A[0][i] + hasard(20); return {(uint32_t)a, (uint32_t)(SOUS_A[1][i] + hasard(10))}; }
      { int a = SOUS_B[0][i] + hasard(200); return {(uint32_t)a, (uint32_t)(SOUS_B[1][i] + hasard(20))}; }
    case Op::multiplication:
      if (n1) { int a = MULT_A[0][i] + hasard(20); return {(uint32_t)a, (uint32_t)(MULT_A[1][i] + hasard(5))}; }
      { int a = MULT_B[0][i] + hasard(200); return {(uint32_t)a, (uint32_t)(MULT_B[1][i] + hasard(50))}; }
    case Op::division:
      for (;;) {
        int a, b;
        if (n1) { a = DIV_A[0][i] + hasard(20); b = DIV_A[1][i] + hasard(2); }
        else { a = DIV_B[0][i] + hasard(200); b = DIV_B[1][i] + hasard(2); }
        if (methode_division((uint32_t)a, b).faisable) return {(uint32_t)a, (uint32_t)b};
      }
  }
  return {0, 0};
}

std::vector<Operandes> tirages(Op op, int niveau, unsigned graine) {
  semer(graine);
  std::vector<Operandes> v;
  for (int i = 0; i < 8; ++i) v.push_back(tirer(op, niveau, i));
  return v;
}

// A seed whose draw for exercise i gives these operands.
unsigned graine_pour(Op op, int niveau, int i, uint32_t nb1, uint32_t nb2) {
  for (unsigned g = 1; g < 2000000; ++g) {
    semer(g);
    for (int e = 0; e < i; ++e) tirer(op, niveau, e);
    Operandes o = tirer(op, niveau, i);
    if (o.nb1 == nb1 && o.nb2 == nb2) return g;
  }
  ADD_FAILURE() << "no seed gives " << nb1 << " and " << nb2;
  return 1;
}

// ---- The learner's work, exercise by exercise

struct Options_exo {
  bool laisse_gauche = false;  // beads left on rods 0 to 2 at the end
  // The learner's own forms: the first number of a subtraction, the rods of
  // a division's steps. Left empty, the method's ordinary form.
  std::function<Tiges(Operandes)> premier_nombre;
  std::function<void(Operandes, Division&)> retouche_division;
};

int chiffre_de(uint32_t n, int tige) { return (int)(n / PUISSANCE10(12 - tige) % 10); }

void addition(Deroule& d, Operandes o, int) {
  d.etape_testee(12, droite(o.nb1));
  d.etape_testee(12, droite(o.nb1 + o.nb2));
}

// The subtraction as the program explains it; before each rod the abacus
// shows nb1m in ordinary form, since the learner always leaves it so.
void soustraction(Deroule& d, Operandes o, int, const Options_exo& opt) {
  d.etape_testee(12, opt.premier_nombre ? opt.premier_nombre(o) : droite(o.nb1));
  uint32_t nb1m = o.nb1;
  std::string s = std::to_string(o.nb2);
  int nbc2 = (int)s.size();
  for (int i = 13 - nbc2; i <= 12; ++i) {
    int c2 = s[i - 13 + nbc2] - '0';
    if (c2 == 0) continue;
    uint32_t p = PUISSANCE10(12 - i);
    if (chiffre_de(nb1m, i) >= c2) {
      nb1m -= c2 * p;
      d.etape_testee(12, droite(nb1m));
      continue;
    }
    d.eleve.une_touche();  // "Enlevez"
    d.eleve.une_touche();  // "On ne peut pas soustraire directement"
    if (chiffre_de(nb1m, i - 1) == 0) {
      int k = i - 2;
      while (chiffre_de(nb1m, k) == 0) --k;
      d.eleve.une_touche();  // "Il n'y a pas de boules"
      if (chiffre_de(nb1m, k) == 5) {
        d.eleve.une_touche();  // "Il faut descendre le 5"
        d.eleve.une_touche();  // after the exchange
      }
      d.eleve.une_touche();  // "c'est-à-dire"
      for (int z = k; z <= i - 2; ++z) {
        d.eleve.une_touche();
        d.eleve.une_touche();
      }
      d.eleve.une_touche();  // "Comme ceci !"
    } else if (chiffre_de(nb1m, i - 1) == 5) {
      d.eleve.une_touche();
      d.eleve.une_touche();
    }
    nb1m -= 10 * p;
    d.etape_testee(12, droite(nb1m));
    nb1m += (10 - c2) * p;
    d.etape_testee(12, droite(nb1m));
  }
  d.eleve.une_touche();  // "On obtient bien"
}

void fin_gauche(Deroule& d, const Options_exo& opt) {
  if (opt.laisse_gauche) {
    d.eleve.poser(0, {});
    d.eleve.une_touche();  // "Vous avez fait des erreurs..."
  } else {
    d.eleve.poser(0, gauche(0));
  }
  d.eleve.une_touche();  // "Voici le résultat final"
}

int place(int p) { return (int)PUISSANCE10(p); }

void multiplication(Deroule& d, Operandes o, int niveau, const Options_exo& opt) {
  std::string m1 = std::to_string(o.nb1), m2 = std::to_string(o.nb2);
  int nc1 = (int)m1.size(), nc2 = (int)m2.size();
  d.etape_testee(0, gauche((int)o.nb2));
  uint32_t nombre = o.nb1 * PUISSANCE10(nc2);
  d.etape_testee(12, droite(nombre));
  for (int j = nc1; j >= 1; --j) {
    uint32_t dj = (uint32_t)(m1[j - 1] - '0') * PUISSANCE10(nc1 - j);
    std::vector<Tiges> groupe;
    if (niveau == 1) {
      for (int l = nc2; l >= 1; --l) {
        nombre += dj * (uint32_t)(m2[l - 1] - '0') * place(nc2 - l);
        groupe.push_back(droite(nombre));
      }
    } else {
      nombre += dj * o.nb2;
      groupe.push_back(droite(nombre));
    }
    d.etape_testee(12, groupe);
    nombre -= dj * PUISSANCE10(nc2);
    d.etape_testee(12, droite(nombre));
  }
  fin_gauche(d, opt);
}

void division(Deroule& d, Operandes o, int, const Options_exo& opt) {
  d.etape_testee(0, gauche((int)o.nb2));
  d.etape_testee(12, droite(o.nb1));
  Division m = methode_division(o.nb1, (int)o.nb2);
  if (opt.retouche_division) opt.retouche_division(o, m);
  for (size_t n = 0; n < m.positions.size(); ++n) {
    for (int p = 0; p < m.pauses_avant[n]; ++p) d.eleve.une_touche();
    d.etape_testee(12, m.positions[n]);
  }
  for (int p = 0; p < m.pauses_fin; ++p) d.eleve.une_touche();
  fin_gauche(d, opt);
}

// What the test asks of one run of a series.
struct Plan {
  Op op;
  int niveau;
  unsigned graine;
  int exercices = 8;           // the learner presses Esc after this many
  int exercice_fautif = -1;    // the exercise with a step that goes wrong
  int etape_fautive = 0;       // which tested step of it
  Faute faute = Faute::aucune;
  Options_exo options;
  const char* langue = "fr";   // the language of the texts
  Plan(Op o, int n, unsigned g) : op(o), niveau(n), graine(g) {}
};

std::string script_de(const Plan& plan, std::vector<Operandes>& ops, size_t* coupe = nullptr) {
  ops = tirages(plan.op, plan.niveau, plan.graine);
  Apprenant eleve;
  for (int i = 0; i < plan.exercices; ++i) {
    Deroule d;
    d.eleve = eleve;
    if (i == plan.exercice_fautif) {
      d.etape_fautive = plan.etape_fautive;
      d.faute = plan.faute;
    }
    d.eleve.une_touche();  // the operation display
    switch (plan.op) {
      case Op::addition: addition(d, ops[i], plan.niveau); break;
      case Op::soustraction: soustraction(d, ops[i], plan.niveau, plan.options); break;
      case Op::multiplication: multiplication(d, ops[i], plan.niveau, plan.options); break;
      case Op::division: division(d, ops[i], plan.niveau, plan.options); break;
    }
    bool erreur = (i == plan.exercice_fautif && plan.faute != Faute::r_apres_exact) ||
                  plan.options.laisse_gauche;
    if (!erreur) d.eleve.une_touche();  // "Bravo !!!"
    if (coupe && d.coupe != std::string::npos) *coupe = d.coupe;
    eleve = d.eleve;
    if (i == 7) break;  // the last end prompt reads no key
    eleve.touche(i + 1 == plan.exercices ? "<esc>" : "x");
  }
  return eleve.script;
}

void lance(Op op, int niveau) {
  switch (op) {
    case Op::addition: EX_ADDITION(niveau); break;
    case Op::soustraction: EX_SOUSTRACTION(niveau); break;
    case Op::multiplication: EX_MULTIPLICATION(niveau); break;
    case Op::division: EX_DIVISION(niveau); break;
  }
}

int compte(const std::string& s) {
  std::vector<std::string> t = textes();
  return (int)std::count(t.begin(), t.end(), s);
}

// Runs the plan; the series must end exactly when the learner's keys do.
std::vector<Operandes> jouer_plan(const Plan& plan) {
  std::vector<Operandes> ops;
  std::string script = script_de(plan, ops);
  demarrer(Adaptateur::vga, 0, plan.graine);  // the program's generator starts from it
  langue::choisir(plan.langue);
  machine_effacer_trace();
  EXPECT_TRUE(jouer(script, [&] { lance(plan.op, plan.niveau); })) << "waiting for a key";
  EXPECT_TRUE(machine_touches_epuisees()) << "keys left over";
  EXPECT_EQ(machine_nombre_erreurs(), 0);
  return ops;
}

std::string nom(Op op) {
  const char* n[] = {"addition", "soustraction", "multiplication", "division"};
  return n[(int)op];
}

}  // namespace

// ---- Every step right, every series, both levels

// In English too, where the learner reads only English screens.
TEST(Exercices, ChaqueSerieSansFauteDonneHuitBravo) {
  for (const std::string& code : langue::connues())
    for (Op op : {Op::addition, Op::soustraction, Op::multiplication, Op::division})
      for (int niveau : {1, 2})
        for (unsigned graine : {7u, 2024u}) {
          SCOPED_TRACE(nom(op) + " niveau " + std::to_string(niveau) + " graine " +
                       std::to_string(graine) + " " + code);
          Plan plan{op, niveau, graine};
          plan.langue = code.c_str();
          jouer_plan(plan);
          EXPECT_EQ(compte(traduire("Bravo !!!")), 8);
          EXPECT_EQ(compte(traduire("Vous avez fait des erreurs !")), 0);
          // The eighth exercise goes to the closing screen without a key.
          EXPECT_EQ(compte(traduire("Fin de l'exercice.")), 8);
          EXPECT_TRUE(texte_vu(traduire("FIN DES")));
          if (code != "fr") {
            for (const std::string& t : textes()) EXPECT_FALSE(en_francais(t)) << t;
          }
        }
  langue::choisir("fr");
}

// ---- A wrong step: the solution, or "r" and the step again

TEST(Exercices, UneEtapeFausseOteLeBravoDeSonExercice) {
  struct Cas {
    Op op;
    int niveau;
    int etape;
  };
  const Cas cas[] = {
      {Op::addition, 1, 0},       {Op::addition, 2, 1},       {Op::soustraction, 1, 1},
      {Op::soustraction, 2, 2},   {Op::multiplication, 1, 0}, {Op::multiplication, 1, 2},
      {Op::multiplication, 2, 3}, {Op::division, 1, 0},       {Op::division, 1, 2},
      {Op::division, 2, 3},
  };
  for (const Cas& c : cas)
    for (Faute f : {Faute::recommence, Faute::solution}) {
      SCOPED_TRACE(nom(c.op) + " niveau " + std::to_string(c.niveau) + " étape " +
                   std::to_string(c.etape) + (f == Faute::solution ? " solution" : " r"));
      Plan p{c.op, c.niveau, 11};
      p.exercice_fautif = 3;
      p.etape_fautive = c.etape;
      p.faute = f;
      jouer_plan(p);
      EXPECT_EQ(compte("Bravo !!!"), 7);
      EXPECT_EQ(compte("Vous avez fait des erreurs !"), 1);
      EXPECT_EQ(compte("Voici la solution"), f == Faute::solution ? 1 : 0);
    }
}

TEST(Exercices, RApresUnResultatExactEstUneToucheOrdinaire) {
  for (Op op : {Op::addition, Op::multiplication}) {
    SCOPED_TRACE(nom(op));
    Plan p{op, 1, 3};
    p.exercices = 2;
    p.exercice_fautif = 1;
    p.etape_fautive = op == Op::addition ? 0 : 2;
    p.faute = Faute::r_apres_exact;
    jouer_plan(p);
    EXPECT_EQ(compte("Bravo !!!"), 2);
  }
}

// ---- The worked cases

namespace {
// Runs exercises up to index i with the operands wanted there, Esc at its
// end prompt.
std::vector<Operandes> jusqua(Op op, int niveau, int i, uint32_t nb1, uint32_t nb2) {
  Plan p{op, niveau, graine_pour(op, niveau, i, nb1, nb2)};
  p.exercices = i + 1;
  std::vector<Operandes> ops = jouer_plan(p);
  EXPECT_EQ(ops[i].nb1, nb1);
  EXPECT_EQ(ops[i].nb2, nb2);
  EXPECT_EQ(compte("Bravo !!!"), i + 1);
  EXPECT_TRUE(texte_vu("FIN DES")) << "Esc at the end prompt closes the series";
  return ops;
}
}  // namespace

// The texts drawn since the last time `debut` was: the last exercise's.
static std::vector<std::string> textes_depuis(const std::string& debut) {
  std::vector<std::string> t = textes();
  auto it = std::find(t.rbegin(), t.rend(), debut);
  return std::vector<std::string>(it == t.rend() ? t.begin() : it.base(), t.end());
}

static bool parmi(const std::vector<std::string>& t, const std::string& s) {
  return std::find(t.begin(), t.end(), s) != t.end();
}

TEST(Exercices, SoustractionsAvecEmprunt) {
  struct Cas {
    int niveau, i;
    uint32_t nb1, nb2;
    std::vector<std::string> vus, pas_vus;
  };
  const Cas cas[] = {
      {1, 2, 32, 5, {"Donc enlevez 1 boule"}, {"Il faut descendre le 5 pour pouvoir enlever",
                                               "Comme ceci !"}},
      {2, 0, 53, 7, {"Il faut descendre le 5 pour pouvoir enlever", "Donc enlevez 1 boule"},
       {"Comme ceci !"}},
      {2, 0, 103, 5, {"''1 boule en vaut 10 dans la colonne suivante''.", "Comme ceci !",
                      "Effectuer le même travail"}, {"Donc enlevez 1 boule"}},
      {2, 2, 951, 49, {"Enlevez", "Donc enlevez 1 boule"}, {"Comme ceci !"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.nb1) + " - " + std::to_string(c.nb2));
    jusqua(Op::soustraction, c.niveau, c.i, c.nb1, c.nb2);
    std::vector<std::string> t = textes_depuis("Affichez le 1er nombre :");
    for (const std::string& s : c.vus) EXPECT_TRUE(parmi(t, s)) << s;
    for (const std::string& s : c.pas_vus) EXPECT_FALSE(parmi(t, s)) << s;
    EXPECT_EQ(VALEUR_TIGES(3, 12), c.nb1 - c.nb2);
  }
}

TEST(Exercices, MultiplicationsDesExemples) {
  struct Cas {
    int niveau, i;
    uint32_t nb1, nb2;
    std::vector<std::string> nombres;  // the products and digits shown, in order
  };
  const Cas cas[] = {
      {1, 1, 7, 3, {"21", "7"}},
      {2, 0, 123, 2, {"6", "3", "40", "20", "200", "100"}},
      {1, 5, 57, 11, {"7", "70", "7", "50", "500", "50"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.nb1) + " x " + std::to_string(c.nb2));
    jusqua(Op::multiplication, c.niveau, c.i, c.nb1, c.nb2);
    EXPECT_EQ(VALEUR_TIGES(3, 12), c.nb1 * c.nb2);
    // The numbers of the last exercise's steps, in the order shown.
    std::vector<std::string> t = textes();
    auto debut = std::find(t.rbegin(), t.rend(), "Affichez maintenant le multiplicande").base();
    std::vector<std::string> vus;
    for (auto it = debut; it != t.end(); ++it)
      if (*it == "des chiffres courants." || *it == "chiffre courant et du multiplicateur." ||
          *it == "que vous avez utilisé dans le calcul")
        vus.push_back(*(it + 1));
    EXPECT_EQ(vus, c.nombres);
  }
}

TEST(Exercices, DivisionsDesExemples) {
  struct Cas {
    int niveau, i;
    uint32_t nb1, nb2;
    int rod11_max;  // the most rod 11 held on the way, two five-beads counting 10
  };
  const Cas cas[] = {{1, 3, 27, 6, 4}, {1, 5, 126, 6, 6}, {2, 1, 1192, 7, 14}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.nb1) + " / " + std::to_string(c.nb2));
    jusqua(Op::division, c.niveau, c.i, c.nb1, c.nb2);
    EXPECT_EQ(VALEUR_TIGES(3, 12), (c.nb1 / c.nb2) * 10 + c.nb1 % c.nb2);
    Division m = methode_division(c.nb1, (int)c.nb2);
    int plus = 0;
    for (const Tiges& t : m.positions)
      for (auto [tige, v] : t)
        if (tige == 11) plus = std::max(plus, v);
    EXPECT_EQ(plus, c.rod11_max);
  }
  jusqua(Op::division, 1, 5, 126, 6);
  // The empty rod: its line and mark first, then the hint of the top bar.
  std::vector<std::string> t = textes_depuis("Affichez le diviseur à gauche");
  auto vide = std::find(t.begin(), t.end(), "La colonne est vide, on passe donc à la suivante.");
  ASSERT_NE(vide, t.end());
  EXPECT_NE(*(vide - 1), "écran suivant : une touche");
  EXPECT_NE(std::find(vide, std::min(vide + 5, t.end()), "écran suivant : une touche"),
            std::min(vide + 5, t.end()));
}

// ---- The left-hand number left on the abacus

TEST(Exercices, PerlesLaisseesAGaucheALaFin) {
  for (Op op : {Op::multiplication, Op::division}) {
    SCOPED_TRACE(nom(op));
    Plan p{op, 1, 5};
    p.exercices = 1;
    p.options.laisse_gauche = true;
    std::vector<Operandes> ops = jouer_plan(p);
    EXPECT_TRUE(texte_vu("Vous avez fait des erreurs..."));
    EXPECT_EQ(compte("Bravo !!!"), 0);
    uint64_t attendu = op == Op::multiplication
                           ? ops[0].nb1 * ops[0].nb2
                           : (ops[0].nb1 / ops[0].nb2) * 10 + ops[0].nb1 % ops[0].nb2;
    EXPECT_EQ(VALEUR_TIGES(3, 12), attendu);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(T[0][c] + T[1][c], 0) << "rod " << c;
  }
}

// ---- The menu

TEST(Exercices, MenuDesExercices) {
  demarrer();
  machine_effacer_trace();
  // Unlisted keys only redraw the menu; Esc goes back.
  EXPECT_TRUE(jouer("a z 9 <esc>", [] { MENU_EXO(); }));
  EXPECT_EQ(compte("  8- Division niveau 2"), 4);
  EXPECT_TRUE(texte_vu("esc- Retour au menu principal"));
  EXPECT_FALSE(texte_vu("niveau"));

  // The digit, the keypad key in its place and the capital letter with
  // that key's code (H is 72, the Up arrow) start the same series.
  for (const ChoixOperation& c : CHOIX_OPERATIONS)
    for (const char* touche : c.touches) {
      SCOPED_TRACE(touche);
      demarrer();
      machine_effacer_trace();
      // The series waits at its operation display when the keys run out.
      EXPECT_FALSE(jouer(std::string(touche), [] { MENU_EXO(); }));
      EXPECT_TRUE(texte_vu(c.serie));
      std::vector<std::string> t = textes();
      auto it = std::find(t.begin(), t.end(), "niveau");
      ASSERT_NE(it, t.end());
      EXPECT_EQ(*(it + 1), c.niveau);
      EXPECT_TRUE(texte_vu("écran suivant : une touche   cours : c"));
    }
}

// ---- What the abacus shows when the learner retries or gets the solution

namespace {
bool forme_ordinaire_droite() {
  for (int c = 3; c <= 12; ++c)
    if (T[0][c] < -1 || T[1][c] > 4) return false;
  return true;
}
}  // namespace

TEST(Exercices, RemiseEtSolutionDeChaqueSorteDEtape) {
  struct Cas {
    const char* quoi;
    Op op;
    int niveau, i;
    uint32_t nb1, nb2;
    int etape;
    Faute faute;
    uint64_t droite;                          // rods 3 to 12 then
    int gauche;                               // rods 0 to 2, rod 0 weighing 100
    bool ordinaire;                           // rods 3 to 12 in ordinary form
    std::map<int, std::pair<int, int>> etats;  // rods whose beads are checked
  };
  const Cas cas[] = {
      {"addition, first number: emptied", Op::addition, 1, 0, 12, 4, 0, Faute::recommence,
       0, 0, true, {}},
      {"addition, second number: the first alone", Op::addition, 1, 0, 12, 4, 1,
       Faute::recommence, 12, 0, true, {}},
      {"subtraction, first number: the learner's beads stay", Op::soustraction, 1, 2, 32, 5, 0,
       Faute::recommence, 33, 0, true, {}},
      {"subtraction 53 - 7, borrow after the five came down: back to 53 with its five",
       Op::soustraction, 2, 0, 53, 7, 1, Faute::recommence, 53, 0, true, {{11, {-1, 0}}}},
      {"subtraction 103 - 5, borrow after the demonstration: back to 103", Op::soustraction, 2,
       0, 103, 5, 1, Faute::recommence, 103, 0, true, {{10, {0, 1}}, {11, {0, 0}}}},
      {"multiplication, multiplier: emptied", Op::multiplication, 1, 5, 57, 11, 0,
       Faute::recommence, 0, 0, true, {}},
      {"multiplication, multiplicand: the right-hand beads stay", Op::multiplication, 2, 0, 123,
       2, 1, Faute::recommence, 1231, 200, true, {}},
      {"multiplication 57 x 11, the group of two products: the value before the group",
       Op::multiplication, 1, 5, 57, 11, 2, Faute::recommence, 5700, 110, true, {}},
      {"multiplication 57 x 11, a wrong group: the solution and the multiplier",
       Op::multiplication, 1, 5, 57, 11, 2, Faute::solution, 5777, 110, true, {}},
      {"division, divisor: emptied", Op::division, 1, 3, 27, 6, 0, Faute::recommence, 0, 0,
       true, {}},
      {"division, dividend: the right-hand beads stay", Op::division, 1, 3, 27, 6, 1,
       Faute::recommence, 28, 600, true, {}},
      {"division 1192 / 7, a wrong carry: 14 on rod 11 without exchange", Op::division, 2, 1,
       1192, 7, 5, Faute::solution, 1642, 700, false, {{11, {-2, 4}}, {10, {-1, 0}}}},
      {"division 1192 / 7, quotient retried: the pending remainder as it was", Op::division, 2,
       1, 1192, 7, 6, Faute::recommence, 1642, 700, false, {{11, {-2, 4}}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Plan p{c.op, c.niveau, graine_pour(c.op, c.niveau, c.i, c.nb1, c.nb2)};
    p.exercices = c.i + 1;
    p.exercice_fautif = c.i;
    p.etape_fautive = c.etape;
    p.faute = c.faute;
    std::vector<Operandes> ops;
    size_t coupe = std::string::npos;
    std::string script = script_de(p, ops, &coupe);
    ASSERT_NE(coupe, std::string::npos);
    demarrer(Adaptateur::vga, 0, p.graine);
    EXPECT_FALSE(jouer(script.substr(0, coupe), [&] { lance(c.op, c.niveau); }));
    EXPECT_EQ(machine_nombre_erreurs(), 0);
    EXPECT_EQ(VALEUR_TIGES(3, 12), c.droite);
    EXPECT_EQ(VALEUR_TIGES(0, 2), c.gauche);
    if (c.ordinaire) {
      EXPECT_TRUE(forme_ordinaire_droite());
    }
    for (auto [tige, etat] : c.etats) {
      EXPECT_EQ(T[0][tige], etat.first) << "rod " << tige;
      EXPECT_EQ(T[1][tige], etat.second) << "rod " << tige;
    }
  }
}

// ---- The learner's own forms

TEST(Exercices, DivisionEchangeDansLaColonneDeGauche) {
  // 1192 / 7: in the carry that makes rod 11 hold 14, the learner exchanges
  // ten of it into rod 10 instead. The same values pass every check; the
  // steps that follow build on the learner's rods.
  Plan p{Op::division, 2, graine_pour(Op::division, 2, 1, 1192, 7)};
  p.exercices = 2;
  p.options.retouche_division = [](Operandes o, Division& m) {
    if (o.nb1 != 1192 || o.nb2 != 7) return;
    auto poser = [&](size_t n, int tige, int v) {
      for (auto& [t, val] : m.positions[n])
        if (t == tige) val = v;
    };
    poser(3, 10, 6), poser(3, 11, 4);  // carry: 1642 as 6 and 4
    poser(4, 10, 8), poser(4, 11, 4);  // quotient 2 on rod 10
    poser(5, 10, 8), poser(5, 11, 0);  // rod 11 emptied
  };
  jouer_plan(p);
  EXPECT_EQ(compte("Bravo !!!"), 2);
  EXPECT_EQ(VALEUR_TIGES(3, 12), 1802u);
  std::vector<std::string> t = textes_depuis("Voici le résultat final (quotient et reste)");
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[0], "170");
  EXPECT_EQ(t[1], "2");
}

TEST(Exercices, SoustractionSansTigeAGauchePourEmprunter) {
  // 14 - 12 with the first number set as 14 on rod 12 alone: no rod left of
  // rod 11 holds a bead. The number is shown in ordinary form and the
  // subtraction goes on from there.
  Plan p{Op::soustraction, 1, graine_pour(Op::soustraction, 1, 1, 14, 12)};
  p.exercices = 2;
  p.options.premier_nombre = [](Operandes o) {
    return o.nb1 == 14 ? Tiges{{11, 0}, {12, 14}} : droite(o.nb1);
  };
  jouer_plan(p);
  EXPECT_EQ(compte("Bravo !!!"), 2);
  EXPECT_EQ(VALEUR_TIGES(3, 12), 2u);
  EXPECT_FALSE(texte_vu("Comme ceci !"));
}

TEST(Exercices, DivisionTireEncoreQuandUneTigeDepasserait14) {
  // A seed whose first draw for exercise 2 of level 1 would ask a rod to
  // hold more than 14: the program draws again, as the learner's model does.
  unsigned graine = 0;
  for (unsigned g = 1; g < 200000 && !graine; ++g) {
    semer(g);
    for (int e = 0; e < 2; ++e) tirer(Op::division, 1, e);
    int a = DIV_A[0][2] + hasard(20), b = DIV_A[1][2] + hasard(2);
    if (!methode_division((uint32_t)a, b).faisable) graine = g;
  }
  ASSERT_NE(graine, 0u);
  // The learner's keys follow the second draw: the run only ends as they do
  // when the program drew again too.
  Plan p{Op::division, 1, graine};
  p.exercices = 3;
  std::vector<Operandes> ops = jouer_plan(p);
  EXPECT_EQ(compte("Bravo !!!"), 3);
  EXPECT_TRUE(methode_division(ops[2].nb1, (int)ops[2].nb2).faisable);
}
