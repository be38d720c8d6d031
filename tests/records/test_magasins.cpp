// One table of cases run against every store of the records: what the
// results screen and the reports read back (the figures per series and per
// day, the spreadsheet's rows, the learners' order, a removal) must be the
// same whichever store kept the activities.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "records/registre.h"
#include "records/stores/memoire/registre_memoire.h"
#include "records/stores/sqlite/registre_sqlite.h"
#include "tests/records/magasins_essai.h"
#include "tests/outils.h"
#include "tests/records/activites_essai.h"

using records::Activite;
using records::Etape;
using records::Genre;
using records::Registre;
using records::Suite;

namespace {

using essai::etape;
using essai::exercice;

Activite autre(Genre genre, const std::string& debut) {
  Activite a;
  a.genre = genre;
  a.debut = debut;
  if (genre == Genre::lecon) a.operation = 2, a.niveau = 1, a.exemples = 8, a.termine = true;
  if (genre == Genre::calcul) a.calcul = "12 + 7 = 19", a.juste = true;
  return a;
}

std::string jour(int j, const char* heure = "09:00:00") {
  return "2026-12-" + std::string(j < 10 ? "0" : "") + std::to_string(j) + "T" + heure + "+01:00";
}

class Magasins : public testing::TestWithParam<MagasinEssai> {
 protected:
  DossierTemporaire dossier;
  std::unique_ptr<Registre> b;
  void SetUp() override {
    std::string erreur;
    b = GetParam().ouvrir(dossier.chemin, erreur);
    ASSERT_TRUE(b) << erreur;
  }
};

}  // namespace

TEST_P(Magasins, ChiffresParSerieEtParJour) {
  const int64_t id = b->ajouter_eleve("Ana");
  ASSERT_TRUE(b->enregistrer(id, exercice(0, 1, true, jour(10))));
  for (int j = 11; j <= 19; ++j) ASSERT_TRUE(b->enregistrer(id, exercice(0, 1, false, jour(j))));
  ASSERT_TRUE(b->enregistrer(id, exercice(0, 1, true, jour(19, "10:00:00"))));
  ASSERT_TRUE(b->enregistrer(id, exercice(3, 2, true, jour(19, "11:00:00"))));
  for (Genre g : {Genre::lecon, Genre::lecon, Genre::calcul, Genre::guide, Genre::presentation}) {
    Activite a = autre(g, jour(19, "12:00:00"));
    a.duree_ms = 1000;  // the time spent counts every activity
    ASSERT_TRUE(b->enregistrer(id, a));
  }
  ASSERT_TRUE(b->enregistrer(b->ajouter_eleve("Autre"), exercice(1, 1, false, jour(22))));
  records::Bilan bilan = b->bilan(records::Eleve{id, "Ana"});
  if (GetParam().garde) {  // read back from what the store kept
    std::string erreur;
    b = GetParam().ouvrir(dossier.chemin, erreur);
    ASSERT_TRUE(b) << erreur;
    bilan = b->bilan(records::Eleve{b->trouver_eleve("Ana"), "Ana"});
    EXPECT_EQ(b->a_des_activites(), true);
  }
  EXPECT_EQ(bilan.series[0].exercices, 11);
  EXPECT_EQ(bilan.series[0].bravos, 2);
  EXPECT_EQ(bilan.series[0].genre_faux, "ajout du second nombre");
  EXPECT_EQ(bilan.series[0].fautes, 18);
  EXPECT_EQ(bilan.series[7].exercices, 1);
  EXPECT_EQ(bilan.series[7].genre_faux, "");
  EXPECT_EQ(bilan.series[2].exercices, 0);  // the other learner's subtraction
  EXPECT_EQ(bilan.lecons, 2);
  EXPECT_EQ(bilan.calculs, 1);
  EXPECT_EQ(bilan.visites, 2);
  EXPECT_EQ(bilan.duree_ms, 12 * 41250 + 5 * 1000);
  EXPECT_EQ(bilan.derniere, "2026-12-19");  // not the other learner's later day
  ASSERT_EQ(bilan.jours.size(), 7u);
  EXPECT_EQ(bilan.jours.front().date, "2026-12-13");
  EXPECT_EQ(bilan.jours.back().date, "2026-12-19");
  EXPECT_EQ(bilan.jours.back().exercices, 3);
  EXPECT_EQ(bilan.jours.back().bravos, 2);
}

// The kind most often wrong in a series; between kinds wrong as often, the
// first name in byte order.
TEST_P(Magasins, EtapeLaPlusSouventFausse) {
  const int64_t id = b->ajouter_eleve("Ana");
  Activite a = exercice(1, 2, false, jour(20));
  a.etapes = {etape("retrait direct", 1, false, Suite::solution), etape("emprunt", 1, false, Suite::solution),
              etape("complément", 1, false, Suite::solution), etape("complément", 1, true, Suite::suivant)};
  ASSERT_TRUE(b->enregistrer(id, a));
  EXPECT_EQ(b->bilan(records::Eleve{id, "Ana"}).series[3].genre_faux, "complément");
  EXPECT_EQ(b->bilan(records::Eleve{id, "Ana"}).series[3].fautes, 1);
}

