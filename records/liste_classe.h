// A class list imported into the records: a text file with one name a line,
// or a spreadsheet's CSV whose first column holds the names.
#pragma once

#include <string>
#include <vector>

namespace records {

class Registre;

struct NomDeLaListe {
  int ligne = 0;
  std::string nom;
};

// What a line of the list says when it is not a name to add.
struct Remarque {
  int ligne = 0;
  std::string texte;  // in French
  bool refus = false;  // a line that gave no learner (against a mere notice)
};

// The names of the list, in its order, and the lines refused by the name
// rules of the learners' screen. Blank lines go. A plain list has a name a
// line; in a CSV (csv), the names are the first column, or, under a first
// line of headings, the column "Prénom" (else "Nom" or "Élève").
struct ListeClasse {
  std::vector<NomDeLaListe> noms;
  std::vector<Remarque> remarques;
};
ListeClasse lire_liste_classe(const std::string& texte, bool csv);

struct BilanImport {
  int ajoutes = 0, deja_la = 0;
  std::vector<Remarque> remarques;  // in the order of the lines
  std::string erreur;               // a failed write: the import stopped there
};
// Adds the names that are new. A name the records hold already is left as
// it is; one given twice in the list (the same learner for the records) is
// told, with the line where it came first.
BilanImport importer_classe(Registre& registre, const ListeClasse& liste);

// The list in a file (a CSV when its name ends in .csv); false with the
// French reason when the file cannot be read to its end.
bool lire_fichier_liste(const std::string& fichier, ListeClasse& liste, std::string& raison);
// "24 élèves ajoutés, 1 déjà là".
std::string bilan_en_clair(const BilanImport& b);

// The class lists a teacher may have put in their folders: the text and
// CSV files of the home folder and of its desktop, documents and downloads
// folders (as xdg-user-dirs names them), the newest first, at most combien.
// Empty in the page, which has no folders.
struct ListeProposee {
  std::string chemin, nom, dossier;  // dossier: the folder's own name ("Bureau"), "" for the home folder
};
std::vector<ListeProposee> listes_proposees(size_t combien);
// Whether this build reads files of the user's folders (not the page).
bool listes_possibles();

// --importer-classe=FICHIER (a CSV when its name ends in .csv) into the database at chemin (made, with its
// folder when creer_dossier, if missing): the summary on standard output,
// each remark on standard error naming the file and its line. The exit
// status: 0, or 1 when a line was refused or the list or the database
// could not be used.
int commande_importer_classe(const std::string& fichier, const std::string& chemin, bool creer_dossier);

}  // namespace records
