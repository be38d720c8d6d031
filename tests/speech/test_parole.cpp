// Spoken screens on the real program: the whole run headless with --voice,
// driven by key scripts through every activity, and the `say` events the
// trace then holds (the headless mode synthesises nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abacus/abacus.h"
#include "platform/run/machine.h"
#include "platform/backends/backend.h"
#include "platform/keys/touches.h"
#include "shell/shell.h"
#include "speech/ecoute.h"
#include "tests/outils.h"

namespace {

std::vector<std::string> paroles() {
  std::vector<std::string> v;
  for (const Evenement& e : machine_trace())
    if (e.ev == "say") v.push_back(e.s);
  return v;
}

// The whole program with the voice given, from the start to the script's end.
std::vector<std::string> entendre(const std::string& script, Parole voix = Parole::ecrans,
                                  Adaptateur adaptateur = Adaptateur::vga) {
  Options o;
  o.adapter = adaptateur;
  o.speed = 0;
  o.headless = true;
  o.has_seed = true;
  o.seed = 3;
  o.keys = "";
  o.voice = voix;
  parole::ecouter();
  machine_demarrer(o);
  LIBERE_IMAGES();
  jouer(script, [] { PROGRAMME(); });
  return paroles();
}

// s as expected: the same words, or beginning with them when the expected
// words end with '*'.
bool conforme(const std::string& s, const std::string& attendu) {
  if (!attendu.empty() && attendu.back() == '*') return s.rfind(attendu.substr(0, attendu.size() - 1), 0) == 0;
  return s == attendu;
}

// True when attendu is a subsequence of dit.
::testing::AssertionResult dans_l_ordre(const std::vector<std::string>& dit,
                                        const std::vector<std::string>& attendu) {
  size_t i = 0;
  for (const auto& s : dit)
    if (i < attendu.size() && conforme(s, attendu[i])) ++i;
  if (i == attendu.size()) return ::testing::AssertionSuccess();
  std::string r = "manque : \"" + attendu[i] + "\"\ndit :\n";
  for (const auto& s : dit) r += "  " + s + "\n";
  return ::testing::AssertionFailure() << r;
}

// The credits that follow may change; the title and the years are read first.
const char* const OUVERTURE = "Le calculin. Méthode du boulier. Logiciel libre. 2025 à 2026. *";
const char* const MENU =
    "Menu principal. 1 : Présentation du boulier. 2 : Comment utiliser le boulier... 3 : Cours. "
    "4 : Exercices. 5 : Utilisation libre du boulier. Échap : Quitter le programme.";
const char* const ADIEU = "Vous avez terminé. Au revoir. Et à bientôt ...";

struct Parcours {
  const char* nom;
  const char* touches;  // after the two opening pages
  std::vector<std::string> dit;
};

TEST(Parole, EcransDeChaqueActivite) {
  const Parcours PARCOURS[] = {
      {"ouverture et adieu", "<Esc>",
       {OUVERTURE,
        "Un outil de calcul original : le calculin. La petite flèche en bas de l'écran indique "
        "qu'il faut appuyer sur une touche pour continuer.",
        "Lorsque précédent : p est affiché en haut de l'écran, on peut accéder à la page "
        "précédente en tapant p.",
        MENU, ADIEU}},
      {"présentation", "1 <Enter> <Enter> <Esc>",
       {"Présentation du boulier.",
        "Présentation. De premier abord, le boulier peut sembler d'un usage compliqué. Certains "
        "le considèrent même comme étant un instrument de calcul à la fois primaire et peu "
        "efficace. Il peut paraître surprenant de s'intéresser à un objet si ancien alors que nous "
        "disposons de techniques très avancées qui permettent d'effectuer des calculs très "
        "complexes presque instantanément. Cependant, le boulier est aujourd'hui encore "
        "couramment utilisé par de nombreux asiatiques.",
        "C'est terminé.", MENU}},
      {"mode d'emploi", "2 <Enter> <Enter> <Esc>",
       {"Utilisation du boulier. Page suivante : tapez sur une touche. Page précédente : p. Vous "
        "pouvez quitter le programme en tapant Échap.",
        "Position de départ. Voici la position neutre du boulier. La valeur représentée est alors "
        "zéro. Précédent : p."}},
      {"cours", "3 1 <Enter> <Enter> <Enter>",
       {"Cours sur l'addition niveau 1.",
        "Voulez-vous des exemples détaillés ? Tapez o pour oui, n pour non. Écran suivant : une "
        "touche.",
        "7 plus 2. Écran suivant : une touche.",
        "On place les boules pour afficher le premier nombre : 7. Écran suivant : une touche, "
        "précédent : p."}},
      {"exercices", "4 1 <Enter>",
       {"Exercices sur l'addition niveau 1.", "17 plus 4. Écran suivant : une touche, cours : c.",
        "Affichez le premier nombre : 17. Déplacement : Espace, fin d'étape : Entrée."}},
      {"utilisation libre", "5 n <Enter> <Enter> 1 2",
       {"Utilisation libre du boulier. Voulez-vous consulter le cours ? Tapez o pour oui, n pour "
        "non.",
        "Voulez-vous que vos calculs soient vérifiés ? Tapez o pour oui, n pour non.",
        "Déplacement : Espace, pour arrêter : Entrée."}},
  };
  for (const Parcours& p : PARCOURS) {
    std::vector<std::string> dit = entendre(std::string("<Enter> <Enter> ") + p.touches);
    EXPECT_TRUE(dans_l_ordre(dit, p.dit)) << p.nom;
    // Nothing of the raw screen is left in what is said.
    for (const auto& s : dit) {
      for (const char* brut : {"ESC", "ENTREE", "ESPACE", "-->", "^", "''", "1er", "2ème", "(o/n)", "  "})
        EXPECT_EQ(s.find(brut), std::string::npos) << brut << " dans : " << s;
      EXPECT_FALSE(s.empty());
    }
  }
}

// The opening and the farewell are read once each, after their animations,
// on every adapter, and so are the title pages between them.
TEST(Parole, TitresUneFoisApresLeurAnimation) {
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga}) {
    std::vector<std::string> dit = entendre("<Enter> <Enter> 1 <Enter> <Enter> <Esc>", Parole::ecrans, a);
    EXPECT_TRUE(dans_l_ordre(dit, {OUVERTURE, MENU, "Présentation du boulier.", "C'est terminé.", MENU, ADIEU}));
    int ouvertures = 0, adieux = 0;
    for (const auto& s : dit) ouvertures += conforme(s, OUVERTURE), adieux += s == ADIEU;
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(adieux, 1);
  }
}

