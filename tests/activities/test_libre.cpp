// Free use: the two questions, the typed calculation, its check against the
// abacus, and the calculations that are refused.
#include <gtest/gtest.h>

#include <string>

#include "abacus/abacus.h"
#include "activities/activities.h"
#include "activities/free_use/saisie.h"
#include "base/base.h"
#include "tests/apprenant.h"
#include "tests/outils.h"

namespace {

// The characters of s as script tokens.
std::string touches(const std::string& s) {
  std::string r;
  for (char c : s) {
    r += c;
    r += ' ';
  }
  return r;
}

// One verified pass up to the manipulation: no course, check wanted, the
// instruction page, the first entry, the operator and the key that confirms
// it, the second entry.
std::string calcul(const std::string& a, const std::string& op, const std::string& b) {
  return "n o <Enter> " + touches(a) + "<Enter> " + op + " <Enter> " + touches(b) + "<Enter> ";
}

// The keys that set v on the abacus as the learner would, from the cleared
// abacus that the manipulation starts on; they end with the Enter that ends it.
std::string pose(uint32_t v) {
  INITIALISATION_BOULIER();  // the learner's keys are worked out from T
  return cles_pour_droite(v) + " ";
}

// A manipulation ended at once.
const std::string RIEN = "<Enter> ";

// The verdict read, and Esc at the end prompt.
const std::string CLOTURE = "<Enter> <Esc>";

// Whether s was drawn on line ligne of the text area.
bool sur_ligne(int ligne, const std::string& s) {
  int y = MAXY - H - 15 + static_cast<int>(ligne * H / 2.4 + 5);
  for (const Evenement& e : machine_trace())
    if (e.ev == "text" && e.s == s && e.y == y) return true;
  return false;
}

int fois(const std::string& s) {
  int n = 0;
  for (const std::string& t : textes()) n += (t == s);
  return n;
}

}  // namespace

// Every operator, worked right and worked wrong. Right: the verdict and the
// result in words. Wrong: the solution set on the abacus and written out.
TEST(Libre, ChaqueOperateurJusteEtFaux) {
  const struct {
    const char *a, *op, *b;
    uint32_t nombre;
    const char *ligne1, *ligne2;  // the result in words after "Résultat exact"
    const char* signe;            // the sign shown
  } CAS[] = {
      {"25", "+", "17", 42, "42", nullptr, "+"},
      {"50", "-", "8", 42, "42", nullptr, "-"},
      {"42", "-", "42", 0, "0", nullptr, "-"},
      {"6", "*", "7", 42, "42", nullptr, "x"},
      // "x" is how the screen writes times: typed, it multiplies too, and so
      // do the multiplication and division signs of a phone's keyboard.
      {"12", "x", "3", 36, "36", nullptr, "x"},
      {"12", "X", "3", 36, "36", nullptr, "x"},
      {"12", "×", "3", 36, "36", nullptr, "x"},
      {"84", "÷", "2", 420, "42", "0", "/"},
      {"17", "/", "5", 32, "3", "2", "/"},
      {"100", "/", "30", 40, "3", "10", "/"},
      {"20", "a", "22", 42, "42", nullptr, "+"},      // unknown operator: addition
      {"20", "<Up>", "22", 42, "42", nullptr, "+"},   // an extended key too
  };
  for (const auto& c : CAS) {
    SCOPED_TRACE(std::string(c.a) + c.op + c.b);
    demarrer();
    ASSERT_TRUE(jouer(calcul(c.a, c.op, c.b) + pose(c.nombre) + CLOTURE, [] { LIBRE(); }));
    EXPECT_TRUE(texte_vu("Résultat exact"));
    EXPECT_TRUE(sur_ligne(1, c.ligne1));
    if (c.ligne2) {
      EXPECT_TRUE(sur_ligne(2, c.ligne2));
    }
    EXPECT_FALSE(texte_vu("Voici la solution !"));
    EXPECT_TRUE(sur_ligne(1, c.signe));
    EXPECT_EQ(machine_nombre_erreurs(), 0);

    demarrer();
    ASSERT_TRUE(jouer(calcul(c.a, c.op, c.b) + pose(c.nombre + 1) + CLOTURE,
                      [] { LIBRE(); }));
    EXPECT_FALSE(texte_vu("Résultat exact"));
    EXPECT_TRUE(texte_vu("Voici la solution !"));
    EXPECT_EQ(VALEUR_TIGES(3, 12), c.nombre);
    if (c.ligne2) {  // a division gives quotient and remainder, no blame
      EXPECT_FALSE(texte_vu("Vous avez fait des erreurs ..."));
      EXPECT_TRUE(sur_ligne(1, c.ligne1));
      EXPECT_TRUE(sur_ligne(2, c.ligne2));
    } else {
      EXPECT_TRUE(sur_ligne(0, "Vous avez fait des erreurs ..."));
      EXPECT_TRUE(sur_ligne(2, std::to_string(c.nombre)));
    }
    EXPECT_EQ(machine_nombre_erreurs(), 0);
  }
}

