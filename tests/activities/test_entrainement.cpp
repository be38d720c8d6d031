// Training that follows each learner, played by robot learners: one that
// always fails a planted skill gets series that bring it back until it
// holds, one without a weakness gets every skill in turn; and the series
// are made of exercises the frame can run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "activities/activities.h"
#include "activities/exercises/cadre_exo.h"
#include "activities/results/ecrans_resultats.h"
#include "activities/training/entrainement.h"
#include "langue/langue.h"
#include "records/carnet.h"
#include "records/rapport.h"
#include "records/registre.h"
#include "shell/shell.h"
#include "tests/outils.h"
#include "tests/robot_eleve.h"

namespace {

// A database in a fresh folder, a robot learner at the keyboard.
struct Classe {
  DossierTemporaire dossier;
  explicit Classe(uint32_t graine) {
    demarrer(Adaptateur::vga, 0, graine);
    EXPECT_TRUE(carnet_ouvrir(dossier / "r.sqlite", false));
    EXPECT_TRUE(carnet_choisir("Robot"));
  }
  ~Classe() { carnet_fermer(); }
};

// The share of the checks of one series that need any of the skills.
double part(const RobotEleve& r, Competences m, size_t debut) {
  size_t n = 0, avec = 0;
  for (size_t i = debut; i < r.controles.size(); ++i, ++n) avec += (r.controles[i].competences & m) != 0;
  return n ? (double)avec / (double)n : 0;
}

// One training series, played to its closing screen; the first check it played.
size_t serie(RobotEleve& r) {
  const size_t debut = r.controles.size();
  EXPECT_TRUE(jouer("", ENTRAINEMENT));
  return debut;
}

// The eight designed series, played by the same robot without records.
double part_series_fixes(Competences faiblesse) {
  demarrer(Adaptateur::vga, 0, 7);
  RobotEleve r;
  r.faiblesse = faiblesse;
  void (*const series[4])(int) = {EX_ADDITION, EX_SOUSTRACTION, EX_MULTIPLICATION, EX_DIVISION};
  for (auto s : series)
    for (int niveau = 1; niveau <= 2; ++niveau) EXPECT_TRUE(jouer("", [&] { s(niveau); }));
  return part(r, faiblesse, 0);
}

// The rows of the learners' tables of skills in the HTML report: each
// skill's name and its mastery in per cent.
std::vector<std::pair<std::string, int>> lignes_competences(const std::string& html) {
  std::vector<std::pair<std::string, int>> lignes;
  const std::string debut = "<tr><th scope=\"row\">", cellule = "<td>";
  for (size_t p = html.find("<caption>Compétences du boulier</caption>"); p != std::string::npos;) {
    const size_t fin_table = html.find("</table>", p);
    for (size_t l = html.find(debut, p); l != std::string::npos && l < fin_table; l = html.find(debut, l + 1)) {
      const size_t n = l + debut.size(), fin_nom = html.find("</th>", n);
      size_t cel = fin_nom;
      for (int i = 0; i < 3; ++i) cel = html.find(cellule, cel + 1);  // checks, right, mastery
      lignes.emplace_back(html.substr(n, fin_nom - n), std::atoi(html.c_str() + cel + cellule.size()));
    }
    p = html.find("<caption>Compétences du boulier</caption>", fin_table);
  }
  return lignes;
}

}  // namespace