TEST_P(Magasins, LignesDuTableurEtOrdreDesEleves) {
  const int64_t z = b->ajouter_eleve("zoé"), a = b->ajouter_eleve("Ana"), c = b->ajouter_eleve("Côme");
  ASSERT_TRUE(b->enregistrer(z, exercice(2, 2, false, jour(3))));
  ASSERT_TRUE(b->enregistrer(a, autre(Genre::calcul, jour(3))));  // no step, no row
  ASSERT_TRUE(b->enregistrer(a, exercice(0, 1, true, jour(4))));
  std::string noms;
  for (const records::Eleve& e : b->eleves()) noms += e.nom + ";";
  EXPECT_EQ(noms, "Ana;Côme;zoé;");
  std::string lignes;
  for (const records::LigneEtape& l : b->lignes_etapes())
    lignes += l.eleve + " " + records::nom_serie(l.serie) + " " + std::to_string(l.rang) + " " + l.etape.genre +
              " " + std::to_string(l.etape.essai) + records::nom_suite(l.etape.suite) + "\n";
  EXPECT_EQ(lignes,
            "Ana addition niveau 1 1 premier nombre 1suivant\n"
            "zoé multiplication niveau 2 1 premier nombre 1suivant\n"
            "zoé multiplication niveau 2 2 ajout du second nombre 1recommence\n"
            "zoé multiplication niveau 2 3 ajout du second nombre 2solution\n");
  ASSERT_TRUE(b->supprimer_eleve("zoé"));
  EXPECT_EQ(b->lignes_etapes().size(), 1u);
  EXPECT_EQ(b->trouver_eleve("zoé"), 0);
  EXPECT_EQ(b->trouver_eleve("Côme"), c);
  EXPECT_FALSE(b->supprimer_eleve("zoé"));
  EXPECT_NE(b->erreur().find("aucun élève"), std::string::npos);
}

// Each step keeps the skills it needs, and the masteries they give are the
// same whichever store kept them: those of the checks replayed in order,
// over two days, a held skill moved up and a missed one down.
TEST_P(Magasins, CompetencesDesEtapesEtMaitrises) {
  const int64_t id = b->ajouter_eleve("Ana");
  Activite a = exercice(0, 1, false, jour(20));
  a.etapes[0].competences = bit_competence(DIRECT_PLUS);
  a.etapes[1].competences = a.etapes[2].competences = bit_competence(dix_plus(9)) | bit_competence(DIRECT_PLUS);
  ASSERT_TRUE(b->enregistrer(id, a));
  ASSERT_TRUE(b->enregistrer(id, autre(Genre::calcul, jour(21))));
  Activite c = exercice(0, 1, true, jour(22));
  c.etapes[0].competences = bit_competence(dix_plus(9));
  ASSERT_TRUE(b->enregistrer(id, c));
  records::Maitrises attendu;
  for (const Activite& x : {a, c})
    for (const Etape& t : x.etapes) records::observer(attendu, t.competences, t.juste, x.debut.substr(0, 10));
  if (GetParam().garde) {
    std::string erreur;
    b = GetParam().ouvrir(dossier.chemin, erreur);
    ASSERT_TRUE(b) << erreur;
  }
  const records::Eleve ana{b->trouver_eleve("Ana"), "Ana"};
  std::string lues;
  for (const Activite& x : b->activites(ana))
    for (const Etape& t : x.etapes) lues += codes_competences(t.competences) + ";";
  EXPECT_EQ(lues, "direct+;direct+ dix+9;direct+ dix+9;dix+9;");
  const records::Maitrises m = b->maitrises(ana);
  for (int k : {(int)DIRECT_PLUS, dix_plus(9), cinq_plus(4)}) {
    EXPECT_NEAR(m.m[k].p, attendu.m[k].p, 1e-9) << code_competence(k);
    EXPECT_EQ(m.m[k].essais, attendu.m[k].essais) << code_competence(k);
    EXPECT_EQ(m.m[k].justes, attendu.m[k].justes) << code_competence(k);
    EXPECT_EQ(m.m[k].dernier, attendu.m[k].dernier) << code_competence(k);
  }
  EXPECT_EQ(m.m[dix_plus(9)].dernier, "2026-12-22");
  EXPECT_EQ(m.m[cinq_plus(4)].essais, 0);
}

// A learner's language is theirs alone, kept as the store keeps its
// records, and goes with them when they are removed.
TEST_P(Magasins, LangueDeChaqueEleve) {
  if (GetParam().nom == "serveur") GTEST_SKIP() << "a learner's language stays in their PC's records";
  const int64_t ana = b->ajouter_eleve("Ana"), leo = b->ajouter_eleve("Léo");
  EXPECT_EQ(b->langue(ana), "");
  ASSERT_TRUE(b->poser_langue(ana, "en"));
  ASSERT_TRUE(b->poser_langue(leo, "fr"));
  ASSERT_TRUE(b->poser_langue(leo, "en"));
  if (GetParam().garde) {
    std::string erreur;
    b = GetParam().ouvrir(dossier.chemin, erreur);
    ASSERT_TRUE(b) << erreur;
  }
  EXPECT_EQ(b->langue(b->trouver_eleve("Ana")), "en");
  EXPECT_EQ(b->langue(b->trouver_eleve("Léo")), "en");
  ASSERT_TRUE(b->supprimer_eleve("Ana"));
  EXPECT_EQ(b->langue(b->ajouter_eleve("Ana")), "");
}

INSTANTIATE_TEST_SUITE_P(TousLesMagasins, Magasins, testing::ValuesIn(magasins_essai()),
                         [](const testing::TestParamInfo<MagasinEssai>& i) { return i.param.nom; });
