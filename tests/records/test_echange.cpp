// The records carried from the page to a PC: the exported file read back by
// --importer, nothing added twice, bad files and activities told.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "records/echange.h"
#include "records/registre.h"
#include "tests/outils.h"
#include "tests/records/activites_essai.h"

using records::Activite;
using records::Genre;

namespace {

std::unique_ptr<records::Registre> ouvrir(const std::string& chemin) {
  std::string erreur;
  auto b = records::Registre::ouvrir(chemin, erreur);
  EXPECT_TRUE(b) << erreur;
  return b;
}

// What a learner holds, each activity as its exchange text, in order.
std::vector<std::string> activites_de(records::Registre& b, const std::string& nom) {
  std::vector<std::string> r;
  for (const records::ActiviteEnregistree& x : b.toutes_activites())
    if (x.eleve.nom == nom) r.push_back(records::activite_json(x.a));
  return r;
}

Activite activite(Genre g, const std::string& debut) {
  Activite a;
  a.genre = g;
  a.debut = debut;
  a.duree_ms = 1234;
  return a;
}

// A learner with one activity of each kind, and two visits alike.
void remplir(records::Registre& b) {
  const int64_t lea = b.ajouter_eleve("Léa"), tom = b.ajouter_eleve("Tom");
  Activite ex = activite(Genre::exercice, "2026-12-20T10:00:00+01:00");
  ex.operation = 3;
  ex.niveau = 2;
  ex.operande1 = 202;
  ex.operande2 = 2;
  ex.bravo = true;
  ex.etapes = {essai::etape("quotient", 1, false, records::Suite::recommence),
               essai::etape("quotient \"2\"", 2, true, records::Suite::suivant)};
  b.enregistrer(lea, ex);
  Activite lecon = activite(Genre::lecon, "2026-12-20T10:05:00+01:00");
  lecon.operation = 0;
  lecon.niveau = 1;
  lecon.exemples = 5;
  b.enregistrer(lea, lecon);
  Activite calcul = activite(Genre::calcul, "2026-12-20T10:06:00+01:00");
  calcul.calcul = "12 + 7 = 19";
  calcul.juste = true;
  b.enregistrer(lea, calcul);
  b.enregistrer(lea, activite(Genre::guide, "2026-12-20T10:07:00+01:00"));
  b.enregistrer(lea, activite(Genre::guide, "2026-12-20T10:07:00+01:00"));  // two quick visits, alike
  b.enregistrer(tom, activite(Genre::presentation, "2026-12-21T09:00:00+01:00"));
}

int importer(const DossierTemporaire& d, const std::string& fichier, std::string& sortie, std::string& erreurs) {
  sortie.clear();
  const int statut =
      executer(programme() + " --base=" + d / "pc.sqlite" + " --importer=" + fichier + " 2>" + d / "e", sortie);
  erreurs.clear();
  executer("cat " + d / "e", erreurs);
  return statut;
}

TEST(Echange, ImporterDeuxFoisNAjouteRien) {
  const DossierTemporaire d;
  auto page = ouvrir(d / "page.sqlite");
  remplir(*page);
  std::ofstream(d / "lea.json") << records::exporter_json(*page, "Léa");
  std::ofstream(d / "tous.json") << records::exporter_json(*page, "");
  // A file of a page that kept no UUIDs: its activities are known by their fields.
  std::ofstream(d / "sans_uuid.json") << std::regex_replace(records::exporter_json(*page, "Léa"),
                                                             std::regex(", \"uuid\": \"[-0-9a-f]+\""), "");
  {
    auto pc = ouvrir(d / "pc.sqlite");  // the PC knows Léa as "LÉA", with nothing done yet
    pc->ajouter_eleve("LÉA");
  }
  struct Cas {
    const char* fichier;
    std::string sortie;
  };
  const Cas CAS[] = {
      {"lea.json", "Import de " + d / "lea.json" + " : 5 activités ajoutées, 0 déjà là.\n"},
      {"lea.json", "Import de " + d / "lea.json" + " : 0 activité ajoutée, 5 déjà là.\n"},
      {"sans_uuid.json", "Import de " + d / "sans_uuid.json" + " : 0 activité ajoutée, 5 déjà là.\n"},
      {"tous.json", "Import de " + d / "tous.json" + " : 1 activité ajoutée, 5 déjà là.\n"},
      {"tous.json", "Import de " + d / "tous.json" + " : 0 activité ajoutée, 6 déjà là.\n"},
  };
  for (const Cas& c : CAS) {
    std::string sortie, erreurs;
    EXPECT_EQ(importer(d, d / c.fichier, sortie, erreurs), 0) << erreurs;
    EXPECT_EQ(sortie, c.sortie);
    EXPECT_EQ(erreurs, "");
  }
  auto pc = ouvrir(d / "pc.sqlite");
  EXPECT_EQ(activites_de(*pc, "LÉA"), activites_de(*page, "Léa"));  // whole, steps and all
  EXPECT_EQ(activites_de(*pc, "Tom"), activites_de(*page, "Tom"));
  EXPECT_EQ(pc->eleves().size(), 2u);
  // Each activity keeps the UUID it was given in the page: imported on two
  // PCs, it is one activity for the school's server.
  const std::vector<records::ActiviteEnregistree> ici = pc->toutes_activites();
  ASSERT_EQ(ici.size(), 6u);
  for (const records::ActiviteEnregistree& x : ici) EXPECT_EQ(x.a.uuid.size(), 36u);
  // A second PC, whose learners are a class on the school's server (not
  // reached by an import): the same UUIDs, and the class, to be sent.
  std::string sortie;
  ASSERT_EQ(executer(programme() + " --base=" + d / "pc2.sqlite" +
                         " --serveur=postgresql://127.0.0.1:1/boulier?user=boulier_poste --classe=CE2 --importer=" +
                         d / "tous.json",
                     sortie),
            0);
  auto pc2 = ouvrir(d / "pc2.sqlite");
  const std::vector<records::ActiviteEnregistree> la_bas = pc2->toutes_activites();
  ASSERT_EQ(la_bas.size(), ici.size());
  for (size_t i = 0; i < ici.size(); ++i) {
    EXPECT_EQ(la_bas[i].a.uuid, ici[i].a.uuid);
    EXPECT_EQ(la_bas[i].a.classe, "CE2");
  }
  EXPECT_EQ(pc2->a_envoyer(), 6);
}

// A bad file adds nothing and says why; a bad activity or learner is told
// and the rest of the file is still imported.
TEST(Echange, UnMauvaisFichierEstDitEtRienNeSePerd) {
  const DossierTemporaire d;
  const std::string bonne =
      R"({"genre": "guide", "debut": "2026-12-20T10:07:00+01:00", "duree_ms": 5, "etapes": []})";
  struct Cas {
    std::string texte;
    int ajoutees;
    std::string sortie, erreur;  // the error output, after "boulier: FICHIER"
  };
  const std::string fichier = d / "f.json";
  const Cas CAS[] = {
      {"pas du JSON", 0, "", " n'est pas un fichier de résultats exporté par le tuteur\n"},
      {R"({"format": "autre", "eleves": []})", 0, "", " n'est pas un fichier de résultats exporté par le tuteur\n"},
      {R"({"format": "boulier-activites", "eleves": []})", 0, "",
       " n'est pas un fichier de résultats exporté par le tuteur\n"},
      {R"({"format": "boulier-activites", "version": 1, "eleves": [{"nom": 7}, {"nom": "Ana", "activites": 3}]})",
       0, "Import de " + fichier + " : 0 activité ajoutée, 0 déjà là, 2 refusées.\n",
       " : élève 1 illisible, non importé\nboulier: " + fichier + " : élève 2 illisible, non importé\n"},
      {R"({"format": "boulier-activites", "version": 2, "eleves": []})", 0, "",
       " vient d'une version plus récente du tuteur ; mettez celui-ci à jour\n"},
      {R"({"format": "boulier-activites", "version": 1, "eleves": [{"nom": "Léa", "activites": [)"
       R"({"genre": "sieste", "debut": "2026-12-20T10:00:00+01:00", "duree_ms": 1},)"
       R"({"genre": "exercice", "debut": "2026-12-20T10:00:00+01:00", "duree_ms": 1, "operation": "addition", "niveau": 3},)"
       R"({"genre": "guide", "debut": "hier", "duree_ms": 1},)"
       R"({"genre": "guide", "debut": "2026-12-20T10:00:00+01:00", "duree_ms": "long"},)" +
           bonne + "]}]}",
       1, "Import de " + fichier + " : 1 activité ajoutée, 0 déjà là, 4 refusées.\n",
       " : Léa, activité 1 refusée : genre inconnu : « sieste »\n"
       "boulier: " + fichier + " : Léa, activité 2 refusée : opération ou niveau invalide\n"
       "boulier: " + fichier + " : Léa, activité 3 refusée : date de début invalide : « hier »\n"
       "boulier: " + fichier + " : Léa, activité 4 refusée : un champ n'a pas le bon type\n"},
      {R"({"format": "boulier-activites", "version": 1, "eleves": [{"nom": "   ", "activites": [)" + bonne +
           R"(]}, {"nom": "Zoé", "activites": [)" + bonne + "]}]}",
       1, "Import de " + fichier + " : 1 activité ajoutée, 0 déjà là, 1 refusée.\n",
       " : élève «  » refusé (le nom est vide) : 1 activité non importée\n"},
  };
  int total = 0;
  for (const Cas& c : CAS) {
    std::ofstream(fichier) << c.texte;
    std::string sortie, erreurs;
    EXPECT_EQ(importer(d, fichier, sortie, erreurs), 1) << c.texte;
    EXPECT_EQ(sortie, c.sortie);
    EXPECT_EQ(erreurs, "boulier: " + fichier + c.erreur);
    total += c.ajoutees;
    if (c.ajoutees) {
      EXPECT_EQ((int)ouvrir(d / "pc.sqlite")->toutes_activites().size(), total);
    }
  }
  std::string sortie, erreurs;
  EXPECT_EQ(importer(d, d / "absent.json", sortie, erreurs), 1);
  EXPECT_EQ(erreurs, "boulier: fichier à importer illisible : " + d / "absent.json" + " (un dossier du chemin n'existe pas)\n");
}

}  // namespace