// The first entry is shown by its value, the second as typed; letters after
// the digits and leading zeros do not change the value.
TEST(Libre, EntreesNonNumeriques) {
  const struct { const char *a, *b; uint32_t nombre; const char *ligne0; } CAS[] = {
      {"0012", "0012", 24, "12"},
      {"12abc", "12abc", 24, "12"},
      {"abc", "x1", 0, "0"},
      {" +7", "5", 12, "7"},
  };
  for (const auto& c : CAS) {
    SCOPED_TRACE(std::string(c.a) + " + " + c.b);
    demarrer();
    std::string a = c.a[0] == ' ' ? std::string("<Space> ") + touches(c.a + 1) : touches(c.a);
    std::string s = "n o <Enter> " + a + "<Enter> + <Enter> " + touches(c.b) + "<Enter> ";
    ASSERT_TRUE(jouer(s + RIEN + CLOTURE, [] { LIBRE(); }));
    EXPECT_TRUE(sur_ligne(0, c.ligne0));
    EXPECT_TRUE(sur_ligne(2, c.b));
    EXPECT_EQ(VALEUR_TIGES(3, 12), c.nombre);  // the solution, since nothing was set
    EXPECT_EQ(machine_nombre_erreurs(), 0);
  }
}

// An entry holds at most 9 characters; Backspace and the Left arrow erase;
// other extended keys are ignored; each change is echoed where the entry
// stands, in the small font.
TEST(Libre, SaisieEtEcho) {
  demarrer();
  jouer("n o <Enter> 1 2 3 4 5 6 7 8 9 0 1 <Enter> + <Enter> "
        "1 2 <Backspace> 3 <Left> <Left> <Backspace> 4 5 <Up> <F1> <End> <Esc> <Tab> <Enter> " +
            RIEN + CLOTURE,
        [] { LIBRE(); });
  EXPECT_EQ(VALEUR_TIGES(3, 12), 123456789u + 45u);
  EXPECT_TRUE(sur_ligne(2, "45"));
  EXPECT_FALSE(texte_vu("1234567890"));
  // The echo of the second entry, white on line 2 of the right column.
  int x = MAXX * 4 / 5, y = MAXY - H - 15 + (MAXY - 1) * 2 / 12 + 3;
  std::vector<std::string> echo;
  for (const Evenement& e : machine_trace())
    if (e.ev == "text" && e.x == x && e.y == y && e.font == 2 && e.color == 15 && !e.s.empty())
      echo.push_back(e.s);
  std::vector<std::string> attendu = {"1", "12", "1", "13", "1", "4", "45", "45"};
  EXPECT_EQ(echo, attendu);
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}

// The operator's sign is written in the right column once the key that
// confirms it has been read, not while the learner may still change his mind.
TEST(Libre, SigneApresConfirmation) {
  const struct { const char* script; bool signe; } CAS[] = {
      {"n o <Enter> 1 <Enter> *", false},          // waiting for the confirmation
      {"n o <Enter> 1 <Enter> * <Enter>", true},   // asked for the second number
      {"n o <Enter> 1 <Enter> <Up>", false},       // an arrow is the operator, taken whole
      {"n o <Enter> 1 <Enter> <Up> <Enter>", true},
  };
  for (const auto& c : CAS) {
    SCOPED_TRACE(c.script);
    demarrer();
    EXPECT_FALSE(jouer(c.script, [] { LIBRE(); }));
    int x = MAXX * 4 / 5, y = MAXY - H - 15 + (MAXY - 1) / 12 + 3;
    bool vu = false;
    for (const Evenement& e : machine_trace())
      vu = vu || (e.ev == "text" && e.x == x && e.y == y && (e.s == "x" || e.s == "+"));
    EXPECT_EQ(vu, c.signe);
    EXPECT_EQ(texte_vu("Donnez le deuxième nombre"), c.signe);
  }
}

