// Entry 5 of the main menu: free use of the abacus. Each pass offers the
// course, then either free manipulation or a calculation that the learner
// types, works out on the abacus and has checked.
#include "abacus/abacus.h"
#include "activities/activities.h"
#include "activities/free_use/saisie.h"
#include "activities/common/pages.h"
#include "base/base.h"
#include "interaction/interaction.h"
#include "platform/graphics.h"
#include "records/carnet.h"

static const LigneTitre TITRE[] = {{2, N_("UTILISATION")}, {4, N_("LIBRE")}, {6, N_("DU BOULIER")}};
static const LigneTitre FERMETURE[] = {{5, "VOUS AVEZ TERMINE"}};

// Calculations that the abacus could not show truthfully are refused with
// one of these lines, and the numbers are asked for again.
static const char* const REFUS_NEGATIF = N_("Les nombres négatifs ne sont pas acceptés.");
static const char* const REFUS_ZERO = N_("On ne peut pas diviser par zéro.");
static const char* const REFUS_SOUSTRACTION = N_("Le deuxième nombre dépasse le premier.");
static const char* const REFUS_GRAND = N_("Résultat trop grand : il dépasse 4294967295.");
static const char* const REFUS_QUOTIENT = N_("Quotient trop grand : il dépasse 429496729.");

static const char* const BARRE_JEU = "déplacement : ESPACE    pour arrêter : ENTREE";

// One verified calculation, as typed and as the abacus must end.
struct Calcul {
  char chaine1[LONGUEUR_SAISIE + 1];  // the first entry as typed
  char chaine2[LONGUEUR_SAISIE + 1];  // the second entry as typed
  uint32_t N1, N2;                    // their values
  int OP;                             // the operator key as it came
  uint32_t nombre;                    // what the abacus must show
};

// The sign shown for an operator key; any unknown key adds.
static const char* SIGNE(int op) {
  switch (op) {
    case '-': return "-";
    case '*': return "x";
    case '/': return "/";
    default: return "+";
  }
}

// The expected abacus value into c.nombre, or the reason for refusing the
// calculation. A division shows its quotient followed by its remainder on
// the next rod: quotient times 10 plus remainder. N2 is not 0 for "/".
static const char* RESULTAT(Calcul& c) {
  uint64_t v;
  switch (c.OP) {
    case '-':
      if (c.N2 > c.N1) return REFUS_SOUSTRACTION;
      v = c.N1 - c.N2;
      break;
    case '*': v = static_cast<uint64_t>(c.N1) * c.N2; break;
    case '/': v = static_cast<uint64_t>(c.N1 / c.N2) * 10 + c.N1 % c.N2; break;
    default: v = static_cast<uint64_t>(c.N1) + c.N2; break;
  }
  // The quotient itself is small enough to read; only its shift is not.
  if (v > 0xFFFFFFFFu) return c.OP == '/' ? REFUS_QUOTIENT : REFUS_GRAND;
  c.nombre = static_cast<uint32_t>(v);
  return nullptr;
}

// The abacus drawn afresh under the heading, and a question; true for "o".
static bool QUESTION(const char* question) {
  INITIALISATION_BOULIER();
  BARRE_TITRE(N_("UTILISATION LIBRE DU BOULIER"));
  TEXTE(nullptr, question, N_("(o/n)"));
  int k = CLAVIER();
  return OUI(k);
}

// A refusal in light red, until a key.
static void REFUS(const char* raison, int ligne) {
  setcolor(12);
  AFFICHE(ligne, raison);
  setcolor(15);
  AFFICHE_FLECHE();
  PAUSE();
}

// The first number and the operator as the learner gave them.
static void RAPPEL(const Calcul& c) {
  TEXTE(N_("Donnez le premier nombre"), "Donnez l'opérateur");
  ECRAN(0, 4, c.chaine1);
  ECRAN(1, 4, SIGNE(c.OP));
}

// The second entry, typed again as long as it would divide by zero.
static Valeur DEUXIEME_NOMBRE(Calcul& c) {
  for (;;) {
    AFFICHE(2, "Donnez le deuxième nombre");
    LIRE_SAISIE(2, c.chaine2);
    ECRAN(2, 4, c.chaine2);
    Valeur v = VALEUR_SAISIE(c.chaine2);
    if (v.negatif || c.OP != '/' || v.nombre != 0) return v;
    RAPPEL(c);
    REFUS(REFUS_ZERO, 2);
    RAPPEL(c);
  }
}