TEST(Entrainement, LaFaiblesseRevientJusquALaTenir) {
  const struct {
    const char* nom;
    Competences faiblesse;
  } cas[] = {
      {"+9 = +10 -1", bit_competence(dix_plus(9))},
      {"dix et cinq", bit_competence(DIX_CINQ_PLUS) | bit_competence(DIX_CINQ_MOINS)},
      {"emprunt sur deux tiges", bit_competence(EMPRUNT_CHAINE)},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const double fixes = part_series_fixes(c.faiblesse);
    Classe classe(11);
    RobotEleve r;
    r.faiblesse = c.faiblesse;
    serie(r);  // the placement
    const size_t debut = r.controles.size();
    for (int n = 0; n < 3; ++n) serie(r);
    const double entrainement = part(r, c.faiblesse, debut);
    std::printf("%s : séries fixes %.0f %%, entraînement %.0f %%\n", c.nom, 100 * fixes, 100 * entrainement);
    EXPECT_GE(entrainement, 0.40);
    EXPECT_GE(entrainement, 2 * fixes);

    const records::Maitrises m = carnet_maitrises();
    double faible = 2, autres = 2;
    for (int k = 0; k < NOMBRE_COMPETENCES; ++k) {
      if (m.m[k].essais == 0) continue;
      double& min = a_competence(c.faiblesse, k) ? faible : autres;
      if (m.m[k].p < min) min = m.m[k].p;
    }
    EXPECT_LT(faible, autres);
    // The teacher's report says so too: in the learner's table of skills,
    // the planted one has the lowest mastery.
    int pour_cent_faible = 101, pour_cent_autres = 101;
    for (const auto& ligne : lignes_competences(records::rapport_html(*carnet_base()))) {
      bool plantee = false;
      for (int k = 0; k < NOMBRE_COMPETENCES; ++k)
        plantee = plantee || (a_competence(c.faiblesse, k) && ligne.first == nom_competence(k));
      int& min = plantee ? pour_cent_faible : pour_cent_autres;
      min = std::min(min, ligne.second);
    }
    EXPECT_LT(pour_cent_faible, pour_cent_autres);
    std::printf("%s : maîtrise au rapport %d %%, la plus basse des autres %d %%\n", c.nom, pour_cent_faible,
                pour_cent_autres);

    // Now it comes right: the mastery rises, the share falls back.
    const size_t avant = r.controles.size() ;
    r.faiblesse = 0;
    serie(r);
    const size_t guerie = serie(r);
    const double apres = part(r, c.faiblesse, guerie);
    std::printf("%s : guérie %.0f %% puis %.0f %%\n", c.nom, 100 * part(r, c.faiblesse, avant), 100 * apres);
    double remonte = 0;
    const records::Maitrises m2 = carnet_maitrises();
    for (int k = 0; k < NOMBRE_COMPETENCES; ++k)
      if (a_competence(c.faiblesse, k) && m2.m[k].essais > 0) remonte = std::max(remonte, m2.m[k].p);
    EXPECT_GT(remonte, faible);
    EXPECT_LT(apres, entrainement / 2);
  }
}

// Without a weakness no skill takes the series: each is practised in
// turn, none but the direct moves (every number set) in more than a tenth
// of the checks, and all are held in the end.
TEST(Entrainement, SansFaiblesseChaqueCompetenceASonTour) {
  Classe classe(5);
  RobotEleve r;
  serie(r);
  const size_t debut = r.controles.size();
  for (int n = 0; n < 5; ++n) serie(r);
  const records::Maitrises m = carnet_maitrises();
  double plus = 0;
  for (int k = 0; k < NOMBRE_COMPETENCES; ++k) {
    EXPECT_TRUE(records::tenue(m.m[k])) << nom_competence(k);
    if (k != DIRECT_PLUS && k != DIRECT_MOINS) {
      EXPECT_LE(part(r, bit_competence(k), debut), 0.10) << nom_competence(k);
      plus = std::max(plus, part(r, bit_competence(k), debut));
    }
  }
  std::printf("sans faiblesse : %d compétences, la plus demandée dans %.0f %% des étapes\n", NOMBRE_COMPETENCES,
              100 * plus);
}