// The value rule itself, on entries the keyboard can make.
TEST(Libre, ValeurDUneEntree) {
  const struct { const char* texte; uint32_t nombre; bool negatif; } CAS[] = {
      {"", 0, false},        {"0", 0, false},     {"123456789", 123456789, false},
      {"007", 7, false},     {"12ab3", 12, false}, {"  42", 42, false},
      {"+5", 5, false},      {"-5", 5, true},      {"--5", 0, true},
      {"+", 0, false},       {"a12", 0, false},    {"1 2", 1, false},
  };
  for (const auto& c : CAS) {
    Valeur v = VALEUR_SAISIE(c.texte);
    EXPECT_EQ(v.nombre, c.nombre) << c.texte;
    EXPECT_EQ(v.negatif, c.negatif) << c.texte;
  }
}

// Beads left on rods 0 to 2 do not count.
TEST(Libre, Tiges0A2Ignorees) {
  demarrer();
  std::string gauche, retour;
  for (int i = 0; i < 12; ++i) gauche += "<Left> ", retour += "<Right> ";
  std::string s = calcul("17", "/", "5") + gauche + "<Space> <Right> <Space> " + retour +
                  pose(32) + CLOTURE;
  ASSERT_TRUE(jouer(s, [] { LIBRE(); }));
  EXPECT_TRUE(texte_vu("Résultat exact"));
  DECODE_BOULIER();
  EXPECT_EQ(DECODE[0], 5);
  EXPECT_EQ(DECODE[1], 5);
}

// Any key but o to both questions: free manipulation, nothing typed or
// checked; any key but Esc at the end starts a new pass.
TEST(Libre, ManipulationLibreEtNouvellePasse) {
  demarrer();
  ASSERT_TRUE(jouer("n x <Space> <Enter> a N <Enter> <Left> <Space> <Enter> <Esc>", [] { LIBRE(); }));
  EXPECT_EQ(fois("Voulez-vous consulter le cours ?"), 2);
  EXPECT_FALSE(texte_vu("Donnez le premier nombre"));
  EXPECT_FALSE(texte_vu("Résultat exact"));
  EXPECT_FALSE(texte_vu("Voici la solution !"));
  EXPECT_TRUE(texte_vu("VOUS AVEZ TERMINE"));
  EXPECT_EQ(VALEUR_TIGES(3, 12), 50u);  // the second pass's work, on a fresh abacus
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}

// A divisor of 0 is refused and typed again; the calculation then goes on.
TEST(Libre, DivisionParZero) {
  for (const char* zero : {"0", "", "abc", "000"}) {
    SCOPED_TRACE(zero);
    demarrer();
    std::string s = calcul("17", "/", zero) + "<Enter> 0 <Enter> <Enter> 5 <Enter> " +
                    pose(32) + CLOTURE;
    ASSERT_TRUE(jouer(s, [] { LIBRE(); }));
    EXPECT_EQ(fois("On ne peut pas diviser par zéro."), 2);
    EXPECT_EQ(fois("Donnez le deuxième nombre"), 3);
    EXPECT_EQ(fois("Donnez l'opérateur"), 5);  // shown again, never asked again
    EXPECT_TRUE(texte_vu("Résultat exact"));
    EXPECT_EQ(machine_nombre_erreurs(), 0);
  }
}

