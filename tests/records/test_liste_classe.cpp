// A class list imported into the records: the lines read as names, the
// names checked as the learners' screen checks them, and nothing added
// twice, through the functions and through the program's command.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <cstdlib>

#include "activities/results/ecrans_resultats.h"
#include "platform/graphics.h"
#include "records/carnet.h"
#include "records/liste_classe.h"
#include "records/registre.h"
#include "tests/outils.h"

using records::ListeClasse;

namespace {

std::vector<std::string> noms_de(const ListeClasse& l) {
  std::vector<std::string> noms;
  for (const auto& n : l.noms) noms.push_back(std::to_string(n.ligne) + ":" + n.nom);
  return noms;
}

std::vector<std::string> remarques_de(const std::vector<records::Remarque>& rs) {
  std::vector<std::string> textes;
  for (const auto& r : rs) textes.push_back(std::to_string(r.ligne) + (r.refus ? " refus : " : " : ") + r.texte);
  return textes;
}

TEST(ListeClasse, LesLignesDonnentLesNoms) {
  struct Cas {
    const char* texte;
    bool csv;
    std::vector<std::string> noms, remarques;
  };
  const std::string LETTRES = " : seulement des lettres, des blancs, des traits d'union et des apostrophes";
  const Cas CAS[] = {
      {"Léa\n  Zoé-Anaïs \n\nN'Golo\r\n", false, {"1:Léa", "2:Zoé-Anaïs", "4:N'Golo"}, {}},
      // A plain list keeps its commas in the name, and refuses it.
      {"Dupont, Léa\nTom 2\nJean-Baptiste-Alexandre\n", false, {},
       {"1 refus : « Dupont, Léa » refusé : le nom contient « , »" + LETTRES,
        "2 refus : « Tom 2 » refusé : le nom contient « 2 »" + LETTRES,
        "3 refus : « Jean-Baptiste-Alexandre » refusé : le nom a plus de 20 caractères"}},
      // A spreadsheet's export: its BOM, its headings, the first names' column.
      {"\xEF\xBB\xBFNOM;Prénom;Né le\nMartin;Léa;2018\nBen Ali;\"Zoé\";2017\n;;\nRoux;;2018\n", true,
       {"2:Léa", "3:Zoé"}, {"5 refus : « Roux;;2018 » refusé : pas de nom dans sa colonne"}},
      {"Élève,Classe\nLéa,CE2\n", true, {"2:Léa"}, {}},
      {"Léa;CE2\nZoé;CE2\n", true, {"1:Léa", "2:Zoé"}, {}},  // no headings: the first column
      {"\"Anne \"\"Nana\"\"\";x\n", true, {}, {"1 refus : « Anne \"Nana\" » refusé : le nom contient « \" »" + LETTRES}},
  };
  for (const Cas& c : CAS) {
    const ListeClasse l = records::lire_liste_classe(c.texte, c.csv);
    EXPECT_EQ(noms_de(l), c.noms) << c.texte;
    EXPECT_EQ(remarques_de(l.remarques), c.remarques) << c.texte;
  }
}

TEST(ListeClasse, ImporterDeuxFoisNAjouteRien) {
  const DossierTemporaire d;
  std::string erreur;
  auto registre = records::Registre::ouvrir(d / "b.sqlite", erreur);
  ASSERT_TRUE(registre) << erreur;
  registre->ajouter_eleve("Zoé");  // there before the list
  // "LÉA" and a Léa whose é is an e and its accent are Léa.
  const ListeClasse liste = records::lire_liste_classe("Léa\nZoé\nTom\nLÉA\nx1\nLe\xCC\x81" "a\nzoé\n", false);
  const records::BilanImport premier = records::importer_classe(*registre, liste);
  EXPECT_EQ(premier.ajoutes, 2);
  EXPECT_EQ(premier.deja_la, 1);
  EXPECT_EQ(remarques_de(premier.remarques),
            (std::vector<std::string>{
                "4 : « LÉA » est déjà à la ligne 1 (« Léa ») : un seul élève est gardé ; pour deux enfants, donnez "
                "deux noms distincts",
                "5 refus : « x1 » refusé : le nom contient « 1 » : seulement des lettres, des blancs, des traits "
                "d'union et des apostrophes",
                "6 : « Léa » est déjà à la ligne 1 : un seul élève est gardé ; pour deux enfants, donnez deux noms "
                "distincts",
                "7 : « zoé » est déjà à la ligne 2 (« Zoé ») : un seul élève est gardé ; pour deux enfants, donnez "
                "deux noms distincts"}));
  const records::BilanImport second = records::importer_classe(*registre, liste);
  EXPECT_EQ(second.ajoutes, 0);
  EXPECT_EQ(second.deja_la, 3);
  EXPECT_EQ(second.remarques.size(), premier.remarques.size());
  std::vector<std::string> eleves;
  for (const records::Eleve& e : registre->eleves()) eleves.push_back(e.nom);
  EXPECT_EQ(eleves, (std::vector<std::string>{"Léa", "Tom", "Zoé"}));
}

// The command: the summary on standard output, each remark on the error
// output with the file and its line, status 1 when a line was refused; a
// list that cannot be read adds nothing and says why.
TEST(ListeClasse, LaCommandeDitCeQuElleAFait) {
  const DossierTemporaire d;
  std::ofstream(d / "ce2.csv") << "Prénom;Nom\nLéa;Martin\nTom 2;Roux\n";
  std::ofstream(d / "ce1.txt") << "Zoé\n";
  struct Cas {
    std::string fichier;
    int statut;
    std::string sortie, erreurs;
  };
  const Cas CAS[] = {
      {d / "ce2.csv", 1, "Liste " + d / "ce2.csv" + " : 1 élève ajouté, 0 déjà là.\n",
       "boulier: " + d / "ce2.csv" + ", ligne 3 : « Tom 2 » refusé : le nom contient « 2 » : seulement des lettres, "
                                     "des blancs, des traits d'union et des apostrophes\n"},
      {d / "ce1.txt", 0, "Liste " + d / "ce1.txt" + " : 1 élève ajouté, 0 déjà là.\n", ""},
      {d / "ce1.txt", 0, "Liste " + d / "ce1.txt" + " : 0 élève ajouté, 1 déjà là.\n", ""},
      {d / "absente.txt", 1, "",
       "boulier: liste de classe illisible : " + d / "absente.txt" + " (un dossier du chemin n'existe pas)\n"},
      {d.chemin, 1, "", "boulier: liste de classe illisible : " + d.chemin + " (c'est un dossier)\n"},
  };
  for (const Cas& c : CAS) {
    std::string sortie;
    EXPECT_EQ(executer(programme() + " --base=" + d / "b.sqlite" + " --importer-classe=" + c.fichier + " 2>" +
                           d / "erreurs",
                       sortie),
              c.statut)
        << c.fichier;
    EXPECT_EQ(sortie, c.sortie);
    std::ifstream e(d / "erreurs");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>()), c.erreurs);
  }
  std::string liste;
  executer(programme() + " --base=" + d / "b.sqlite" + " --eleves", liste);
  EXPECT_EQ(liste, "Léa\nZoé\n");
}