// One try at the two numbers and the operator: null when they make a
// calculation the abacus can show, else the reason for refusing it.
static const char* ESSAI_SAISIE(Calcul& c) {
  TEXTE(N_("Donnez le premier nombre"));
  LIRE_SAISIE(0, c.chaine1);
  ECRAN(0, 4, c.chaine1);
  Valeur v1 = VALEUR_SAISIE(c.chaine1);
  if (v1.negatif) return REFUS_NEGATIF;
  AFFICHE(1, "Donnez l'opérateur");
  c.OP = CARACTERE();  // as typed: "-" on a French keyboard's 6 key; an extended key gives 0
  if (c.OP == 'x' || c.OP == 'X') c.OP = '*';  // times as the screen writes it
  PAUSE();             // the learner's confirmation
  ECRAN(1, 4, SIGNE(c.OP));  // the sign once the learner has confirmed it
  Valeur v2 = DEUXIEME_NOMBRE(c);
  pc_sleep(1);
  if (v2.negatif) return REFUS_NEGATIF;
  c.N1 = v1.nombre;
  c.N2 = v2.nombre;
  return RESULTAT(c);
}

static void SAISIR(Calcul& c) {
  while (const char* refus = ESSAI_SAISIE(c)) {
    PREPARE_AFFICHE();
    REFUS(refus, 1);
  }
}

// What the learner left on rods 3 to 12, modulo 2^32; rods 0 to 2 are free.
static uint32_t LECTURE() {
  DECODE_BOULIER();
  return static_cast<uint32_t>(VALEUR_TIGES(3, 12));
}

static void AFFICHE_VALEUR(int ligne, uint32_t valeur) { AFFICHE(ligne, DECIMAL(valeur).ch); }

// The result written out: a quotient and its remainder on lines 1 and 2,
// any other result on line ligne.
static void AFFICHE_RESULTAT(const Calcul& c, int ligne) {
  if (c.OP == '/') {
    AFFICHE_VALEUR(1, c.N1 / c.N2);
    AFFICHE_VALEUR(2, c.N1 % c.N2);
  } else {
    AFFICHE_VALEUR(ligne, c.nombre);
  }
}

// The abacus against the expected value: the result in words when they
// agree, else the solution set bead by bead and written out.
static void VERDICT(const Calcul& c) {
  const bool juste = LECTURE() == c.nombre;
  note_calcul(c.N1, SIGNE(c.OP), c.N2, juste);
  if (juste) {
    BARRE_MENU("");
    PREPARE_AFFICHE();
    SURIMPRESSION(14, "Résultat exact");
    AFFICHE_RESULTAT(c, 1);
  } else {
    setcolor(3);
    BARRE_MENU("RESULTATS");
    setcolor(15);
    VIDER_BOULIER();
    AFFICHE_NOMBRE(c.nombre);  // bead by bead, the calculation still shown
    PREPARE_AFFICHE();
    if (c.OP == '/') {
      AFFICHE(0, "Voici la solution !");
    } else {
      AFFICHE(0, "Vous avez fait des erreurs ...");
      AFFICHE(1, "Voici la solution !");
    }
    AFFICHE_RESULTAT(c, 2);
    BARRE_MENU("");
  }
}

static void CALCUL_VERIFIE() {
  TEXTE(N_("Utilisez des nombres d'au plus 9 chiffres."),
        N_("Vous taperez        pour valider vos données."));
  SURIMPRESSION(12, nullptr, N_("             ENTREE                          "));
  AFFICHE_FLECHE();
  PAUSE();

  Calcul c;
  SAISIR(c);
  PREPARE_AFFICHE();  // the calculation stays in sight while the learner works
  AFFICHE_VALEUR(0, c.N1);
  AFFICHE(1, SIGNE(c.OP));
  AFFICHE(2, c.chaine2);
  BARRE_MENU(BARRE_JEU);
  VIDER_BOULIER();
  JEU(12, 7);
  VERDICT(c);
  AFFICHE_FLECHE();
  PAUSE();
}

static void MANIPULATION_LIBRE() {
  PREPARE_AFFICHE();
  BARRE_MENU(BARRE_JEU);
  VIDER_BOULIER();
  JEU(12, 7);
  BARRE_MENU("");
}

// Returns the key read: Esc leaves, any other starts a new pass.
static int FIN_DE_PASSE() {
  PREPARE_AFFICHE();
  SURIMPRESSION(2, N_("Vous avez terminé."));
  AFFICHE(1, "Tapez     pour quitter,");
  AFFICHE(2, "une              pour un nouveau calcul.");
  SURIMPRESSION(12, nullptr, N_("      ESC              "),
                N_("    autre touche                        "));
  return CLAVIER();
}

void LIBRE() {
  PAGE_TITRE(14, TITRE, 3, 9);
  do {
    PREPARE_ECRAN();
    if (QUESTION(N_("Voulez-vous consulter le cours ?"))) MENU_COURS(0);
    if (QUESTION(N_("Voulez-vous que vos calculs soient vérifiés ?")))
      CALCUL_VERIFIE();
    else
      MANIPULATION_LIBRE();
  } while (FIN_DE_PASSE() != TOUCHE_ECHAP);
  PAGE_TITRE(12, FERMETURE, 1, 12);
}