// Calculations the abacus could not show truthfully are refused with one
// line, and both numbers are asked for again.
TEST(Libre, CalculsRefuses) {
  const struct { const char *a, *op, *b, *raison; } CAS[] = {
      {"5", "-", "9", "Le deuxième nombre dépasse le premier."},
      {"65536", "*", "65536", "Résultat trop grand : il dépasse 4294967295."},
      {"999999999", "/", "1", "Quotient trop grand : il dépasse 429496729."},
      {"429496730", "/", "1", "Quotient trop grand : il dépasse 429496729."},
      {"7", "+", "-3", "Les nombres négatifs ne sont pas acceptés."},
  };
  for (const auto& c : CAS) {
    SCOPED_TRACE(std::string(c.a) + c.op + c.b);
    demarrer();
    std::string s = calcul(c.a, c.op, c.b) + "<Enter> 9 <Enter> - <Enter> 5 <Enter> " +
                    pose(4) + CLOTURE;
    ASSERT_TRUE(jouer(s, [] { LIBRE(); }));
    EXPECT_TRUE(sur_ligne(1, c.raison));
    EXPECT_EQ(fois("Donnez le premier nombre"), 2);
    EXPECT_TRUE(texte_vu("Résultat exact"));
    EXPECT_EQ(machine_nombre_erreurs(), 0);
  }
  // A negative first entry is refused before the operator is asked.
  demarrer();
  ASSERT_TRUE(jouer("n o <Enter> - 5 <Enter> <Enter> 9 <Enter> - <Enter> 5 <Enter> " +
                        pose(4) + CLOTURE, [] { LIBRE(); }));
  EXPECT_TRUE(sur_ligne(1, "Les nombres négatifs ne sont pas acceptés."));
  EXPECT_EQ(fois("Donnez l'opérateur"), 1);
  EXPECT_TRUE(texte_vu("Résultat exact"));
}

// The largest product and the largest quotient the abacus reading can hold
// are accepted.
TEST(Libre, PlusGrandProduit) {
  const struct { const char *a, *op, *b; uint32_t nombre; int ligne; const char* texte; } CAS[] = {
      {"65535", "*", "65537", 4294967295u, 2, "4294967295"},
      {"429496729", "/", "1", 4294967290u, 1, "429496729"},
  };
  for (const auto& c : CAS) {
    SCOPED_TRACE(std::string(c.a) + c.op + c.b);
    demarrer();
    ASSERT_TRUE(jouer(calcul(c.a, c.op, c.b) + RIEN + CLOTURE, [] { LIBRE(); }));
    EXPECT_FALSE(texte_vu("Résultat trop grand : il dépasse 4294967295."));
    EXPECT_FALSE(texte_vu("Quotient trop grand : il dépasse 429496729."));
    EXPECT_EQ(VALEUR_TIGES(3, 12), c.nombre);
    EXPECT_TRUE(sur_ligne(c.ligne, c.texte));
    EXPECT_EQ(machine_nombre_erreurs(), 0);
  }
}

// "o" to the first question opens the course, whose Esc comes back here to
// the second question on a freshly drawn abacus.
TEST(Libre, LeCoursPuisRetour) {
  demarrer();
  ASSERT_TRUE(jouer("O <Esc> n <Enter> <Esc>", [] { LIBRE(); }));
  EXPECT_TRUE(texte_vu("esc- Retour à l'utilisation libre"));
  EXPECT_EQ(fois("Voulez-vous que vos calculs soient vérifiés ?"), 1);
  EXPECT_TRUE(texte_vu("VOUS AVEZ TERMINE"));
  EXPECT_EQ(machine_nombre_erreurs(), 0);
}

// However the learner types, free use never breaks a precondition of the
// abacus: a long run of keys drawn from everything it reads.
TEST(Libre, TouchesAuHasard) {
  const std::string s = touches_au_hasard(
      {"o", "o", "n", "1", "7", "0", "9", "5", "+", "-", "*", "/",
       "a", "<Enter>", "<Enter>", "<Space>", "<Space>", "<Left>",
       "<Right>", "<Up>", "<Down>", "<Backspace>", "<F1>", "<Esc>"},
      3000, 12345u);
  demarrer();
  jouer(s, [] {
    for (;;) LIBRE();  // the script's end stops it
  });
  EXPECT_EQ(machine_nombre_erreurs(), 0);
  DECODE_BOULIER();
  for (int c = 0; c < 13; ++c) EXPECT_LE(DECODE[c], 15);
}
