// The skills in the results: a page of bars per learner, turned by a key,
// and the report's tables for each learner and for the class.
#include <gtest/gtest.h>

#include <string>

#include "abacus/competences.h"
#include "records/carnet.h"
#include "activities/results/ecrans_resultats.h"
#include "records/rapport.h"
#include "records/registre.h"
#include "platform/graphics.h"
#include "tests/outils.h"

namespace {

// An exercise whose checks each need one skill, right or wrong.
records::Activite exercice(const std::vector<std::pair<int, bool>>& controles) {
  records::Activite a;
  a.debut = "2026-12-20T10:00:00+01:00";
  a.operation = 0;
  a.niveau = 1;
  for (auto [c, juste] : controles) {
    records::Etape e;
    e.genre = "ajout du second nombre";
    e.juste = juste;
    e.competences = bit_competence(c);
    a.etapes.push_back(e);
  }
  return a;
}

struct Classe {
  DossierTemporaire dossier;
  records::Registre* base;
  Classe() {
    demarrer();
    EXPECT_TRUE(carnet_ouvrir(dossier / "r.sqlite", false));
    base = carnet_base();
    const int64_t ana = base->ajouter_eleve("Ana"), zoe = base->ajouter_eleve("Zoé <3");
    base->ajouter_eleve("Bruno");
    // Ana: twenty other skills right three times (held), +9 = +10 -1 always wrong.
    std::vector<std::pair<int, bool>> c;
    for (int k = 0; k <= 20; ++k)
      if (k != dix_plus(9)) c.push_back({k, true});
    for (int fois = 0; fois < 3; ++fois) EXPECT_TRUE(base->enregistrer(ana, exercice(c)));
    EXPECT_TRUE(base->enregistrer(ana, exercice({{dix_plus(9), false}, {dix_plus(9), false}})));
    EXPECT_TRUE(base->enregistrer(zoe, exercice({{dix_plus(9), false}, {DIRECT_PLUS, true}})));
    machine_effacer_trace();
  }
  ~Classe() { carnet_fermer(); }
};

}  // namespace

// Ana's 21 skills take two pages, Bruno, who practised none, is told so.
TEST(PagesCompetences, UneBarreParCompetencePratiquee) {
  Classe classe;
  EXPECT_TRUE(jouer("a a a a a a a a <Esc>", RESULTATS));
  for (const char* t : {"Ana : les compétences (1/2)", "Ana : les compétences (2/2)", "+9 = +10 -1",
                        "ajout direct", "barre : la maîtrise   pleine : acquise", "Bruno : les compétences",
                        "Pas encore de compétence travaillée."})
    EXPECT_TRUE(texte_vu(t)) << t;
  EXPECT_FALSE(texte_vu("-9 = -10 +1"));  // never practised by anyone
}

TEST(PagesCompetences, PageDuRapportParEleveEtPourLaClasse) {
  Classe classe;
  const std::string page = records::rapport_html(*classe.base);
  const size_t ana = page.find("<h2>Ana</h2>"), classe_h2 = page.find("<h2>La classe : compétences du boulier</h2>");
  ASSERT_NE(ana, std::string::npos);
  ASSERT_NE(classe_h2, std::string::npos);
  const std::string section_ana = page.substr(ana, page.find("</section>", ana) - ana);
  EXPECT_NE(section_ana.find("<th scope=\"row\">+9 = +10 -1</th><td>2</td><td>0</td>"), std::string::npos);
  EXPECT_NE(section_ana.find("<td>acquise</td>"), std::string::npos);
  EXPECT_NE(section_ana.find("<td>à revoir</td>"), std::string::npos);
  EXPECT_NE(page.find("Aucune compétence du boulier travaillée pour l'instant."), std::string::npos);  // Bruno
  // The class: +9 practised by two learners, held by none, to be seen
  // again by both, names escaped.
  const std::string classe_t = page.substr(classe_h2);
  EXPECT_NE(classe_t.find("<th scope=\"row\">+9 = +10 -1</th><td>2</td><td>0</td>"), std::string::npos);
  EXPECT_NE(classe_t.find("Ana, Zoé &lt;3"), std::string::npos);
  EXPECT_EQ(classe_t.find("Zoé <3"), std::string::npos);
}