// The screen: the lists of the teacher's folders (the desktop as
// user-dirs.dirs names it, then the home folder), a digit each, or a path
// typed after "0"; a list that cannot be read is told and another chosen.
TEST(ListeClasse, LEcranProposeLesListesDesDossiers) {
  const DossierTemporaire d;
  std::system(("mkdir -p " + d / "Bureau" + " " + d / ".config").c_str());
  std::ofstream(d / ".config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
  std::ofstream(d / "Bureau/ce2.csv") << "Prénom;Nom\nLéa;Martin\nZoé;Durand\nTom 2;Roux\n";
  std::ofstream(d / "cm1.txt") << "Ana\nLéa\n";
  std::ofstream(d / "photo.png") << "pas une liste";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", d.chemin.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (d / ".config").c_str(), 1);
  const std::vector<records::ListeProposee> listes = records::listes_proposees(8);
  ASSERT_EQ(listes.size(), 2u);
  EXPECT_EQ(listes[0].dossier + "/" + listes[0].nom == "Bureau/ce2.csv" ? listes[1].dossier : listes[0].dossier, "");
  // The path typed key by key.
  std::string chemin_tape;
  for (char c : d / "cm1.txt") chemin_tape += std::string(" ") + c;
  struct Cas {
    std::string touches;
    std::vector<std::string> eleves;
    std::string vu;  // the start of a text shown
  };
  const int ce2 = listes[0].nom == "ce2.csv" ? 1 : 2;
  const Cas CAS[] = {
      {std::to_string(ce2) + " <Space>", {"Léa", "Zoé"}, "1 élève ajouté, 1 déjà là."},
      {std::to_string(ce2) + " <Space>", {"Léa", "Zoé"}, "ligne 4 : \"Tom 2\" refusé"},
      {"0" + chemin_tape + " <Enter> <Space>", {"Ana", "Léa"}, "1 élève ajouté, 1 déjà là."},
      {"0 / n o p e <Enter> <Esc>", {"Léa"}, "liste de classe illisible : /nope"},
      {"<Esc>", {"Léa"}, "0-   Autre fichier"},
  };
  for (const Cas& c : CAS) {
    demarrer(Adaptateur::vga);
    ASSERT_TRUE(carnet_ouvrir(d / (std::to_string(&c - CAS) + ".sqlite"), false));
    carnet_base()->ajouter_eleve("Léa");
    machine_effacer_trace();
    jouer(c.touches, [] { LISTE_DE_LA_CLASSE(*carnet_base()); });
    std::vector<std::string> eleves;
    for (const records::Eleve& e : carnet_base()->eleves()) eleves.push_back(e.nom);
    EXPECT_EQ(eleves, c.eleves) << c.touches;
    bool vu = false;
    for (const std::string& t : textes()) vu = vu || t.rfind(c.vu, 0) == 0;
    EXPECT_TRUE(vu) << c.touches << " : " << c.vu;
    carnet_fermer();
  }
  // --liste-classe on a new machine: the records are made, the screen comes
  // first and its list's names are there at once.
  std::ofstream(d / "touches") << "<Esc> " << ce2 << " <Space>\n";
  std::string sortie;
  EXPECT_EQ(executer(programme() + " --headless --base=" + d / "neuve.sqlite" + " --liste-classe --keys=" + d / "touches" +
                         " >/dev/null && " + programme() + " --eleves --base=" + d / "neuve.sqlite",
                     sortie),
            0);
  EXPECT_EQ(sortie, "Léa\nZoé\n");
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