TEST(Parole, SansVoixRienNEstDit) {
  EXPECT_TRUE(entendre("<Enter> <Enter> 4 1 <Enter> <Esc> <Esc> <Esc> <Esc>", Parole::aucune).empty());
}

// With the beads' voice, each touch of the learner says the rod's value:
// the first exercise wants 17, rod 12 (units) then rod 11 (tens).
TEST(Parole, ChaqueTigeToucheeEstDite) {
  std::vector<std::string> dit = entendre(
      "<Enter> <Enter> 4 1 <Enter> <Up> <Up> <Up> <Up> <Up> <Up> <Up> <Up> <Space> "
      "<Down> <Down> <Down> <Down> <Down> <Space> <Left> <Up> <Space>",
      Parole::perles);
  EXPECT_TRUE(dans_l_ordre(dit, {"unités : cinq", "unités : sept", "dizaines : un"}));
  EXPECT_TRUE(entendre("<Enter> <Enter> 4 1 <Enter> <Space>", Parole::ecrans).size() > 0);
  // The caret under the current rod is said as it moves, in the lessons.
  EXPECT_TRUE(dans_l_ordre(entendre("<Enter> <Enter> 3 3 <Enter> <Enter> <Enter> <Enter>", Parole::perles),
                           {"8 moins 2. *", "Colonne des unités. On doit enlever : 2 dans la colonne courante. *"}));
  for (const auto& s : entendre("<Enter> <Enter> 4 1 <Enter> <Space>", Parole::ecrans))
    EXPECT_EQ(s.find("unités :"), std::string::npos) << s;
}

// Every key stops the speech at once, whichever way it comes: each key the
// program reads was preceded by a cut (`hush`) since the previous one, for
// the script's digits, letters and named keys as for the keys of the window
// and the page whose code waits for their text (a digit-row key, a letter).
TEST(Parole, ChaqueToucheCoupeLaParole) {
  entendre("<Enter> <Enter> 4 1 <Enter> <Up> 7 <Space> o n <Esc> <Esc> <Esc>");
  int touches = 0;
  bool coupee = false, etendue = false;  // an extended key reads 0, then its scan code
  for (const Evenement& e : machine_trace()) {
    if (e.ev == "hush") coupee = true;
    if (e.ev != "key") continue;
    if (!etendue) {
      ++touches;
      EXPECT_TRUE(coupee) << "touche " << e.code << " à " << e.t << " ms, parole non coupée";
      coupee = false;
    }
    etendue = !etendue && e.code == 0;
  }
  EXPECT_GE(touches, 8);

  const int RANGEE_2 = 31, TOUCHE_A = 4;  // USB HID usages
  const struct {
    const char* cas;
    int usage;
    uint32_t texte;  // 0: none came
  } CAS[] = {{"2 avec son texte é", RANGEE_2, 0xE9}, {"2 sans texte", RANGEE_2, 0}, {"a", TOUCHE_A, 'a'}};
  for (Parole voix : {Parole::ecrans, Parole::aucune}) {
    for (const auto& c : CAS) {
      entendre("", voix);
      plat::Appariement a;
      plat::touche_frappee(a.touche(c.usage, false));
      plat::touche_frappee(c.texte ? a.texte(c.texte) : a.sans_texte());
      int cuts = 0;
      for (const Evenement& e : machine_trace()) cuts += e.ev == "hush";
      EXPECT_EQ(cuts, voix == Parole::ecrans ? 1 : 0) << c.cas;
    }
  }
  plat::file_vider();
}

}  // namespace
