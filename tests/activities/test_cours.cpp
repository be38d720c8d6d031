// The course: the menu, and each lesson run through the keyboard to its end,
// with the abacus read at the moments the learner is asked for a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abacus/abacus.h"
#include "activities/activities.h"
#include "base/base.h"
#include "langue/langue.h"
#include "platform/run/machine.h"
#include "tests/outils.h"

namespace {

using Lecon = void (*)(int);

const char* const FIN_EXEMPLE = "Fin de l'exemple.";

// The lines the end-of-example prompt draws after FIN_EXEMPLE.
bool ligne_de_prompt(const std::string& s) {
  return s == "Tapez     pour quitter" || s == "une              pour continuer." ||
         s == "      ESC             " || s == "    autre touche                ";
}

bool gauche_vide() {
  for (int c = 0; c <= 2; ++c)
    if (T[0][c] != 0 || T[1][c] != 0) return false;
  return true;
}

int compte(const std::vector<std::string>& v, const std::string& s) {
  int n = 0;
  for (const std::string& t : v) n += t == s;
  return n;
}

std::string script(const std::vector<std::string>& jetons, size_t n) {
  std::string s;
  for (size_t i = 0; i < n && i < jetons.size(); ++i) s += jetons[i] + " ";
  return s;
}

// A lesson driven by a list of keys: `avant` first, then `suite` repeated.
// The whole run is kept, and any prefix of the keys can be replayed on a
// fresh machine to look at the abacus where the program waits for the next
// key.
struct Deroulement {
  Lecon lecon;
  int niveau;
  std::vector<std::string> jetons;
  std::vector<Evenement> trace;
  bool revenu = false;
  int erreurs = 0;

  Deroulement(Lecon l, int n, std::vector<std::string> avant, const std::string& suite = "<Enter>",
              int combien = 3000, Adaptateur a = Adaptateur::vga)
      : lecon(l), niveau(n), jetons(std::move(avant)) {
    for (int i = 0; i < combien; ++i) jetons.push_back(suite);
    demarrer(a);
    revenu = jouer(script(jetons, jetons.size()), [&] { lecon(niveau); });
    trace = machine_trace();
    erreurs = machine_nombre_erreurs();
  }

  // The texts drawn, without the dots of the waiting animation.
  std::vector<std::string> textes() const {
    std::vector<std::string> v;
    for (const Evenement& e : trace)
      if (e.ev == "text" && e.s != ".") v.push_back(e.s);
    return v;
  }

  // Codes read before the n-th drawing (from 0) of s; -1 when not drawn.
  int lus_avant(const std::string& s, int n = 0) const {
    int lus = 0;
    for (const Evenement& e : trace) {
      if (e.ev == "key") ++lus;
      if (e.ev == "text" && e.s == s && n-- == 0) return lus;
    }
    return -1;
  }

  // Replays the keys typed before the n-th drawing of s: the lesson stops at
  // the first key it waits for after that drawing (or runs to its end when
  // it reads no more). Returns false if s was never drawn.
  bool arreter_apres(const std::string& s, int n = 0) {
    int lus = lus_avant(s, n);
    if (lus < 0) return false;
    demarrer();
    // Extended keys give two codes a token; these runs use plain keys only.
    jouer(script(jetons, (size_t)lus), [&] { lecon(niveau); });
    return true;
  }

  // How many times s was drawn before example e.
  int avant_exemple(int e, const std::string& s) const {
    int n = 0;
    for (int k = 0; k < e; ++k) n += compte(exemple(k), s);
    return n;
  }

