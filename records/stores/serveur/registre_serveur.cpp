// The school's server as a store of records, through its functions: every
// value is a bound parameter, steps go as arrays in the same call as their
// activity.
#include "records/stores/serveur/registre_serveur.h"

#include <unistd.h>

#include <algorithm>

#include "langue/langue.h"

namespace records {

namespace {

using plat::ValeurPg;

// An empty string goes to the server as empty text, not as NULL; a column meant to be NULL must be
// given rien() instead.
ValeurPg texte(const std::string& s) { return s; }
ValeurPg nombre(int64_t n) { return std::to_string(n); }
ValeurPg booleen(bool b) { return std::string(b ? "t" : "f"); }
ValeurPg rien() { return ValeurPg(); }

// One column of the steps as a PostgreSQL array literal.
template <class F>
ValeurPg tableau(const std::vector<Etape>& etapes, F valeur) {
  // An activity without steps gives "{}", an empty array rather than NULL. The calls in parametres
  // walk the same vector in the same order, so position i in each array belongs to the same step.
  std::string s = "{";
  for (size_t i = 0; i < etapes.size(); ++i) s += (i ? "," : "") + plat::element_tableau_pg(valeur(etapes[i]));
  return s + "}";
}

// The parameters of boulier.ajouter_activite, the columns that do not
// apply to the activity's genre left NULL as the PC's database has them.
std::vector<ValeurPg> parametres(const Activite& a, const std::string& classe, const std::string& nom,
                                 const std::string& uuid_eleve, const std::string& poste) {
  // The order here is that of the placeholders: 18 single values for $1 to $18, then six arrays
  // for $19 to $24. The skills must stay last, because envoyer drops them with pop_back for a
  // server without that column.
  const bool exercice = a.genre == Genre::exercice, lecon = a.genre == Genre::lecon;
  const bool serie = exercice || lecon, calcul = a.genre == Genre::calcul;
  // Values outside their range also become NULL: an operation outside 0 to 3, a level other than 1
  // or 2, a negative operand. activites_de turns these NULLs back into -1, or 0 for the level.
  return {texte(a.uuid), texte(classe), texte(uuid_eleve), texte(nom), texte(poste),
          texte(nom_genre(a.genre)), texte(a.debut), nombre(a.duree_ms),
          serie && a.operation >= 0 && a.operation < 4 ? texte(nom_operation(a.operation)) : rien(),
          serie && (a.niveau == 1 || a.niveau == 2) ? nombre(a.niveau) : rien(),
          exercice && a.operande1 >= 0 ? nombre(a.operande1) : rien(),
          exercice && a.operande2 >= 0 ? nombre(a.operande2) : rien(),
          exercice ? booleen(a.bravo) : rien(), exercice ? booleen(a.cours) : rien(),
          lecon ? nombre(a.exemples) : rien(), lecon ? booleen(a.termine) : rien(),
          calcul ? texte(a.calcul) : rien(), calcul ? booleen(a.juste) : rien(),
          tableau(a.etapes, [](const Etape& e) { return e.uuid; }),
          tableau(a.etapes, [](const Etape& e) { return e.genre; }),
          tableau(a.etapes, [](const Etape& e) { return std::to_string(e.essai); }),
          tableau(a.etapes, [](const Etape& e) { return std::string(e.juste ? "t" : "f"); }),
          tableau(a.etapes, [](const Etape& e) { return std::string(nom_suite(e.suite)); }),
          tableau(a.etapes, [](const Etape& e) { return codes_competences(e.competences); })};
}

// This text takes 23 parameters and the next one 24, the last being the skills. The choice between
// them must go with the pop_back in envoyer, or the count of bound values no longer fits the
// statement.
const char* const AJOUTER =
    "SELECT boulier.ajouter_activite($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15,"
    " $16, $17, $18, $19, $20, $21, $22, $23)";
const char* const AJOUTER_AVEC_COMPETENCES =
    "SELECT boulier.ajouter_activite($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15,"
    " $16, $17, $18, $19, $20, $21, $22, $23, $24)";

// PostgreSQL writes a boolean as "t" or "f" in text form; a NULL, as in columns that do not apply
// to the genre, reads as false.
bool vrai(const ValeurPg& v) { return v && *v == "t"; }
// The default stands in for NULL only. Text that is present must begin with a number, since
// std::stoll throws otherwise.
int64_t entier(const ValeurPg& v, int64_t defaut) { return v ? std::stoll(*v) : defaut; }

std::string nom_du_poste() {
  // The buffer starts as zeros and gethostname is told one byte less, so the name stays terminated
  // even when it is cut short.
  char nom[256] = "";
  gethostname(nom, sizeof nom - 1);
  return nom[0] ? nom : "?";
}

}  // namespace

std::string verifier_adresse_serveur(const std::string& adresse) {
  return plat::ConnexionPg::verifier_adresse(adresse);
}

// ---- The PCs' calls

bool ClasseServeur::executer(const std::string& sql, const std::vector<ValeurPg>& p, plat::LignesPg* l) {
  // A failure leaves its message in erreur_ and its kind in panne_, so callers need only return
  // false. A success does not clear them: they mean something only just after a call that failed.
  if (cx_.executer(sql, p, l)) return true;
  erreur_ = formater(traduire("serveur de l'école : %s"), cx_.erreur().c_str());
  panne_ = cx_.panne();
  return false;
}

// Connects, then checks the schema before anything else is asked. The class and this machine's
// name are kept because the later calls bind them. A failure in the schema checks closes the
// connection again.
bool ClasseServeur::ouvrir(const std::string& adresse, const std::string& classe) {
  classe_ = classe;
  poste_ = nom_du_poste();
  if (!cx_.ouvrir(adresse)) {
    erreur_ = cx_.erreur();
    panne_ = cx_.panne();
    return false;
  }
  plat::LignesPg l;
  // The message and kind of failure set by executer are replaced here. Marked durable, the failure
  // makes the background sender stop trying instead of connecting again after a pause.
  if (!executer("SELECT boulier.version_schema()", {}, &l)) {
    erreur_ = formater(traduire("le serveur n'a pas la base des résultats (scripts/serveur_ecole.sh) : %s"),
                       cx_.erreur().c_str());
    panne_ = plat::PannePg::durable;
    cx_.fermer();
    return false;
  }
  // No row, or a NULL, counts as version 0. An older server is accepted, and version_ then decides
  // in each call which functions may be asked for; only a newer schema is refused.
  const int64_t version = l.empty() || l[0].empty() ? 0 : entier(l[0][0], 0);
  version_ = version;
  if (version > VERSION_SERVEUR) {
    erreur_ = formater(traduire("le serveur de l'école a un schéma plus récent (étape %d) que celui que ce programme "
                                "connaît (étape %d)"),
                       (int)version, VERSION_SERVEUR);
    panne_ = plat::PannePg::durable;
    cx_.fermer();
    return false;
  }
  return true;
}

// Sends the whole lot in one transaction, so the server keeps all of it or nothing. The three
// vectors are read with the same index: noms and uuids_eleves need an entry for each activity.
bool ClasseServeur::envoyer(const std::vector<Activite>& activites, const std::vector<std::string>& noms,
                            const std::vector<std::string>& uuids_eleves) {
  if (!executer("BEGIN", {})) return false;
  const bool competences = version_ >= VERSION_COMPETENCES;
  for (size_t i = 0; i < activites.size(); ++i) {
    std::vector<ValeurPg> p = parametres(activites[i], classe_, noms[i], uuids_eleves[i], poste_);
    if (!competences) p.pop_back();
    if (!executer(competences ? AJOUTER_AVEC_COMPETENCES : AJOUTER, p)) {
      // ROLLBACK goes straight to the connection, not through executer, so that its own failure
      // cannot overwrite the erreur_ and panne_ of the call that failed. On a closed connection
      // there is nothing left to roll back.
      if (cx_.ouverte()) cx_.executer("ROLLBACK", {});
      return false;
    }
  }
  // Until COMMIT succeeds the lot counts as not sent: the background sender marks its activities
  // as sent only after a true result.
  return executer("COMMIT", {});
}

bool ClasseServeur::noms(std::vector<std::string>& liste) {
  plat::LignesPg l;
  if (!executer("SELECT nom FROM boulier.eleves_classe($1)", {texte(classe_)}, &l)) return false;
  liste.clear();
  for (const auto& ligne : l) liste.push_back(ligne[0].value_or(""));
  return true;
}

// Reads activities, steps and skills with separate queries and joins them here by UUID. liste is
// replaced only once the queries have succeeded, so a failure leaves it as it was.
bool ClasseServeur::activites_de(const std::string& nom, std::vector<Activite>& liste) {
  plat::LignesPg a, e, c;
  if (!executer("SELECT * FROM boulier.activites_eleve($1, $2)", {texte(classe_), texte(nom)}, &a) ||
      !executer("SELECT * FROM boulier.etapes_eleve($1, $2)", {texte(classe_), texte(nom)}, &e) ||
      (version_ >= VERSION_COMPETENCES &&
       !executer("SELECT * FROM boulier.competences_eleve($1, $2)", {texte(classe_), texte(nom)}, &c)))
    return false;
  std::map<std::string, Competences> competences;  // a step's UUID, its skills
  for (const auto& l : c) competences[l[0].value_or("")] = competences_des_codes(l[1].value_or(""));
  liste.clear();
  std::map<std::string, size_t> place;  // an activity's UUID, its place in liste
  for (const auto& l : a) {
    Activite x;
    x.uuid = l[0].value_or("");
    x.genre = genre_nomme(l[1].value_or(""));
    x.debut = l[2].value_or("");
    x.duree_ms = entier(l[3], 0);
    x.operation = l[4] ? operation_nommee(*l[4]) : -1;
    x.niveau = (int)entier(l[5], 0);
    x.operande1 = entier(l[6], -1);
    x.operande2 = entier(l[7], -1);
    x.bravo = vrai(l[8]);
    x.cours = vrai(l[9]);
    x.exemples = (int)entier(l[10], 0);
    x.termine = vrai(l[11]);
    x.calcul = l[12].value_or("");
    x.juste = vrai(l[13]);
    x.classe = classe_;
    // The index is noted before the push, when the size is the place about to be filled. An index
    // stays valid as the vector grows, where a pointer to the element would not.
    place[x.uuid] = liste.size();
    liste.push_back(std::move(x));
  }
  for (const auto& l : e) {  // in the order of their ranks
    auto p = place.find(l[0].value_or(""));
    // A step whose activity was not among the rows of the first query is left out, which can
    // happen when another machine writes between the two queries.
    if (p == place.end()) continue;
    Etape t;
    t.uuid = l[1].value_or("");
    t.genre = l[3].value_or("");
    t.essai = (int)entier(l[4], 1);
    t.juste = vrai(l[5]);
    t.suite = suite_nommee(l[6].value_or(""));
    const auto k = competences.find(t.uuid);
    if (k != competences.end()) t.competences = k->second;
    liste[p->second].etapes.push_back(t);
  }
  return true;
}

bool ClasseServeur::bilan_de(const std::string& nom, int derniers_jours, Bilan& b) {
  plat::LignesPg l;
  if (!executer("SELECT * FROM boulier.bilan_eleve($1, $2, $3)", {texte(classe_), texte(nom), nombre(derniers_jours)},
                &l))
    return false;
  // Numbers a series from 1, with 0 for a row that names no valid one: operation 0 at level 1
  // gives 1, operation 2 at level 1 gives 5, operation 3 at level 2 gives 8. Callers subtract 1 to
  // index b.series.
  auto serie = [](const plat::LignesPg::value_type& r) {
    const int o = r[1] ? operation_nommee(*r[1]) : -1;
    const int64_t niveau = entier(r[2], 0);
    return o < 0 || niveau < 1 || niveau > 2 ? 0 : o * 2 + (int)niveau;
  };
  for (const auto& r : l) {
    // The meaning of cle depends on sorte: a kind of step for "faux", a date for "jour", a genre
    // for "genre".
    const std::string sorte = r[0].value_or(""), cle = r[3].value_or("");
    const int n = (int)entier(r[4], 0), m = (int)entier(r[5], 0);
    if (sorte == "serie" && serie(r)) {
      b.series[serie(r) - 1].exercices = n;
      b.series[serie(r) - 1].bravos = m;
    } else if (sorte == "faux" && serie(r)) {  // the most frequent; between equals, the first name
      BilanSerie& s = b.series[serie(r) - 1];
      // Two kinds with 3 errors each leave the one that sorts first, whichever row comes first, so
      // the result does not depend on the order of the rows.
      if (n > s.fautes || (n == s.fautes && cle < s.genre_faux)) {
        s.genre_faux = cle;
        s.fautes = n;
      }
    } else if (sorte == "jour") {
      b.jours.push_back(Jour{cle, n, m});
    } else if (sorte == "genre") {
      if (cle == "lecon") b.lecons = n;
      else if (cle == "calcul") b.calculs = n;
      else if (cle == "guide" || cle == "presentation") b.visites += n;
    }
  }
  // RegistreServeur::bilan relies on this ascending order when it cuts the oldest days from the
  // front.
  std::sort(b.jours.begin(), b.jours.end(), [](const Jour& x, const Jour& y) { return x.date < y.date; });
  if (version_ < VERSION_ASSIDUITE) return true;  // a server not brought to that step: none
  plat::LignesPg a;
  if (!executer("SELECT * FROM boulier.assiduite_eleve($1, $2)", {texte(classe_), texte(nom)}, &a)) return false;
  if (!a.empty()) {
    b.duree_ms = entier(a[0][0], 0);
    b.derniere = a[0][1].value_or("");
  }
  return true;
}

bool ClasseServeur::maitrises_de(const std::string& nom, Maitrises& m) {
  m = Maitrises{};
  // The older server cannot list the checks, so all the learner's activities are fetched and the
  // figures replayed from them on this side.
  if (version_ < VERSION_CONTROLES) {  // a server not brought to that step: every step
    std::vector<Activite> liste;
    if (!activites_de(nom, liste)) return false;
    m = maitrises_rejouees(liste);
    return true;
  }
  plat::LignesPg l;
  if (!executer("SELECT * FROM boulier.controles_eleve($1, $2)", {texte(classe_), texte(nom)}, &l)) return false;
  for (const auto& r : l) {
    const std::string jour = r[0].value_or(""), justes = r[1].value_or(""), codes = r[2].value_or("");
    size_t debut = 0;
    // With justes "tf" and codes "x;y", the first check gets "x" as right and the second "y" as
    // wrong. The last field ends at the end of the text. codes needs a field, even an empty one,
    // for each letter of justes.
    for (char juste : justes) {  // each check's codes, up to the next ';'
      const size_t fin = std::min(codes.find(';', debut), codes.size());
      observer(m, competences_des_codes(codes.substr(debut, fin - debut)), juste == 't', jour);
      debut = fin + 1;
    }
  }
  return true;
}

bool ClasseServeur::supprimer(const std::string& nom) {
  plat::LignesPg l;
  // The class is part of the condition because the same name may exist in another class. RETURNING
  // gives a row for a deleted learner, so an empty result means that nobody had that name.
  if (!executer("DELETE FROM boulier.eleves e USING boulier.classes c"
                " WHERE c.id = e.classe AND c.nom = $1 AND e.nom = $2 RETURNING e.nom",
                {texte(classe_), texte(nom)}, &l))
    return false;
  if (l.empty()) erreur_ = formater(traduire("aucun élève ne s'appelle « %s » dans la classe %s"), nom.c_str(), classe_.c_str());
  return !l.empty();
}

// ---- The class as a store

std::unique_ptr<RegistreServeur> RegistreServeur::ouvrir(const std::string& adresse, const std::string& classe,
                                                         std::string& erreur) {
  std::unique_ptr<RegistreServeur> r(new RegistreServeur);
  std::vector<std::string> noms;
  if (!r->serveur_.ouvrir(adresse, classe) || !r->serveur_.noms(noms)) {
    erreur = r->serveur_.erreur();
    return nullptr;
  }
  int64_t id = 0;
  // Only the names are read at opening. The ids count from 1 in the order of the server's list and
  // belong to this object, not to the server; activities wait for charger_tout.
  for (const std::string& nom : noms) r->charger_eleve(Eleve{++id, nom});
  return r;
}

bool RegistreServeur::charger_tout() {
  if (charge_) return true;
  std::vector<Eleve> eleves = RegistreMemoire::eleves();
  for (const Eleve& e : eleves) {
    std::vector<Activite> liste;
    if (!serveur_.activites_de(e.nom, liste)) {
      erreur_ = serveur_.erreur();
      return false;
    }
    // The base class's garder_activite is named outright to get an id from memory. The override
    // would send the activity back to the server it has just come from.
    for (const Activite& a : liste) charger_activite(RegistreMemoire::garder_activite(e.id, a), e.id, a);
  }
  return charge_ = true;
}

bool RegistreServeur::a_des_activites() { return charger_tout() && RegistreMemoire::a_des_activites(); }

Bilan RegistreServeur::bilan(const Eleve& e, int derniers_jours) {
  auto lu = bilans_.find(e.id);
  // The cache holds the number of days asked for along with the figures. A copy read for 7 days
  // serves a request for 3, while a request for 30 asks the server again and replaces it.
  if (lu == bilans_.end() || lu->second.first < derniers_jours) {
    // At least the results' week, so that the report's overview (no days)
    // and its learner's section (a week) are one call.
    const int jours = std::max(derniers_jours, 7);
    Bilan b;
    // Figures that could not be read are not put in the cache, so the next call asks the server
    // again.
    if (!serveur_.bilan_de(e.nom, jours, b)) {
      erreur_ = serveur_.erreur();
      b.eleve = e;
      return b;
    }
    lu = bilans_.insert_or_assign(e.id, std::make_pair(jours, b)).first;
  }
  Bilan b = lu->second.second;
  b.eleve = e;
  // Keeps the last entries: of 7 held, a request for 3 drops the first 4, and a request for 0
  // drops them all. The cut is made on a copy, so the cache keeps its full list.
  if ((int)b.jours.size() > derniers_jours) b.jours.erase(b.jours.begin(), b.jours.end() - derniers_jours);
  return b;
}

std::vector<LigneEtape> RegistreServeur::lignes_etapes() {
  return charger_tout() ? RegistreMemoire::lignes_etapes() : std::vector<LigneEtape>();
}

std::vector<Activite> RegistreServeur::activites(const Eleve& e) {
  return charger_tout() ? RegistreMemoire::activites(e) : std::vector<Activite>();
}

Maitrises RegistreServeur::maitrises(const Eleve& e) {
  const auto lue = maitrises_.find(e.id);
  if (lue != maitrises_.end()) return lue->second;
  Maitrises m;
  if (!serveur_.maitrises_de(nom_de(e.id), m)) {
    erreur_ = serveur_.erreur();
    return Maitrises{};
  }
  return maitrises_[e.id] = m;
}

// The order matters. Loading after the send would read the new activity back from the server and
// then keep it a second time. Sending comes before memory, so a refused activity is not kept here
// either.
int64_t RegistreServeur::garder_activite(int64_t eleve, const Activite& a) {
  if (!charger_tout()) return 0;  // what was there before, then this one
  Activite envoyee = a;
  if (envoyee.uuid.empty()) envoyee.uuid = nouvel_uuid();
  for (Etape& e : envoyee.etapes)
    if (e.uuid.empty()) e.uuid = nouvel_uuid();
  // A learner gets one UUID at the first activity sent, reused for the later ones as long as this
  // object lives.
  std::string& uuid = uuids_[eleve];
  if (uuid.empty()) uuid = nouvel_uuid();
  if (!serveur_.envoyer({envoyee}, {nom_de(eleve)}, {uuid})) {
    erreur_ = serveur_.erreur();
    return 0;
  }
  // Both caches hold figures that do not count the new activity; erased, they are read again from
  // the server when next asked for.
  maitrises_.erase(eleve);
  bilans_.erase(eleve);
  return RegistreMemoire::garder_activite(eleve, a);
}

bool RegistreServeur::oublier_eleve(int64_t id) {
  maitrises_.erase(id);
  bilans_.erase(id);
  // The server knows the learner by name, so this must run while the id can still be looked up in
  // memory.
  if (serveur_.supprimer(nom_de(id))) return true;
  erreur_ = serveur_.erreur();
  return false;
}

}  // namespace records
