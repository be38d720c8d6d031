// The teacher's code: its hash, the tool that writes its settings line, and
// the results screen that asks for it before the whole class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/carnet.h"
#include "records/code_enseignant.h"
#include "activities/results/ecrans_resultats.h"
#include "records/registre.h"
#include "tests/outils.h"

namespace {

TEST(CodeEnseignant, LeHachageNeGardeQueCeQuiVerifie) {
  const std::string hache = records::hacher_code("1234");
  ASSERT_EQ(hache.rfind("$pbkdf2-sha256$i=600000$", 0), 0u) << hache;
  EXPECT_EQ(hache.find("1234"), std::string::npos);
  EXPECT_NE(records::hacher_code("1234"), hache);  // a fresh salt each time
  // Made elsewhere (Python's hashlib.pbkdf2_hmac, 1,000 rounds): the hash
  // is the standard one, which a browser checks too.
  const std::string d_ailleurs = "$pbkdf2-sha256$i=1000$c2VsLWRlLWwtZWNvbGUhIQ$HK19oOWmVzUPQurZVRMkzl6WLksJRjWJyRPCs26crOU";
  struct Cas {
    const char* code;
    bool juste;
  };
  for (const std::string& h : {hache, d_ailleurs})
    for (const Cas& c : {Cas{"1234", true}, {"1235", false}, {"123", false}, {"12345", false}, {"", false}})
      EXPECT_EQ(records::code_juste(c.code, h), c.juste) << c.code << " " << h;
  for (const char* illisible : {"", "1234", "$", "$x$abc", "$y$j9T$sel$cle", "$pbkdf2-sha256$i=1000$",
                                "$pbkdf2-sha256$i=10$c2VsLWRlLWwtZWNvbGUhIQ$HK19oOWmVzUPQurZVRMkzl6WLksJRjWJyRPCs26crOU",
                                "$pbkdf2-sha256$i=1000$c2Vs$HK19oOWmVzUPQurZVRMkzl6WLksJRjWJyRPCs26crOU",
                                "$pbkdf2-sha256$i=1000$c2VsLWRlLWwtZWNvbGUhIQ$HK19oOW*VzUPQurZVRMkzl6WLksJRjWJyRPCs26crOU"}) {
    EXPECT_FALSE(records::hache_lisible(illisible)) << illisible;
    EXPECT_FALSE(records::code_juste("1234", illisible)) << illisible;
  }
  // RFC 7914's vector of PBKDF2-HMAC-SHA-256: the derivation itself.
  std::vector<unsigned char> cle;
  ASSERT_TRUE(records::deriver_cle("passwd", {'s', 'a', 'l', 't'}, 1, 64, cle));
  std::string hex;
  for (unsigned char o : cle) hex += "0123456789abcdef"[o >> 4], hex += "0123456789abcdef"[o & 15];
  EXPECT_EQ(hex, "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                 "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
}

TEST(CodeEnseignant, LOutilEcritLaLigneDesReglages) {
  struct Cas {
    const char* entree;
    int statut;
    std::string erreur;  // what the error output says ("" : nothing)
  };
  const Cas CAS[] = {
      {"Maitre-42\n", 0, ""},
      {"12\n", 1, "boulier: --hacher-code : le code a de 4 à 20 caractères\n"},
      {"mot de passe\n", 1,
       "boulier: --hacher-code : le code ne prend que des chiffres, des lettres sans accent et des signes, sans blanc\n"},
      {"", 1, "boulier: --hacher-code : aucun code lu sur l'entrée standard\n"},
  };
  const DossierTemporaire d;
  for (const Cas& c : CAS) {
    std::string sortie, erreur;
    EXPECT_EQ(executer("printf '" + std::string(c.entree) + "' | " + programme() + " --hacher-code 2>" + d / "e", sortie),
              c.statut)
        << c.entree;
    executer("cat " + d / "e", erreur);
    EXPECT_EQ(erreur, c.erreur);
    if (c.statut != 0) continue;
    const std::string tete = "code-enseignant = ";
    ASSERT_EQ(sortie.rfind(tete, 0), 0u) << sortie;
    EXPECT_TRUE(records::code_juste("Maitre-42", sortie.substr(tete.size(), sortie.size() - tete.size() - 1)));
  }
}

// Léa at the keyboard, Zoé in her class, and the code "1234". A learner
// with no exercise has three pages: the series, the days, the skills.
TEST(CodeEnseignant, LaClasseDemandeLeCode) {
  const std::string hache = records::hacher_code("1234");
  struct Cas {
    const char* eleve;  // "" : no learner chosen
    const char* touches;
    bool code_demande, code_faux, classe_vue;
  };
  const Cas CAS[] = {
      {"Léa", "<Esc>", false, false, false},
      {"Léa", "<Space> <Space> <Space> <Esc>", true, false, false},
      {"Léa", "<Space> <Space> <Space> 1 2 3 5 <Enter> <Esc>", true, true, false},
      {"Léa", "<Space> <Space> <Space> 1 2 3 4 <Enter> <Space> <Space> <Space>", true, false, true},
      {"Léa", "<Space> <Space> <Space> 1 2 3 5 <Backspace> 4 <Enter> <Space> <Space> <Space>", true, false, true},
      {"", "1 2 3 4 <Enter> <Space> <Space> <Space>", true, false, true},
      {"", "<Esc>", true, false, false},
  };
  for (const Cas& c : CAS) {
    const DossierTemporaire d;
    demarrer(Adaptateur::vga);
    ASSERT_TRUE(carnet_ouvrir(d / "r.sqlite", false));
    for (const char* nom : {"Léa", "Zoé"}) carnet_base()->ajouter_eleve(nom);
    if (*c.eleve) carnet_choisir(c.eleve);
    code_enseignant_fixer(hache);
    machine_effacer_trace();
    jouer(c.touches, RESULTATS);
    EXPECT_EQ(texte_vu("CODE DE L'ENSEIGNANT"), c.code_demande) << c.touches;
    EXPECT_EQ(texte_vu("Ce n'est pas le code. Essayez encore."), c.code_faux) << c.touches;
    EXPECT_EQ(texte_vu("Zoé"), c.classe_vue) << c.touches;
    EXPECT_EQ(texte_vu("Léa"), *c.eleve || c.classe_vue) << c.touches;
    code_enseignant_fixer("");
    carnet_fermer();
  }
}

// Once the code is given, the teacher removes or renames the learner shown.
TEST(CodeEnseignant, LEnseignantEffaceEtRenomme) {
  const std::string hache = records::hacher_code("1234");
  struct Cas {
    const char* eleve;    // at the keyboard; "" : none
    const char* touches;  // after the code, on Léa's pages (the first in order)
    std::vector<std::string> restent;
    const char* vu;       // a text the case shows ("" : none)
  };
  const Cas CAS[] = {
      {"", "e o <Esc>", {"Tom", "Zoé"}, "L'effacer, avec ses résultats ? (o/n)"},
      {"", "<Space> e o <Esc>", {"Tom", "Zoé"}, ""},  // from the second page too
      {"", "e n <Esc>", {"Léa", "Tom", "Zoé"}, ""},
      {"", "<Space> <Space> <Space> e o <Esc>", {"Léa", "Zoé"}, ""},  // the next learner is Tom
      {"", "<Space> <Space> e o <Esc>", {"Tom", "Zoé"}, ""},  // from the skills' page too
      {"", "r L e o n i e <Enter> <Esc>", {"Leonie", "Tom", "Zoé"}, ""},
      {"", "r Z O <Backspace> o <2:é> <Enter> <Esc> <Esc>", {"Léa", "Tom", "Zoé"},
       "Refusé : \"Zoé\" est déjà le nom d'un élève."},
      {"", "r <Esc> <Esc>", {"Léa", "Tom", "Zoé"}, "RENOMMER UN ELEVE"},
      {"Léa", "e <Space> <Esc>", {"Léa", "Tom", "Zoé"}, "C'est l'élève de cette séance : il reste."},
  };
  for (const Cas& c : CAS) {
    const DossierTemporaire d;
    demarrer(Adaptateur::vga);
    ASSERT_TRUE(carnet_ouvrir(d / "r.sqlite", false));
    for (const char* nom : {"Léa", "Zoé", "Tom"}) carnet_base()->ajouter_eleve(nom);
    if (*c.eleve) carnet_choisir(c.eleve);
    code_enseignant_fixer(hache);
    machine_effacer_trace();
    const std::string avant = *c.eleve ? "<Space> <Space> <Space> " : "";  // the learner's own pages first
    jouer(avant + "1 2 3 4 <Enter> " + c.touches, RESULTATS);
    std::vector<std::string> restent;
    for (const records::Eleve& e : carnet_base()->eleves()) restent.push_back(e.nom);
    EXPECT_EQ(restent, c.restent) << c.touches;
    if (*c.vu) {
      EXPECT_TRUE(texte_vu(c.vu)) << c.touches;
    }
    EXPECT_TRUE(texte_vu("menu : ESC   effacer : e   renommer : r   liste : l")) << c.touches;
    code_enseignant_fixer("");
    carnet_fermer();
  }
}

// With the school's server the class's learners are the server's: this
// PC neither removes nor renames them (the teacher's role does, there).
TEST(CodeEnseignant, AvecLeServeurLaClasseResteSurLeServeur) {
  const std::string hache = records::hacher_code("1234");
  const DossierTemporaire d;
  demarrer(Adaptateur::vga);
  ASSERT_TRUE(carnet_ouvrir(d / "r.sqlite", false));
  for (const char* nom : {"Léa", "Zoé"}) carnet_base()->ajouter_eleve(nom);
  const LienServeur lien{[] {}, [] { return std::vector<std::string>(); },
                         [](const std::string&) { return std::vector<records::Activite>(); }};
  carnet_relier("CE2", lien);
  code_enseignant_fixer(hache);
  machine_effacer_trace();
  jouer("1 2 3 4 <Enter> e <Space> r <Space> <Esc>", RESULTATS);
  std::vector<std::string> restent;
  for (const records::Eleve& e : carnet_base()->eleves()) restent.push_back(e.nom);
  EXPECT_EQ(restent, (std::vector<std::string>{"Léa", "Zoé"}));
  EXPECT_TRUE(texte_vu("Élève du serveur : boulier --supprimer-eleve l'efface."));
  EXPECT_TRUE(texte_vu("Élève du serveur : son nom ne change pas ici."));
  EXPECT_FALSE(texte_vu("L'effacer, avec ses résultats ? (o/n)"));
  code_enseignant_fixer("");
  carnet_fermer();
}

}  // namespace