  // The texts of example n (from 0): those drawn between the end-of-example
  // prompts n - 1 and n, without the prompt's own lines.
  std::vector<std::string> exemple(int n) const {
    std::vector<std::string> v;
    int vus = 0;
    for (const Evenement& e : trace) {
      if (e.ev != "text") continue;
      if (e.s == FIN_EXEMPLE) {
        if (vus++ == n) break;
        continue;
      }
      if (vus == n && !ligne_de_prompt(e.s)) v.push_back(e.s);
    }
    return v;
  }
};

// True when `attendus` appear in `v` in this order, other texts between.
::testing::AssertionResult dans_l_ordre(const std::vector<std::string>& v,
                                        const std::vector<std::string>& attendus) {
  size_t k = 0;
  for (const std::string& t : v)
    if (k < attendus.size() && t == attendus[k]) ++k;
  if (k == attendus.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing, in order: \"" << attendus[k] << "\"";
}

// The numbers drawn right after each drawing of s (the line below it).
std::vector<std::string> apres(const std::vector<std::string>& v, const std::string& s, int ecart = 1) {
  std::vector<std::string> r;
  for (size_t i = 0; i + ecart < v.size(); ++i)
    if (v[i] == s) r.push_back(v[i + ecart]);
  return r;
}

// x of the small arrow under rod c on a 640-pixel-wide mode.
int x_fleche(int c) { return (c + 1) * 640 / 15 + 12; }

// The rods marked by the arrows drawn after the n-th drawing of s, until
// the next text other than the arrow.
std::vector<int> fleches_apres(const std::vector<Evenement>& trace, const std::string& s, int n = 0) {
  std::vector<int> r;
  bool dedans = false;
  for (const Evenement& e : trace) {
    if (e.ev != "text") continue;
    if (dedans) {
      if (e.s == "^") {
        for (int c = 0; c <= 12; ++c)
          if (e.x == x_fleche(c) && (r.empty() || r.back() != c)) r.push_back(c);
      } else if (!r.empty()) {
        break;
      }
    } else if (e.s == s && n-- == 0) {
      dedans = true;
    }
  }
  return r;
}

// ---- Every lesson at both levels, to its end

struct CasLecon {
  const char* nom;
  Lecon lecon;
  int niveau;
  std::vector<std::string> avant;  // answers to the questions, Enter otherwise
  const char* titre;               // the second title line
  std::vector<uint64_t> resultats; // rods 3 to 12 at each end-of-example prompt
};

void PrintTo(const CasLecon& c, std::ostream* os) { *os << c.nom; }

class LeconEntiere : public ::testing::TestWithParam<CasLecon> {};

TEST_P(LeconEntiere, ChaqueExempleFinitSurSonResultat) {
  const CasLecon& c = GetParam();
  Deroulement d(c.lecon, c.niveau, c.avant);
  ASSERT_TRUE(d.revenu) << "the lesson still waited for a key";
  EXPECT_EQ(d.erreurs, 0);
  std::vector<std::string> v = d.textes();
  EXPECT_TRUE(dans_l_ordre(v, {c.titre, "niveau", std::to_string(c.niveau)}));
  EXPECT_EQ(compte(v, FIN_EXEMPLE), 8);
  EXPECT_EQ(v.back(), "FIN DU COURS");
  for (int n = 0; n < 8; ++n) {
    ASSERT_TRUE(d.arreter_apres(FIN_EXEMPLE, n));
    EXPECT_EQ(VALEUR_TIGES(3, 12), c.resultats[n]) << "example " << n;
    EXPECT_TRUE(gauche_vide()) << "example " << n;
    EXPECT_EQ(machine_nombre_erreurs(), 0);
  }
}

// In every other language the same lesson, read on its screens only: the
// answer yes is the language's letter, the lesson takes the same path as in
// French (as many keys read), and no French is left on the way.
TEST_P(LeconEntiere, DansChaqueLangueLeMemeCours) {
  const CasLecon& c = GetParam();
  const Deroulement francais(c.lecon, c.niveau, c.avant);
  for (const std::string& code : langue::connues()) {
    if (code == "fr") continue;
    SCOPED_TRACE(code);
    demarrer();
    langue::choisir(code);
    std::vector<std::string> jetons = c.avant;
    for (std::string& j : jetons)
      if (j == "o") j = std::string(1, traduire("(o/n)")[1]);
    for (int i = 0; i < 3000; ++i) jetons.push_back("<Enter>");
    ASSERT_TRUE(jouer(script(jetons, jetons.size()), [&] { c.lecon(c.niveau); }))
        << "the lesson still waited for a key";
    int fins = 0;
    std::string dernier;
    for (const std::string& t : textes()) {
      if (t == ".") continue;  // the dots of the waiting animation
      fins += t == traduire(FIN_EXEMPLE);
      EXPECT_FALSE(en_francais(t)) << t;
      dernier = t;
    }
    EXPECT_EQ(fins, 8);
    EXPECT_EQ(dernier, traduire("FIN DU COURS"));
    EXPECT_EQ(machine_nombre_erreurs(), 0);
    // The same path as in French: as many keys read.
    int lus = 0, lus_francais = 0;
    for (const Evenement& e : machine_trace()) lus += e.ev == "key";
    for (const Evenement& e : francais.trace) lus_francais += e.ev == "key";
    EXPECT_EQ(lus, lus_francais);
    langue::choisir("fr");
  }
}

// After the eighth example the closing screen follows without a key.
TEST_P(LeconEntiere, LaHuitiemeFinSansTouche) {
  const CasLecon& c = GetParam();
  Deroulement d(c.lecon, c.niveau, c.avant);
  int prompts = 0;
  int attentes_apres = 0;
  for (const Evenement& e : d.trace) {
    if (e.ev == "text" && e.s == FIN_EXEMPLE) ++prompts;
    if (prompts == 8 && (e.ev == "wait" || e.ev == "key")) ++attentes_apres;
  }
  EXPECT_EQ(attentes_apres, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cours, LeconEntiere,
    ::testing::Values(
        CasLecon{"Addition1", ADDITION, 1, {"<Enter>", "n"}, "SUR L'ADDITION",
                 {9, 19, 37, 23, 58, 94, 108, 106}},
        CasLecon{"Addition1Detaillee", ADDITION, 1, {"<Enter>", "o"}, "SUR L'ADDITION",
                 {9, 19, 37, 23, 58, 94, 108, 106}},
        CasLecon{"Addition2", ADDITION, 2, {}, "SUR L'ADDITION",
                 {138, 289, 1000, 205, 391, 1278, 1362, 4225}},
        CasLecon{"Soustraction1", SOUSTRACTION, 1, {}, "SOUSTRACTION",
                 {6, 15, 15, 2, 14, 152, 1233, 2344}},
        CasLecon{"Soustraction2", SOUSTRACTION, 2, {}, "SOUSTRACTION",
                 {18, 27, 143, 204, 117, 1556, 147, 997}},
        CasLecon{"Multiplication1", MULTIPLICATION, 1, {}, "MULTIPLICATION",
                 {6, 21, 55, 108, 172, 627, 273, 594}},
        CasLecon{"Multiplication2Detaillee", MULTIPLICATION, 2, {"<Enter>", "<Enter>", "o"},
                 "MULTIPLICATION", {246, 826, 2761, 3618, 4008, 12617, 71060, 302088}},
        CasLecon{"Multiplication2Courte", MULTIPLICATION, 2, {"<Enter>", "<Enter>", "n"},
                 "MULTIPLICATION", {246, 826, 2761, 3618, 4008, 12617, 71060, 302088}},
        // quotient on the rods left of the units, remainder on rod 12
        CasLecon{"Division1", DIVISION, 1, {}, "SUR LA DIVISION",
                 {30, 30, 32, 43, 121, 210, 163, 307}},
        CasLecon{"Division2", DIVISION, 2, {}, "SUR LA DIVISION",
                 {791, 1702, 3224, 10372, 10666, 39130, 15060, 82530}}),
    [](const ::testing::TestParamInfo<CasLecon>& i) { return std::string(i.param.nom); });

// ---- The frame

// Esc at a key step only goes on; Esc at the end-of-example prompt leaves
// through the closing screen.
TEST(CadreLecon, EchapNeQuitteQuAuPrompt) {
  const Lecon lecons[] = {SOUSTRACTION, MULTIPLICATION, DIVISION};
  for (Lecon l : lecons)
    for (int niveau = 1; niveau <= 2; ++niveau) {
      Deroulement d(l, niveau, {}, "<Esc>", 400);
      ASSERT_TRUE(d.revenu);
      std::vector<std::string> v = d.textes();
      EXPECT_EQ(compte(v, FIN_EXEMPLE), 1);
      EXPECT_TRUE(dans_l_ordre(v, {FIN_EXEMPLE, "FIN DU COURS"}));
      EXPECT_EQ(v.back(), "FIN DU COURS");
      EXPECT_EQ(d.erreurs, 0);
    }
}

// Keys typed ahead while the dots of the title page or of the closing screen
// run are thrown away: they neither turn the first page of the lesson nor
// reach the course menu.
TEST(CadreLecon, TouchesPendantLesAnimationsJetees) {
  demarrer();
  EXPECT_FALSE(jouer("@100 x", [] { DIVISION(1); }));
  EXPECT_TRUE(texte_vu("Ici on a posé 123 / 6"));
  EXPECT_FALSE(texte_vu("La division s'effectue de gauche à droite."));

  Deroulement d(DIVISION, 1, {}, "<Esc>", 400);
  const int jusqu_a_la_fin = d.lus_avant("FIN DU COURS");
  ASSERT_GT(jusqu_a_la_fin, 0);
  std::string s = "7";
  for (int i = 0; i < jusqu_a_la_fin; ++i) s += " <Esc>";
  demarrer();
  ASSERT_TRUE(jouer(s + " @100 1 <Esc>", [] { MENU_COURS(1); }));
  EXPECT_TRUE(texte_vu("FIN DU COURS"));
  EXPECT_FALSE(texte_vu("SUR L'ADDITION"));
  EXPECT_TRUE(machine_touches_epuisees());
}

// The prompt: the light red key names over the gaps of the white lines.
TEST(CadreLecon, PromptDeFinDExemple) {
  Deroulement d(SOUSTRACTION, 1, {}, "<Esc>", 400);
  std::vector<const Evenement*> lignes;
  for (const Evenement& e : d.trace)
    if (e.ev == "text" && (e.s.find("quitter") != std::string::npos ||
                           e.s.find("continuer") != std::string::npos ||
                           e.s.find("ESC") != std::string::npos ||
                           e.s.find("autre touche") != std::string::npos ||
                           e.s == FIN_EXEMPLE))
      lignes.push_back(&e);
  ASSERT_EQ(lignes.size(), 5u);
  EXPECT_EQ(lignes[0]->color, 2);
  EXPECT_EQ(lignes[1]->s, "Tapez     pour quitter");
  EXPECT_EQ(lignes[1]->color, 15);
  EXPECT_EQ(lignes[3]->s, "      ESC             ");
  EXPECT_EQ(lignes[3]->color, 12);
  EXPECT_EQ(lignes[4]->s, "    autre touche                ");
  EXPECT_EQ(lignes[4]->color, 12);
  // same length, same centring: the overlays start where the white lines do
  EXPECT_EQ(lignes[1]->x, lignes[3]->x);
  EXPECT_EQ(lignes[2]->x, lignes[4]->x);
}

// ---- The course menu

TEST(MenuCours, LigneEscSelonLAppelant) {
  demarrer();
  ASSERT_TRUE(jouer("<Esc>", [] { MENU_COURS(1); }));
  EXPECT_TRUE(texte_vu("esc- Retour au menu principal"));
  EXPECT_TRUE(texte_vu("  8- Division niveau 2"));
  demarrer();
  ASSERT_TRUE(jouer("<Esc>", [] { MENU_COURS(0); }));
  EXPECT_TRUE(texte_vu("esc- Retour à l'utilisation libre"));
  EXPECT_FALSE(texte_vu("esc- Retour au menu principal"));
}

TEST(MenuCours, ToucheSansLeconRedessineLeMenu) {
  demarrer();
  ASSERT_TRUE(jouer("9 0 I J N <F1> <Esc>", [] { MENU_COURS(1); }));
  std::vector<std::string> v = textes();
  EXPECT_EQ(compte(v, "COURS"), 7);  // first drawing, then once per key
  EXPECT_EQ(compte(v, "niveau"), 0);
}

// Digits, keypad keys and the capitals with the same codes start the same
// lesson; Esc stops it at its first prompt and then leaves the menu.
TEST(MenuCours, ChaqueToucheSaLecon) {
  for (const ChoixOperation& c : CHOIX_OPERATIONS)
    for (const char* t : c.touches) {
      demarrer();
      std::string s = std::string(t);
      for (int i = 0; i < 200; ++i) s += " <Esc>";
      jouer(s, [] { MENU_COURS(1); });  // the addition pages end only on Enter
      std::vector<std::string> v = textes();
      EXPECT_TRUE(dans_l_ordre(v, {c.lecon, "niveau", c.niveau})) << t;
    }
}

TEST(MenuCours, MenuRedessineApresLaLecon) {
  demarrer();
  std::string s = "7";
  for (int i = 0; i < 200; ++i) s += " <Esc>";
  ASSERT_TRUE(jouer(s, [] { MENU_COURS(0); }));
  std::vector<std::string> v = textes();
  EXPECT_TRUE(dans_l_ordre(v, {"COURS", "SUR LA DIVISION", "FIN DU COURS", "COURS",
                               "esc- Retour à l'utilisation libre"}));
}

// ---- Addition

// "p" on page 0 does nothing; a key past page 3 draws nothing; "p" from
// page 4 draws page 3 again, adding once more; Enter then ends the example.
TEST(LeconAddition, PagesAvantArriere) {
  Deroulement d(ADDITION, 1, {"<Enter>", "n", "p", "x", "x", "x", "x", "p", "<Enter>"}, "<Esc>", 1);
  std::vector<std::string> v = d.exemple(0);
  EXPECT_EQ(compte(v, "on place les boules pour afficher le 1er nombre"), 1);
  EXPECT_EQ(compte(v, "on ajoute le 2ème nombre"), 1);
  EXPECT_EQ(compte(v, "et on obtient le résultat !"), 2);
  EXPECT_EQ(compte(v, "écran suivant : ENTREE   précédent : p"), 2);
  EXPECT_EQ(compte(d.textes(), FIN_EXEMPLE), 1);
  ASSERT_TRUE(d.revenu);  // Esc at the prompt closed the lesson
  ASSERT_TRUE(d.arreter_apres(FIN_EXEMPLE));
  EXPECT_EQ(VALEUR_TIGES(3, 12), 9u);
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}

// "p", "P" and the Down arrow (code 80) all go back a page: from page 3 back
// to page 2, the abacus rebuilt; Enter on page 2 then goes forward again and
// the sum is made once more.
TEST(LeconAddition, ToucheDeRetour) {
  for (const char* retour : {"p", "P", "<Down>"}) {
    Deroulement d(ADDITION, 1, {"<Enter>", "n", "x", "x", "x", retour, "<Enter>", "<Enter>"},
                  "<Esc>", 1);
    std::vector<std::string> v = d.exemple(0);
    EXPECT_EQ(compte(v, "on ajoute le 2ème nombre"), 2) << retour;
    EXPECT_EQ(compte(v, "et on obtient le résultat !"), 2) << retour;
    EXPECT_TRUE(d.revenu) << retour;
    EXPECT_EQ(compte(d.textes(), FIN_EXEMPLE), 1) << retour;
  }
}

// Enter on pages 0 to 2 turns the page like any key; from page 3 it ends
// the example.
TEST(LeconAddition, EntreeAvanceJusquALaPage3) {
  Deroulement d(ADDITION, 1, {"<Enter>", "n", "<Enter>", "<Enter>", "<Enter>", "<Enter>"}, "<Esc>", 1);
  std::vector<std::string> v = d.exemple(0);
  EXPECT_TRUE(dans_l_ordre(v, {"7", "+", "2", "on place les boules pour afficher le 1er nombre",
                               "on ajoute le 2ème nombre", "et on obtient le résultat !", "9"}));
  EXPECT_EQ(compte(v, "et on obtient le résultat !"), 1);
  EXPECT_TRUE(d.revenu);
  ASSERT_TRUE(d.arreter_apres(FIN_EXEMPLE));
  EXPECT_EQ(VALEUR_TIGES(3, 12), 9u);
}

// Only "o", "O" and End (code 79, the code of "O") accept the commented
// examples; any other answer goes straight to the example pages.
TEST(LeconAddition, ReponseALaQuestion) {
  struct Cas {
    const char* touche;
    bool detaille;
  };
  const Cas cas[] = {{"o", true},       {"O", true},        {"<End>", true},
                     {"n", false},      {"<Enter>", false}, {"<Down>", false}};
  for (const Cas& c : cas) {
    Deroulement d(ADDITION, 1, {"<Enter>", c.touche}, "x", 60);
    std::vector<std::string> v = d.textes();
    EXPECT_EQ(compte(v, "Pour commencer, voici un exemple élémentaire,") == 1, c.detaille) << c.touche;
    EXPECT_EQ(compte(v, "on place les boules pour afficher le 1er nombre") > 0, true) << c.touche;
  }
}

// Going back rebuilds the abacus from the first number.
TEST(LeconAddition, RetourReconstruitLeBoulier) {
  // pages 0 1 2 3, back to 2, back to 1, forward to 2 and 3, Enter
  Deroulement d(ADDITION, 2, {"<Enter>", "x", "x", "x", "p", "p", "x", "x", "<Enter>"}, "<Esc>", 1);
  std::vector<std::string> v = d.exemple(0);
  EXPECT_EQ(compte(v, "on place les boules pour afficher le 1er nombre"), 2);
  EXPECT_EQ(compte(v, "on ajoute le 2ème nombre"), 3);
  EXPECT_EQ(compte(v, "et on obtient le résultat !"), 2);
  // back on page 2: 123 alone again
  ASSERT_TRUE(d.arreter_apres("on ajoute le 2ème nombre", 1));
  EXPECT_EQ(VALEUR_TIGES(3, 12), 123u);
  ASSERT_TRUE(d.arreter_apres(FIN_EXEMPLE));
  EXPECT_EQ(VALEUR_TIGES(3, 12), 138u);
}

// 18 + 5 needs one exchange: the key it waits for is taken by that wait,
// even "p", and does not move the page.
TEST(LeconAddition, AttenteDeRetenueNeTournePasLaPage) {
  std::vector<std::string> avant = {"<Enter>", "n"};
  for (int e = 0; e < 3; ++e)  // 7 + 2, 11 + 8, 32 + 5: no exchange
    for (const char* t : {"x", "x", "x", "<Enter>", "x"}) avant.push_back(t);
  for (const char* t : {"x", "x", "x", "p", "<Enter>"}) avant.push_back(t);
  Deroulement d(ADDITION, 1, avant, "<Esc>", 1);
  ASSERT_TRUE(d.revenu);
  std::vector<std::string> v = d.exemple(3);
  ASSERT_EQ(v.size() > 2, true);
  EXPECT_EQ(v[0], "18");
  EXPECT_EQ(compte(v, "on ajoute le 2ème nombre"), 1);
  EXPECT_EQ(compte(v, "et on obtient le résultat !"), 1);
  EXPECT_EQ(compte(d.textes(), FIN_EXEMPLE), 4);
  ASSERT_TRUE(d.arreter_apres(FIN_EXEMPLE, 3));
  EXPECT_EQ(VALEUR_TIGES(3, 12), 23u);
}

// The commented examples: the abacus after the steps that the learner
// watches, and the key of each exchange.
TEST(LeconAddition, ExemplesDetailles) {
  Deroulement d(ADDITION, 1, {"<Enter>", "O"});
  std::vector<std::string> v = d.textes();
  EXPECT_TRUE(dans_l_ordre(v, {"Pour commencer, voici un exemple élémentaire,", "Effectuons : 16 + 12 ",
                               "16 + 12 = 28 !", "53 + 13", "On obtient bien 66 !",
                               "Effectuons un exemple avec retenue : 19 + 9 ", "et on obtient 28.",
                               "Voici maintenant d'autres exemples", "moins détaillés.", "7", "+", "2"}));
  struct Point {
    const char* texte;
    uint64_t valeur;
  };
  const Point points[] = {{"16 + 12 = 28 !", 28},
                          {"on affiche donc 53.", 53},
                          {"On obtient bien 66 !", 66},
                          {"On affiche tout d'abord 19.", 19},
                          {"Il reste alors à ajouter 8.", 20},
                          {"et on obtient 28.", 28},
                          {"moins détaillés.", 28}};
  for (const Point& p : points) {
    ASSERT_TRUE(d.arreter_apres(p.texte)) << p.texte;
    EXPECT_EQ(VALEUR_TIGES(3, 12), p.valeur) << p.texte;
  }
  // step 9 waits first with the five lower beads raised on the units rod
  ASSERT_TRUE(d.arreter_apres("par le transfert habituel."));
  EXPECT_EQ(T[1][12], 5);
  EXPECT_EQ(T[0][12], 0);
  // step 14: a key before each of its two exchanges, then the step's own key
  int avant = d.lus_avant("Puis effectuer la retenue.");
  int apres_ = d.lus_avant("Il reste alors à ajouter 8.");
  EXPECT_EQ(apres_ - avant, 3);
  // step 15 adds 5 and 3 with no key between
  EXPECT_EQ(d.lus_avant("et on obtient 28.") - apres_, 1);
}

TEST(LeconAddition, Niveau2SansQuestion) {
  Deroulement d(ADDITION, 2, {});
  EXPECT_FALSE(texte_vu("Voulez-vous des exemples détaillés ?"));
  // 951 + 49 carries over three rods
  ASSERT_TRUE(d.arreter_apres(FIN_EXEMPLE, 2));
  EXPECT_EQ(VALEUR_TIGES(3, 12), 1000u);
}

// ---- Subtraction

TEST(LeconSoustraction, EmpruntAuTraversDesTigesVides) {
  Deroulement d(SOUSTRACTION, 2, {});
  std::vector<std::string> v = d.exemple(7);  // 1004 - 7
  EXPECT_TRUE(dans_l_ordre(v, {"1004", "-", "7", "on doit enlever", "7", "dans la colonne courante.",
                               "Il n'y a pas de boule dans la colonne",
                               "précédente donc on en met par le système",
                               "''1 boule en vaut 10 dans la colonne suivante''",
                               "On enlève une boule dans la colonne courante",
                               "puis on ajoute 10 dans la colonne suivante",
                               "On enlève une boule dans la colonne courante",
                               "puis on ajoute 10 dans la colonne suivante",
                               "Maintenant on peut retirer", "7", "On enlève 10",
                               "puis on rajoute la différence :", "3", "On obtient bien", "997"}));
  EXPECT_EQ(compte(v, "On descend le 5"), 0);
  EXPECT_EQ(compte(v, "On enlève une boule dans la colonne courante"), 2);
  int avant = d.avant_exemple(7, "On enlève une boule dans la colonne courante");
  EXPECT_EQ(fleches_apres(d.trace, "On enlève une boule dans la colonne courante", avant),
            std::vector<int>{9});
  EXPECT_EQ(fleches_apres(d.trace, "puis on ajoute 10 dans la colonne suivante", avant + 1),
            std::vector<int>{11});
  // the tens rod holds ten before it gives one
  ASSERT_TRUE(d.arreter_apres("Maintenant on peut retirer", 0));
  EXPECT_EQ(T[0][11], -1);
  EXPECT_EQ(T[1][11], 5);
  EXPECT_EQ(T[1][10] - 5 * T[0][10], 9);
  EXPECT_EQ(T[1][9] - 5 * T[0][9], 0);
}

TEST(LeconSoustraction, CinqDescenduAvantLEmprunt) {
  Deroulement d(SOUSTRACTION, 2, {});
  std::vector<std::string> v = d.exemple(6);  // 154 - 7
  EXPECT_TRUE(dans_l_ordre(v, {"154", "on doit enlever", "7", "On descend le 5", "On enlève 10",
                               "puis on rajoute la différence :", "3", "On obtient bien", "147"}));
  EXPECT_EQ(compte(v, "Il n'y a pas de boule dans la colonne"), 0);
  ASSERT_TRUE(d.arreter_apres("On enlève 10", d.avant_exemple(6, "On enlève 10")));
  EXPECT_EQ(T[0][11], 0);  // the five came down as five lower beads
  EXPECT_EQ(T[1][11], 5);
}

TEST(LeconSoustraction, Niveau1LesDeuxFormes) {
  Deroulement d(SOUSTRACTION, 1, {});
  // 8 - 6: the five goes up, then one lower bead comes down
  EXPECT_TRUE(dans_l_ordre(d.exemple(3), {"on doit enlever", "6", "Il y a assez de boules dans la colonne",
                                          "donc on retire 5 en haut", "puis on retire ", "1", "en bas",
                                          "On obtient bien", "2"}));
  // 2588 - 1355 on the hundreds: 5 - 3 adds two lower beads back
  EXPECT_TRUE(dans_l_ordre(d.exemple(6), {"on doit enlever", "3", "donc on retire 5 en haut",
                                          "puis on rajoute", "2", "en bas"}));
  // 49 - 35 on the units: only the five goes up
  std::vector<std::string> v = d.exemple(4);
  EXPECT_TRUE(dans_l_ordre(v, {"on doit enlever", "5", "donc on retire 5 en haut", "On obtient bien"}));
  EXPECT_EQ(compte(v, "puis on retire "), 0);
  EXPECT_EQ(compte(v, "puis on rajoute"), 0);
  // the lower beads suffice: the sentence on line 0, then the digit
  EXPECT_TRUE(dans_l_ordre(d.exemple(0), {"Il y a assez de boules dans la colonne",
                                          "donc on retire en bas", "2"}));
}

// ---- Multiplication

TEST(LeconMultiplication, QuaranteTroisFoisQuatre) {
  Deroulement d(MULTIPLICATION, 1, {});
  std::vector<std::string> v = d.exemple(4);
  EXPECT_TRUE(dans_l_ordre(v, {"43", "x", "4", "le multiplicateur à gauche", "4",
                               "multiplicande à droite, avec le décalage", "43",
                               "des chiffres courants.", "12", "qu'on a utilisé dans le calcul", "3",
                               "des chiffres courants.", "160", "qu'on a utilisé dans le calcul", "40",
                               "On enlève enfin le multiplicateur.", "4", "Et on obtient le résultat.",
                               "172"}));
  ASSERT_TRUE(d.arreter_apres("multiplicande à droite, avec le décalage", 4));
  EXPECT_EQ(VALEUR_TIGES(3, 12), 430u);
  EXPECT_EQ(T[1][0], 4);
  int retraits = d.avant_exemple(4, "qu'on a utilisé dans le calcul");
  int produits = d.avant_exemple(4, "des chiffres courants.");
  const uint64_t valeurs[] = {442, 572};  // before each removal
  const std::vector<int> tiges[] = {{0, 11}, {0, 10}};  // multiplier's digit, then the multiplicand's
  for (int n = 0; n < 2; ++n) {
    ASSERT_TRUE(d.arreter_apres("qu'on a utilisé dans le calcul", retraits + n));
    EXPECT_EQ(VALEUR_TIGES(3, 12), valeurs[n]);
    EXPECT_EQ(fleches_apres(d.trace, "des chiffres courants.", produits + n), tiges[n]);
  }
  ASSERT_TRUE(d.arreter_apres("On enlève enfin le multiplicateur.", 4));
  EXPECT_EQ(VALEUR_TIGES(3, 12), 172u);
  EXPECT_EQ(T[1][0], 4);
}

TEST(LeconMultiplication, ProduitsDetaillesEtCourts) {
  Deroulement detaille(MULTIPLICATION, 2, {"<Enter>", "<Enter>", "o"});
  EXPECT_EQ(apres(detaille.exemple(6), "des chiffres courants."),
            (std::vector<std::string>{"30", "350", "180", "2100", "5400", "63000"}));
  EXPECT_EQ(apres(detaille.exemple(7), "des chiffres courants."),
            (std::vector<std::string>{"18", "120", "600", "150", "1000", "5000", "1200", "8000",
                                      "40000", "6000", "40000", "200000"}));
  Deroulement court(MULTIPLICATION, 2, {"<Enter>", "<Enter>", "n"});
  std::vector<std::string> v = court.exemple(7);
  EXPECT_EQ(apres(v, "du chiffre courant et du multiplicateur."),
            (std::vector<std::string>{"738", "6150", "49200", "246000"}));
  EXPECT_EQ(compte(court.textes(), "des chiffres courants."), 0);
  // the multiplier's arrow always marks its last digit, rod 2
  int avant = court.avant_exemple(7, "du chiffre courant et du multiplicateur.");
  for (int n = 0; n < 4; ++n) {
    std::vector<int> f = fleches_apres(court.trace, "du chiffre courant et du multiplicateur.", avant + n);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0], 6 + (3 - n));  // 2456 on rods 6 to 9, from its last digit
    EXPECT_EQ(f[1], 2);
  }
}

// Level 2: an extended key at the question is a "no", taken whole: the
// lesson then goes on as after "n", the same keys answering the same steps.
TEST(LeconMultiplication, ToucheEtendueALaQuestion) {
  Deroulement fleche(MULTIPLICATION, 2, {"<Enter>", "<Enter>", "<Down>"}, "<Enter>", 3000);
  Deroulement non(MULTIPLICATION, 2, {"<Enter>", "<Enter>", "n"}, "<Enter>", 3000);
  EXPECT_EQ(fleche.textes(), non.textes());
  int entrees_fleche = 0, entrees_non = 0;
  for (const Evenement& e : fleche.trace) entrees_fleche += e.ev == "key" && e.code == 13;
  for (const Evenement& e : non.trace) entrees_non += e.ev == "key" && e.code == 13;
  EXPECT_EQ(entrees_fleche, entrees_non);
}

TEST(LeconMultiplication, Niveau1SansQuestion) {
  Deroulement d(MULTIPLICATION, 1, {});
  EXPECT_EQ(compte(d.textes(), "Voulez-vous que les calculs soient détaillés ?"), 0);
}

// ---- Division

TEST(LeconDivision, SoixanteEtUnParCinq) {
  Deroulement d(DIVISION, 1, {});
  std::vector<std::string> v = d.exemple(4);
  EXPECT_TRUE(dans_l_ordre(v, {"61", "/", "5", "le diviseur à gauche", "5", "dividende à droite", "61",
                               "On ajoute le quotient du chiffre courant", "1",
                               "On annule la colonne courante.", "1",
                               "On ne peut pas diviser le chiffre courant par", "5",
                               "on le multiplie donc mentalement par 10.",
                               "On vide la colonne courante.", "On y affiche le quotient :", "2",
                               "On ajoute le reste dans la colonne", "suivante (de droite)", "0",
                               "On enlève enfin le diviseur.", "5",
                               "Et on obtient le résultat. (         et       )", "12", "1"}));
  EXPECT_EQ(compte(v, "On ajoute le quotient du chiffre courant"), 1);
  EXPECT_EQ(compte(v, "On ne peut pas diviser le chiffre courant par"), 1);
}

// 1192 / 7: the remainder 5 carried into the rod holding 9 leaves 14 there,
// both five-beads down, which is then divided by 7.
TEST(LeconDivision, QuatorzeSurUneTige) {
  Deroulement d(DIVISION, 2, {});
  std::vector<std::string> v = d.exemple(1);
  EXPECT_TRUE(dans_l_ordre(v, {"1192", "On ajoute le reste dans la colonne", "5",
                               "On ajoute le quotient du chiffre courant", "2",
                               "On annule la colonne courante.", "0",
                               "La colonne est vide, on passe donc à la suivante."}));
  int avant = d.avant_exemple(1, "On ajoute le quotient du chiffre courant");
  // the quotient step that divides the 14 is the first of example 1 on rod 11
  std::vector<std::string> q = apres(v, "et du diviseur dans la colonne de gauche");
  int n = 0;
  while (n < (int)q.size() && q[n] != "2") ++n;
  ASSERT_LT(n, (int)q.size());
  ASSERT_TRUE(d.arreter_apres("On ajoute le quotient du chiffre courant", avant + n));
  EXPECT_EQ(T[0][11], -2);
  EXPECT_EQ(T[1][11], 4);
  EXPECT_EQ(machine_nombre_erreurs(), 0);
  EXPECT_EQ(fleches_apres(d.trace, "On ajoute le quotient du chiffre courant", avant + n),
            std::vector<int>{11});
}

// An emptied rod in the middle of the quotient is passed with its message.
TEST(LeconDivision, ColonneVide) {
  Deroulement d(DIVISION, 1, {});
  const char* vide = "La colonne est vide, on passe donc à la suivante.";
  struct Cas {
    int exemple;
    const char* quotient;
    const char* reste;
  };
  const Cas cas[] = {{5, "21", "0"}, {7, "30", "7"}};  // 126 / 6, 277 / 9
  int vus_avant = 0;
  for (int e = 0; e < 8; ++e) {
    std::vector<std::string> v = d.exemple(e);
    for (const Cas& c : cas)
      if (c.exemple == e) {
        EXPECT_EQ(compte(v, vide), 1) << e;
        EXPECT_EQ(fleches_apres(d.trace, vide, vus_avant), std::vector<int>{11}) << e;
        EXPECT_TRUE(dans_l_ordre(v, {vide, "On enlève enfin le diviseur.",
                                     "Et on obtient le résultat. (         et       )", c.quotient,
                                     c.reste}));
      }
    vus_avant += compte(v, vide);
  }
  // 20 / 6: only the multiplication by ten; the units rod keeps 2
  std::vector<std::string> v = d.exemple(2);
  EXPECT_EQ(compte(v, "On ne peut pas diviser le chiffre courant par"), 1);
  EXPECT_EQ(compte(v, "On ajoute le quotient du chiffre courant"), 0);
}

// The words quotient and reste overlay the gaps of the white sentence in the
// colours of the numbers below them.
TEST(LeconDivision, LigneDuResultat) {
  Deroulement d(DIVISION, 1, {});
  const Evenement* phrase = nullptr;
  const Evenement* mots[2] = {nullptr, nullptr};
  const Evenement* nombres[2] = {nullptr, nullptr};
  for (size_t i = 0; i < d.trace.size(); ++i) {
    const Evenement& e = d.trace[i];
    if (e.ev != "text") continue;
    if (e.s == "Et on obtient le résultat. (         et       )") {
      phrase = &e;
      mots[0] = mots[1] = nombres[0] = nombres[1] = nullptr;
    } else if (phrase && e.s.find("quotient") != std::string::npos && !mots[0]) {
      mots[0] = &e;
    } else if (phrase && e.s.find("reste") != std::string::npos && mots[0] && !mots[1]) {
      mots[1] = &e;
    } else if (mots[1] && !nombres[0]) {
      nombres[0] = &e;
    } else if (nombres[0] && !nombres[1]) {
      nombres[1] = &e;
      break;
    }
  }
  ASSERT_TRUE(phrase && mots[0] && mots[1] && nombres[0] && nombres[1]);
  EXPECT_EQ(phrase->color, 15);
  EXPECT_EQ(mots[0]->color, 11);
  EXPECT_EQ(nombres[0]->color, 11);
  EXPECT_EQ(mots[1]->color, 10);
  EXPECT_EQ(nombres[1]->color, 10);
  EXPECT_EQ(nombres[0]->s, "3");
  EXPECT_EQ(nombres[1]->s, "0");
  // all three strings have the same width and start at the same x
  EXPECT_EQ(mots[0]->x, phrase->x);
  EXPECT_EQ(mots[1]->x, phrase->x);
  EXPECT_EQ(mots[0]->w, phrase->w);
  EXPECT_EQ(mots[1]->w, phrase->w);
}

}  // namespace
