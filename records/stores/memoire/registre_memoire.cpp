// A store held in memory: the same figures as the database's queries,
// counted over plain vectors.
#include "records/stores/memoire/registre_memoire.h"

#include <algorithm>
#include <cctype>

#include "langue/langue.h"
#include "records/ordre_des_noms.h"

namespace records {

namespace {

// The order of the list: as a French reader sorts names.
bool avant(const Eleve& a, const Eleve& b) { return nom_avant(a.nom, b.nom); }

// How many times each kind of step was wrong, in a series.
struct Faute {
  std::string genre;
  int fois;
};

}  // namespace

// The learners are kept in the order of the list; a few dozen at most, each
// put in its place (std::sort would weigh more in the page than it saves).
void RegistreMemoire::charger_eleve(const Eleve& e) {
  eleves_.push_back(e);
  for (size_t n = eleves_.size() - 1; n > 0 && avant(eleves_[n], eleves_[n - 1]); --n)
    std::swap(eleves_[n], eleves_[n - 1]);
  dernier_id_ = std::max(dernier_id_, e.id);
}

void RegistreMemoire::charger_activite(int64_t id, int64_t eleve, const Activite& a) {
  activites_.push_back(Rangee{id, eleve, a});
  dernier_id_ = std::max(dernier_id_, id);
}

void RegistreMemoire::vider() {
  eleves_.clear();
  activites_.clear();
  langues_.clear();
}

int64_t RegistreMemoire::garder_eleve(const std::string&) { return ++dernier_id_; }
int64_t RegistreMemoire::garder_activite(int64_t, const Activite&) { return ++dernier_id_; }
bool RegistreMemoire::oublier_eleve(int64_t) { return true; }
bool RegistreMemoire::renommer_garde(int64_t, const std::string&) { return true; }

std::vector<Eleve> RegistreMemoire::eleves() { return eleves_; }

int64_t RegistreMemoire::trouver_eleve(const std::string& nom) {
  for (const Eleve& e : eleves_)
    if (e.nom == nom) return e.id;
  return 0;
}

int64_t RegistreMemoire::inserer_eleve(const std::string& nom) {
  const int64_t id = garder_eleve(nom);
  if (id != 0) charger_eleve(Eleve{id, nom});
  return id;
}

bool RegistreMemoire::supprimer_eleve(const std::string& nom) {
  const int64_t id = trouver_eleve(nom);
  if (id == 0) {
    erreur_ = formater(traduire("aucun élève ne s'appelle « %s »"), nom.c_str());
    return false;
  }
  if (!oublier_eleve(id)) return false;
  eleves_.erase(std::remove_if(eleves_.begin(), eleves_.end(), [&](const Eleve& e) { return e.id == id; }),
                eleves_.end());
  activites_.erase(std::remove_if(activites_.begin(), activites_.end(),
                                  [&](const Rangee& r) { return r.eleve == id; }),
                   activites_.end());
  langues_.erase(id);
  return true;
}

std::string RegistreMemoire::langue(int64_t eleve) {
  const auto l = langues_.find(eleve);
  return l == langues_.end() ? "" : l->second;
}

bool RegistreMemoire::poser_langue(int64_t eleve, const std::string& code) {
  langues_[eleve] = code;
  return true;
}

bool RegistreMemoire::changer_nom(int64_t eleve, const std::string& nom) {
  if (!renommer_garde(eleve, nom)) return false;
  eleves_.erase(std::remove_if(eleves_.begin(), eleves_.end(), [&](const Eleve& e) { return e.id == eleve; }),
                eleves_.end());
  charger_eleve(Eleve{eleve, nom});  // in its new place in the list
  return true;
}

bool RegistreMemoire::enregistrer(int64_t eleve, const Activite& a) {
  Activite gardee = a;  // with a UUID, made here as the database makes one
  if (gardee.uuid.empty()) gardee.uuid = nouvel_uuid();
  const int64_t id = garder_activite(eleve, gardee);
  if (id == 0) return false;
  activites_.push_back(Rangee{id, eleve, gardee});
  return true;
}

std::string RegistreMemoire::nom_de(int64_t id) const {
  for (const Eleve& e : eleves_)
    if (e.id == id) return e.nom;
  return "";
}

std::vector<Activite> RegistreMemoire::activites(const Eleve& e) {
  std::vector<Activite> liste;
  for (const Rangee& r : activites_)
    if (r.eleve == e.id) liste.push_back(r.a);
  return liste;
}

bool RegistreMemoire::a_des_activites() { return !activites_.empty(); }

// Plain vectors, searched in turn: a learner has a few hundred exercises
// and a handful of kinds, and the page stays small.
Bilan RegistreMemoire::bilan(const Eleve& e, int derniers_jours) {
  Bilan b;
  b.eleve = e;
  std::vector<Faute> fautes[NOMBRE_SERIES];
  std::vector<Jour> jours;  // in date order
  for (const Rangee& r : activites_) {
    if (r.eleve != e.id) continue;
    const Activite& a = r.a;
    b.duree_ms += a.duree_ms;
    b.derniere = std::max(b.derniere, a.debut.substr(0, 10));
    if (a.genre == Genre::lecon) ++b.lecons;
    if (a.genre == Genre::calcul) ++b.calculs;
    if (a.genre == Genre::guide || a.genre == Genre::presentation) ++b.visites;
    if (a.genre != Genre::exercice || a.operation < 0 || a.operation > 3 || a.niveau < 1 || a.niveau > 2) continue;
    const int s = a.operation * 2 + a.niveau - 1;
    ++b.series[s].exercices;
    b.series[s].bravos += a.bravo;
    for (const Etape& t : a.etapes) {
      if (t.juste) continue;
      auto f = fautes[s].begin();
      while (f != fautes[s].end() && f->genre != t.genre) ++f;
      if (f == fautes[s].end()) fautes[s].push_back(Faute{t.genre, 1});
      else ++f->fois;
    }
    const std::string date = a.debut.substr(0, 10);
    size_t j = 0;
    while (j < jours.size() && jours[j].date != date) ++j;
    if (j == jours.size()) {  // a new day, put in its place
      jours.push_back(Jour{date, 0, 0});
      for (; j > 0 && jours[j].date < jours[j - 1].date; --j) std::swap(jours[j], jours[j - 1]);
    }
    ++jours[j].exercices;
    jours[j].bravos += a.bravo;
  }
  for (int s = 0; s < NOMBRE_SERIES; ++s)
    for (const Faute& f : fautes[s])  // the most frequent; between equals, the first name
      if (f.fois > b.series[s].fautes || (f.fois == b.series[s].fautes && f.genre < b.series[s].genre_faux)) {
        b.series[s].genre_faux = f.genre;
        b.series[s].fautes = f.fois;
      }
  const size_t garder = std::min(jours.size(), (size_t)std::max(derniers_jours, 0));
  for (size_t n = jours.size() - garder; n < jours.size(); ++n) b.jours.push_back(jours[n]);
  return b;
}

std::vector<LigneEtape> RegistreMemoire::lignes_etapes() {
  std::vector<LigneEtape> lignes;
  for (const Eleve& e : eleves_) {
    for (const Rangee& r : activites_) {
      if (r.eleve != e.id || r.a.genre != Genre::exercice) continue;
      for (size_t n = 0; n < r.a.etapes.size(); ++n) {
        LigneEtape l;
        l.eleve = e.nom;
        l.debut = r.a.debut;
        l.serie = r.a.operation * 2 + r.a.niveau;
        l.exercice = r.id;
        l.operande1 = r.a.operande1;
        l.operande2 = r.a.operande2;
        l.rang = (int)n + 1;
        l.etape = r.a.etapes[n];
        l.bravo = r.a.bravo;
        l.cours = r.a.cours;
        l.duree_ms = r.a.duree_ms;
        lignes.push_back(l);
      }
    }
  }
  return lignes;
}

}  // namespace records