// The series are chosen on what each exercise's checks will need: the
// frame, played right, asks exactly that, check by check. (A division
// whose remainder makes a rod reach ten goes another way when the learner
// exchanges that ten, as this one does; the plan foresees the rod kept.)
TEST(Entrainement, LesChecksPrevusSontCeuxDuCadre) {
  const ExerciceImpose cas[] = {
      {OperationExo::addition, 1, 45, 57},          {OperationExo::addition, 2, 1999, 1},
      {OperationExo::soustraction, 1, 52, 7},       {OperationExo::soustraction, 2, 1003, 125},
      {OperationExo::multiplication, 1, 47, 36},    {OperationExo::multiplication, 2, 268, 94},
      {OperationExo::division, 1, 126, 6},          {OperationExo::division, 2, 1001, 7},
  };
  for (const ExerciceImpose& x : cas) {
    demarrer();
    RobotEleve r;
    bool donne = false;
    EXPECT_TRUE(jouer("", [&] {
      SERIE_IMPOSEE("", "", "", "", [&](ExerciceImpose& e) {
        e = x;
        return !std::exchange(donne, true);
      });
    }));
    std::vector<Competences> joues;
    for (const RobotEleve::Controle& c : r.controles) joues.push_back(c.competences);
    EXPECT_EQ(joues, competences_exercice(x)) << (int)x.operation << " " << x.nb1 << " " << x.nb2;
  }
}

// Operands the frame could not run are never given.
TEST(Entrainement, HorsDesPlagesRien) {
  const ExerciceImpose cas[] = {
      {OperationExo::soustraction, 1, 12, 40},   // more taken than there is
      {OperationExo::division, 2, 99999, 7},     // past the series' dividends
      {OperationExo::division, 1, 99, 1},        // no division by one
      {OperationExo::addition, 3, 5, 5},         // no such level
  };
  for (const ExerciceImpose& x : cas) EXPECT_TRUE(competences_exercice(x).empty()) << x.nb1 << " " << x.nb2;
}



// "7-" and "8-" are on the main menu for a learner at the keyboard only
// (records open without one leave the menu as designed), and "7-" opens
// the series made for them, which ends on what moved.
TEST(Entrainement, AuMenuPrincipalAvecUnEleve) {
  for (bool eleve : {false, true}) {
    DossierTemporaire d;
    demarrer();
    ASSERT_TRUE(carnet_ouvrir(d / "r.sqlite", false));
    if (eleve) {
      ASSERT_TRUE(carnet_choisir("Léa"));
    }
    machine_effacer_trace();
    RobotEleve r;
    r.reponses = 400;  // enough for a series; then the menu waits
    EXPECT_FALSE(jouer("7", MENU_PRINCIPAL));
    EXPECT_EQ(texte_vu("7-   Entraînement"), eleve);
    EXPECT_EQ(texte_vu("8-   Calcul mental"), eleve);
    EXPECT_EQ(!r.controles.empty(), eleve);
    carnet_fermer();
  }
}

// In English the new screens speak English only: a training series with
// its closing screen, the results with their skills pages, and rounds of
// mental calculation, right, wrong, up and down a level.
TEST(Entrainement, EnAnglaisRienEnFrancais) {
  for (const std::string& code : langue::connues()) {
    if (code == "fr") continue;
    SCOPED_TRACE(code);
    Classe classe(3);
    ASSERT_TRUE(langue::choisir(code));
    std::set<std::string> francais;
    const auto relever = [&] {
      for (const std::string& t : textes())
        if (en_francais(t)) francais.insert(t);
      machine_effacer_trace();
    };
    {
      RobotEleve r;
      r.faiblesse = bit_competence(dix_plus(9));
      for (int n = 0; n < 2; ++n) EXPECT_TRUE(jouer("", ENTRAINEMENT));
    }
    relever();
    EXPECT_TRUE(jouer("a a a a a a a a a a <Esc>", RESULTATS));
    relever();
    int tours = 0;
    AVANT_REPONSE_MENTALE = [](uint32_t total) {
      static int n = 0;
      const bool juste = n++ % 6 < 3;  // three right, up; then three wrong, down
      std::string cles;
      for (char c : std::to_string(juste ? total : total + 1)) cles += std::string(1, c) + " ";
      machine_ajouter_touches(cles + "<Enter>");
    };
    machine_quand_script_vide([&] {
      relever();
      machine_ajouter_touches(++tours > 9 ? "<Esc>" : "x");
    });
    EXPECT_TRUE(jouer("x", CALCUL_MENTAL));
    machine_quand_script_vide(nullptr);
    AVANT_REPONSE_MENTALE = nullptr;
    relever();
    for (const std::string& t : francais) ADD_FAILURE() << "en français : « " << t << " »";
    langue::choisir("fr");
  }
}
