// Reading an exchange file into the database: JSON read by nlohmann's
// library (Debian's nlohmann-json3-dev, header-only) rather than by hand, each
// activity checked before it is written, and none written twice.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

#include "langue/langue.h"
#include "platform/graphics.h"
#include "records/echange.h"
#include "records/registre.h"

namespace records {

namespace {

using nlohmann::json;

// The field of an object, or its default when it is missing or null; a
// field of the wrong type throws, and the activity is refused.
template <typename T>
T champ(const json& o, const char* nom, T defaut) {
  const auto i = o.find(nom);
  return i == o.end() || i->is_null() ? defaut : i->get<T>();
}

// One activity of the file, or why it is refused.
// The text form of a UUID: 8-4-4-4-12 hexadecimal digits.
bool uuid_valide(const std::string& u) {
  if (u.size() != 36) return false;
  for (size_t i = 0; i < u.size(); ++i)
    if (i == 8 || i == 13 || i == 18 || i == 23 ? u[i] != '-' : !std::isxdigit((unsigned char)u[i])) return false;
  return true;
}

// An activity's fingerprint for the activities without a UUID: every field
// and step but the UUIDs.
std::string empreinte(Activite a) {
  a.uuid.clear();
  return activite_json(a);
}

std::string lire_activite(const json& o, Activite& a) {
  if (!o.is_object()) return "ce n'est pas une activité";
  const std::string genre = champ<std::string>(o, "genre", "");
  bool connu = false;
  for (Genre g : {Genre::exercice, Genre::lecon, Genre::calcul, Genre::guide, Genre::presentation})
    if (genre == nom_genre(g)) {
      a.genre = g;
      connu = true;
    }
  if (!connu) return "genre inconnu : « " + genre + " »";
  a.debut = champ<std::string>(o, "debut", "");
  if (a.debut.size() < 19 || a.debut[4] != '-' || a.debut[10] != 'T') return "date de début invalide : « " + a.debut + " »";
  a.duree_ms = champ<int64_t>(o, "duree_ms", -1);
  if (a.duree_ms < 0) return "durée invalide";
  const std::string operation = champ<std::string>(o, "operation", "");
  for (int n = 0; n < 4; ++n)
    if (operation == nom_operation(n)) a.operation = n;
  a.niveau = champ<int>(o, "niveau", 0);
  const bool serie = a.genre == Genre::exercice || a.genre == Genre::lecon;
  if (serie && (a.operation < 0 || a.niveau < 1 || a.niveau > 2)) return "opération ou niveau invalide";
  a.operande1 = champ<int64_t>(o, "operande1", -1);
  a.operande2 = champ<int64_t>(o, "operande2", -1);
  a.bravo = champ<bool>(o, "bravo", false);
  a.cours = champ<bool>(o, "cours", false);
  a.exemples = champ<int>(o, "exemples", 0);
  a.termine = champ<bool>(o, "termine", false);
  a.calcul = champ<std::string>(o, "calcul", "");
  a.juste = champ<bool>(o, "juste", false);
  for (const json& e : champ<json>(o, "etapes", json::array())) {
    Etape t;
    t.genre = champ<std::string>(e, "genre", "");
    t.essai = champ<int>(e, "essai", 1);
    t.juste = champ<bool>(e, "juste", false);
    t.competences = champ<uint64_t>(e, "competences", 0);
    const std::string suite = champ<std::string>(e, "suite", "suivant");
    if (t.genre.empty() || t.essai < 1) return "étape invalide";
    if (suite == "recommence") t.suite = Suite::recommence;
    else if (suite == "solution") t.suite = Suite::solution;
    else if (suite != "suivant") return "suite d'étape inconnue : « " + suite + " »";
    a.etapes.push_back(t);
  }
  a.uuid = champ<std::string>(o, "uuid", "");
  if (!a.uuid.empty() && !uuid_valide(a.uuid)) return "UUID invalide : « " + a.uuid + " »";
  return "";
}

struct Compte {
  std::set<std::string> uuids;  // of the activities the database holds
  int ajoutees = 0, deja_la = 0, refusees = 0;
  bool echec = false;
};

// A learner of the file: found or added, then each activity the database
// does not hold yet written. The activities already there are counted by
// their fingerprint, so that two equal activities in the file are both
// kept when the database has neither.
void importer_eleve(Registre& base, const std::string& fichier, const json& e, const std::string& classe, Compte& c) {
  std::string nom = champ<std::string>(e, "nom", "");
  const int64_t id = base.ajouter_eleve(nom);
  const json activites = champ<json>(e, "activites", json::array());
  verifier_nom(nom);  // as it is stored, or told: trimmed
  if (!id) {
    const int n = (int)activites.size();
    std::fprintf(stderr,
                 traduire_pluriel("boulier: %s : élève « %s » refusé (%s) : %d activité non importée\n",
                                  "boulier: %s : élève « %s » refusé (%s) : %d activités non importées\n", n),
                 fichier.c_str(), nom.c_str(), base.erreur().c_str(), n);
    c.refusees += (int)activites.size();
    return;
  }
  std::map<std::string, int> presentes;
  for (const ActiviteEnregistree& x : base.toutes_activites())
    if (x.eleve.id == id) ++presentes[empreinte(x.a)];
  int rang = 0;
  for (const json& o : activites) {
    ++rang;
    Activite a;
    std::string refus;
    try {
      refus = lire_activite(o, a);
    } catch (const json::exception&) {
      refus = "un champ n'a pas le bon type";
    }
    if (!refus.empty()) {
      std::fprintf(stderr, traduire("boulier: %s : %s, activité %d refusée : %s\n"), fichier.c_str(), nom.c_str(),
                   rang, refus.c_str());
      ++c.refusees;
      continue;
    }
    a.classe = classe;
    int& deja = presentes[empreinte(a)];
    if (c.uuids.count(a.uuid)) {  // held already, for this learner or another
      ++c.deja_la;
    } else if (deja > 0) {
      --deja;
      ++c.deja_la;
    } else if (base.enregistrer(id, a)) {
      ++c.ajoutees;
      if (!a.uuid.empty()) c.uuids.insert(a.uuid);
    } else {
      std::fprintf(stderr, traduire("boulier: %s ; l'import s'est arrêté là\n"), base.erreur().c_str());
      c.echec = true;
      return;
    }
  }
}

}  // namespace

int commande_importer(const std::string& fichier, const std::string& chemin, bool creer_dossier,
                      const std::string& classe) {
  std::string texte;
  if (const int erreur = plat::lire_fichier(fichier, texte)) {
    std::fprintf(stderr, traduire("boulier: fichier à importer illisible : %s (%s)\n"), fichier.c_str(),
                 plat::sortie_cause(erreur).c_str());
    return 1;
  }
  json document = json::parse(texte, nullptr, false);
  if (document.is_discarded() || !document.is_object() || !document["format"].is_string() ||
      document["format"] != FORMAT_ECHANGE || !document["eleves"].is_array() ||
      !document["version"].is_number_integer()) {
    std::fprintf(stderr, traduire("boulier: %s n'est pas un fichier de résultats exporté par le tuteur\n"),
                 fichier.c_str());
    return 1;
  }
  if (document["version"].get<int>() > VERSION_ECHANGE) {
    std::fprintf(stderr, traduire("boulier: %s vient d'une version plus récente du tuteur ; mettez celui-ci à jour\n"),
                 fichier.c_str());
    return 1;
  }
  auto base = Registre::ouvrir_pour_commande(chemin, creer_dossier);
  if (!base) return 1;
  Compte c;
  for (const ActiviteEnregistree& x : base->toutes_activites())
    if (!x.a.uuid.empty()) c.uuids.insert(x.a.uuid);
  int rang = 0;
  for (const json& e : document["eleves"]) {
    ++rang;
    try {
      if (!e.is_object() || !champ<json>(e, "activites", json::array()).is_array()) throw std::invalid_argument("");
      importer_eleve(*base, fichier, e, classe, c);
    } catch (const std::exception&) {  // a name or a list of the wrong type
      std::fprintf(stderr, traduire("boulier: %s : élève %d illisible, non importé\n"), fichier.c_str(), rang);
      ++c.refusees;
    }
    if (c.echec) break;
  }
  std::printf(traduire_pluriel("Import de %s : %d activité ajoutée, %d déjà là", "Import de %s : %d activités ajoutées, %d déjà là",
                               c.ajoutees),
              fichier.c_str(), c.ajoutees, c.deja_la);
  if (c.refusees) std::printf(traduire_pluriel(", %d refusée", ", %d refusées", c.refusees), c.refusees);
  std::printf(".\n");
  return c.refusees || c.echec ? 1 : 0;
}

}  // namespace records
