// A class list imported once: its lines read as names, checked as the
// learners' screen checks a name, and added to the records.
#include "records/liste_classe.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "langue/langue.h"
#include "platform/graphics.h"
#include "records/noms.h"
#include "records/noms_egaux.h"
#include "records/registre.h"

namespace records {

namespace {

// The fields of a CSV line: ";" (a French spreadsheet's), "," or a tab
// between them, a field in double quotes with "" for a quote.
std::vector<std::string> champs(const std::string& ligne) {
  // Starts with one empty field, so the result is never empty and a caller may read field 0:
  // "a;;b" gives "a", "" and "b".
  std::vector<std::string> resultat(1);
  bool guillemets = false;
  for (size_t i = 0; i < ligne.size(); ++i) {
    const char c = ligne[i];
    // The doubled quote is tested before the single one, which would otherwise close the field.
    // The second quote is skipped by ++i, and a separator between quotes stays in the text.
    if (guillemets && c == '"' && i + 1 < ligne.size() && ligne[i + 1] == '"') resultat.back() += ligne[++i];
    else if (c == '"') guillemets = !guillemets;
    else if (!guillemets && (c == ';' || c == ',' || c == '\t')) resultat.emplace_back();
    else resultat.back() += c;
  }
  return resultat;
}

// A column heading in lower case and without its accents ("Prénom" gives
// "prenom").
std::string mot_d_en_tete(std::string champ) {
  // Each of these letters takes two bytes in UTF-8, hence the length 2. The capitals are listed
  // too because tolower below works byte by byte and would not lower them.
  for (const char* accent : {"é", "É", "è", "È"})
    for (size_t i; (i = champ.find(accent)) != std::string::npos;) champ.replace(i, 2, "e");
  for (char& c : champ) c = (char)std::tolower((unsigned char)c);
  verifier_nom(champ);  // trimmed
  return champ;
}

// The column of the names when the first line holds headings: the first
// names' if there is one, else the names' or the learners'; -1 when the
// line is no heading.
int colonne_des_noms(const std::vector<std::string>& tete) {
  // The first names are looked for across the whole line before any other heading, so "Nom;Prénom"
  // gives column 1, not 0.
  for (const char* mots : {"prenom prenoms", "nom noms eleve eleves"})
    for (size_t i = 0; i < tete.size(); ++i) {
      // The spaces put around both sides make this a whole-word match: a heading "no" is not taken
      // for "nom".
      const std::string mot = mot_d_en_tete(tete[i]);
      if (!mot.empty() && (" " + std::string(mots) + " ").find(" " + mot + " ") != std::string::npos) return (int)i;
    }
  return -1;
}

}  // namespace

ListeClasse lire_liste_classe(const std::string& texte, bool csv) {
  ListeClasse liste;
  std::string ligne;
  size_t pos = 0;
  int colonne = csv ? -2 : 0;  // -2: the first line may be headings
  // numero counts blank lines and the headings too, so that a remark names the line as a text
  // editor shows it.
  for (int numero = 1; plat::ligne_suivante(texte, pos, ligne); ++numero) {
    // Left in place, these three bytes would cling to the first field, and a heading "Prénom"
    // there would not be recognised.
    if (numero == 1 && ligne.rfind("\xEF\xBB\xBF", 0) == 0) ligne.erase(0, 3);  // a spreadsheet's BOM
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    // A row of empty cells such as ";;;" is as blank as an empty line and gives no remark.
    if (ligne.find_first_not_of(" \t;,") == std::string::npos) continue;
    std::vector<std::string> ch = csv ? champs(ligne) : std::vector<std::string>{ligne};
    if (colonne == -2) {
      colonne = colonne_des_noms(ch);
      // A line of headings is used up here. Otherwise the names are in column 0 and this same line
      // goes on to be read as the first name.
      if (colonne >= 0) continue;
      colonne = 0;
    }
    // A row too short to reach the column gives an empty name, refused below with the whole line
    // quoted.
    std::string nom = colonne < (int)ch.size() ? ch[colonne] : "";
    const std::string refus = verifier_nom_tape(nom);
    if (refus.empty()) liste.noms.push_back({numero, nom});
    else if (nom.empty())
      liste.remarques.push_back({numero, formater(traduire("« %s » refusé : pas de nom dans sa colonne"), ligne.c_str()), true});
    else liste.remarques.push_back({numero, formater(traduire("« %s » refusé : %s"), nom.c_str(), refus.c_str()), true});
  }
  return liste;
}

BilanImport importer_classe(Registre& registre, const ListeClasse& liste) {
  BilanImport bilan = {0, 0, liste.remarques, ""};
  // The pointers aim into liste.noms, which must not change while this map is in use.
  std::map<int64_t, const NomDeLaListe*> vus;  // learner id -> the line that named them first
  for (const NomDeLaListe& n : liste.noms) {
    // The search goes through nom_enregistre, so two spellings may lead to the same learner; that
    // is why one of the messages below quotes both.
    const int64_t connu = registre.trouver_eleve(nom_enregistre(registre, n.nom));
    // A known learner absent from vus was in the records before this list and counts as deja_la;
    // one present in vus was named by an earlier line and gives a notice, not a refusal.
    auto avant = connu ? vus.find(connu) : vus.end();
    if (avant != vus.end()) {
      const NomDeLaListe& premier = *avant->second;
      bilan.remarques.push_back(
          {n.ligne,
           premier.nom == n.nom
               ? formater(traduire("« %s » est déjà à la ligne %d : un seul élève est gardé ; pour deux enfants, "
                                   "donnez deux noms distincts"),
                          n.nom.c_str(), premier.ligne)
               : formater(traduire("« %s » est déjà à la ligne %d (« %s ») : un seul élève est gardé ; pour deux "
                                   "enfants, donnez deux noms distincts"),
                          n.nom.c_str(), premier.ligne, premier.nom.c_str()),
           false});
      continue;
    }
    const int64_t id = connu ? connu : registre.ajouter_eleve(n.nom);
    // The names added before the failure are not taken back, and the counts returned still tell of
    // them.
    if (!id) {
      bilan.erreur = registre.erreur();
      break;
    }
    vus[id] = &n;
    ++(connu ? bilan.deja_la : bilan.ajoutes);
  }
  // The refusals found on reading come first in the vector and the repeated names were appended
  // after them; sorting by line mixes the two.
  std::stable_sort(bilan.remarques.begin(), bilan.remarques.end(),
                   [](const Remarque& a, const Remarque& b) { return a.ligne < b.ligne; });
  return bilan;
}

bool lire_fichier_liste(const std::string& fichier, ListeClasse& liste, std::string& raison) {
  std::string texte;
  if (const int erreur = plat::lire_fichier(fichier, texte)) {
    raison = formater(traduire("liste de classe illisible : %s (%s)"), fichier.c_str(), plat::sortie_cause(erreur).c_str());
    return false;
  }
  // mot_d_en_tete serves here to lower the case, so "CLASSE.CSV" is a CSV too. The size test keeps
  // substr within the name.
  const bool csv = fichier.size() > 4 && mot_d_en_tete(fichier.substr(fichier.size() - 4)) == ".csv";
  liste = lire_liste_classe(texte, csv);
  return true;
}

std::string bilan_en_clair(const BilanImport& b) {
  return formater(traduire_pluriel("%d élève ajouté, %d déjà là", "%d élèves ajoutés, %d déjà là", b.ajoutes), b.ajoutes,
                  b.deja_la);
}

int commande_importer_classe(const std::string& fichier, const std::string& chemin, bool creer_dossier) {
  ListeClasse liste;
  std::string raison;
  if (!lire_fichier_liste(fichier, liste, raison)) {
    std::fprintf(stderr, "boulier: %s\n", raison.c_str());
    return 1;
  }
  auto registre = Registre::ouvrir_pour_commande(chemin, creer_dossier);
  if (!registre) return 1;
  const BilanImport bilan = importer_classe(*registre, liste);
  // Only refusals turn the exit status to 1: a list whose sole remark is a repeated name still
  // returns 0.
  bool refus = false;
  for (const Remarque& r : bilan.remarques) {
    std::fprintf(stderr, traduire("boulier: %s, ligne %d : %s\n"), fichier.c_str(), r.ligne, r.texte.c_str());
    refus = refus || r.refus;
  }
  if (!bilan.erreur.empty()) std::fprintf(stderr, traduire("boulier: %s ; l'import s'est arrêté là\n"), bilan.erreur.c_str());
  // Printed after a failed write as well, since the learners added before it remain.
  std::printf(traduire("Liste %s : %s.\n"), fichier.c_str(), bilan_en_clair(bilan).c_str());
  return refus || !bilan.erreur.empty() ? 1 : 0;
}

}  // namespace records
