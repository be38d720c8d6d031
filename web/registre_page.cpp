// The records' store in the page: the same register as on disk, kept in the
// browser's IndexedDB. Everything is read once when the register opens and
// held in memory for the results screen and the reports; each finished
// activity is one IndexedDB transaction, awaited before the program goes
// on, so a closed tab loses at most the activity in progress.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>

#include "records/carnet.h"
#include "records/rapport.h"
#include "records/registre.h"

namespace records {

namespace {

// Fields of a stored activity, steps and their fields: separators that no
// name, calculation or kind of step may hold (control characters).
const char CHAMP = '\x1f', ETAPE = '\x1e', SOUS_CHAMP = '\x1d';

struct Rangee {
  int64_t id, eleve;
  Activite a;
};
std::vector<Eleve> eleves_page;
std::vector<Rangee> activites_page;

std::vector<std::string> couper(const std::string& s, char separateur) {
  std::vector<std::string> morceaux;
  size_t debut = 0;
  for (size_t fin; (fin = s.find(separateur, debut)) != std::string::npos; debut = fin + 1)
    morceaux.push_back(s.substr(debut, fin - debut));
  morceaux.push_back(s.substr(debut));
  return morceaux;
}

// The order of the database's list: ASCII letters without case, then bytes.
bool avant(const Eleve& a, const Eleve& b) {
  const size_t n = std::min(a.nom.size(), b.nom.size());
  for (size_t i = 0; i < n; ++i) {
    const int x = std::tolower((unsigned char)a.nom[i]), y = std::tolower((unsigned char)b.nom[i]);
    if (x != y) return x < y;
  }
  return a.nom.size() != b.nom.size() ? a.nom.size() < b.nom.size() : a.nom < b.nom;
}

// The learners are kept in the order of the list; a few dozen at most, each
// put in its place (std::sort would weigh more in the page than it saves).
void ranger(const Eleve& e) {
  auto place = eleves_page.begin();
  while (place != eleves_page.end() && avant(*place, e)) ++place;
  eleves_page.insert(place, e);
}

std::string en_texte(const Activite& a) {
  std::string s;
  auto champ = [&](int64_t n) { s += std::to_string(n) + CHAMP; };
  champ((int)a.genre);
  s += a.debut + CHAMP;
  for (int64_t n : {a.duree_ms, (int64_t)a.operation, (int64_t)a.niveau, a.operande1, a.operande2,
                    (int64_t)a.bravo, (int64_t)a.cours, (int64_t)a.exemples, (int64_t)a.termine})
    champ(n);
  s += a.calcul + CHAMP;
  champ(a.juste);
  for (size_t n = 0; n < a.etapes.size(); ++n) {
    const Etape& e = a.etapes[n];
    if (n) s += ETAPE;
    s += e.genre + SOUS_CHAMP + std::to_string(e.essai) + SOUS_CHAMP + (e.juste ? "1" : "0") + SOUS_CHAMP +
         std::to_string((int)e.suite);
  }
  return s;
}

bool depuis_texte(const std::string& texte, Activite& a) {
  const std::vector<std::string> c = couper(texte, CHAMP);
  if (c.size() < 14) return false;
  auto n = [&](int i) { return std::strtoll(c[i].c_str(), nullptr, 10); };
  a.genre = (Genre)n(0);
  a.debut = c[1];
  a.duree_ms = n(2);
  a.operation = (int)n(3);
  a.niveau = (int)n(4);
  a.operande1 = n(5);
  a.operande2 = n(6);
  a.bravo = n(7) != 0;
  a.cours = n(8) != 0;
  a.exemples = (int)n(9);
  a.termine = n(10) != 0;
  a.calcul = c[11];
  a.juste = n(12) != 0;
  if (c[13].empty()) return true;
  for (const std::string& t : couper(c[13], ETAPE)) {
    const std::vector<std::string> f = couper(t, SOUS_CHAMP);
    if (f.size() != 4) return false;
    Etape e;
    e.genre = f[0];
    e.essai = std::atoi(f[1].c_str());
    e.juste = f[2] == "1";
    e.suite = (Suite)std::atoi(f[3].c_str());
    a.etapes.push_back(e);
  }
  return true;
}

}  // namespace

}  // namespace records

// ---- IndexedDB: one database "boulier", a store of learners and one of
// activities. Each call waits for its transaction to complete.

EM_JS(void, page_montrer_rapports, (int oui), {
  var rapports = document.getElementById("rapports");
  if (rapports) rapports.hidden = !oui;
});

EM_ASYNC_JS(char*, idb_charger, (), {
  try {
    var db = await new Promise(function (ok, ko) {
      var r = indexedDB.open("boulier", 1);
      r.onupgradeneeded = function () {
        var eleves = r.result.createObjectStore("eleves", { keyPath: "id", autoIncrement: true });
        eleves.createIndex("nom", "nom", { unique: true });
        var activites = r.result.createObjectStore("activites", { keyPath: "id", autoIncrement: true });
        activites.createIndex("eleve", "eleve");
      };
      r.onsuccess = function () { ok(r.result); };
      r.onerror = function () { ko(r.error); };
    });
    Module.idb = db;
    function tout(nom) {
      return new Promise(function (ok, ko) {
        var r = db.transaction(nom).objectStore(nom).getAll();
        r.onsuccess = function () { ok(r.result); };
        r.onerror = function () { ko(r.error); };
      });
    }
    var texte = "", C = String.fromCharCode(31), L = String.fromCharCode(10);
    (await tout("eleves")).forEach(function (e) { texte += "E" + C + e.id + C + e.nom + L; });
    (await tout("activites")).forEach(function (a) {
      texte += "A" + C + a.id + C + a.eleve + C + a.texte + L;
    });
    var n = lengthBytesUTF8(texte) + 1, p = _malloc(n);
    stringToUTF8(texte, p, n);
    return p;
  } catch (e) {
    return 0;
  }
});

// Adds a record to a store in its own transaction; its new key, 0 on failure.
EM_ASYNC_JS(int, idb_ajouter, (const char* magasin, const char* cle, int eleve, const char* texte), {
  var nom = UTF8ToString(magasin), objet = {};
  objet[UTF8ToString(cle)] = UTF8ToString(texte);
  if (eleve) objet.eleve = eleve;
  try {
    return await new Promise(function (ok, ko) {
      var t = Module.idb.transaction(nom, "readwrite");
      var r = t.objectStore(nom).add(objet);
      t.oncomplete = function () { ok(r.result); };
      t.onerror = t.onabort = function () { ko(t.error); };
    });
  } catch (e) {
    return 0;
  }
});

// A learner and every activity of theirs, in one transaction.
EM_ASYNC_JS(int, idb_supprimer_eleve, (int id), {
  try {
    return await new Promise(function (ok, ko) {
      var t = Module.idb.transaction(["eleves", "activites"], "readwrite");
      t.objectStore("eleves").delete(id);
      var curseur = t.objectStore("activites").index("eleve").openCursor(IDBKeyRange.only(id));
      curseur.onsuccess = function () {
        if (curseur.result) { curseur.result.delete(); curseur.result.continue(); }
      };
      t.oncomplete = function () { ok(1); };
      t.onerror = t.onabort = function () { ko(t.error); };
    });
  } catch (e) {
    return 0;
  }
});

namespace records {

bool Registre::existe(const std::string&) { return true; }  // the browser's store is always there

std::unique_ptr<Registre> Registre::ouvrir(const std::string&, std::string& erreur, bool) {
  char* texte = idb_charger();
  if (!texte) {
    erreur = "ce navigateur ne garde pas les résultats (IndexedDB indisponible)";
    return nullptr;
  }
  eleves_page.clear();
  activites_page.clear();
  const std::string tout = texte;
  std::free(texte);
  for (const std::string& ligne : couper(tout, '\n')) {
    const std::vector<std::string> c = couper(ligne, CHAMP);
    if (c.size() == 3 && c[0] == "E") ranger(Eleve{std::atoll(c[1].c_str()), c[2]});
    Rangee r{0, 0, {}};
    if (c.size() >= 4 && c[0] == "A" &&
        depuis_texte(ligne.substr(c[0].size() + c[1].size() + c[2].size() + 3), r.a)) {
      r.id = std::atoll(c[1].c_str());
      r.eleve = std::atoll(c[2].c_str());
      activites_page.push_back(r);
    }
  }
  return std::unique_ptr<Registre>(new Registre(nullptr));
}

Registre::~Registre() {}

std::vector<Eleve> Registre::eleves() { return eleves_page; }

int64_t Registre::trouver_eleve(const std::string& nom) {
  for (const Eleve& e : eleves_page)
    if (e.nom == nom) return e.id;
  return 0;
}

int64_t Registre::ajouter_eleve(std::string nom) {
  std::string refus = verifier_nom(nom);
  if (!refus.empty()) {
    erreur_ = refus;
    return 0;
  }
  if (int64_t id = trouver_eleve(nom)) return id;
  const int id = idb_ajouter("eleves", "nom", 0, nom.c_str());
  if (id == 0) {
    erreur_ = "ajout de l'élève impossible dans le navigateur";
    return 0;
  }
  ranger(Eleve{id, nom});
  return id;
}

bool Registre::supprimer_eleve(const std::string& nom) {
  const int64_t id = trouver_eleve(nom);
  if (id == 0) {
    erreur_ = "aucun élève ne s'appelle « " + nom + " »";
    return false;
  }
  if (!idb_supprimer_eleve((int)id)) {
    erreur_ = "suppression impossible dans le navigateur";
    return false;
  }
  eleves_page.erase(std::remove_if(eleves_page.begin(), eleves_page.end(), [&](const Eleve& e) { return e.id == id; }),
                    eleves_page.end());
  activites_page.erase(std::remove_if(activites_page.begin(), activites_page.end(),
                                      [&](const Rangee& r) { return r.eleve == id; }),
                       activites_page.end());
  return true;
}

bool Registre::enregistrer(int64_t eleve, const Activite& a) {
  const int id = idb_ajouter("activites", "texte", (int)eleve, en_texte(a).c_str());
  if (id == 0) {
    erreur_ = "enregistrement impossible dans le navigateur";
    return false;
  }
  activites_page.push_back(Rangee{id, eleve, a});
  return true;
}

// While the results are on the screen the page shows its download buttons,
// over the corner the results leave empty.
void offrir_rapports(bool oui) { page_montrer_rapports(oui); }

bool Registre::a_des_activites() { return !activites_page.empty(); }

// How many times each kind of step was wrong, in a series.
struct Faute {
  std::string genre;
  int fois;
};

// The same figures as the database's queries, counted over the memory.
// Plain vectors, searched in turn: a learner has a few hundred exercises
// and a handful of kinds, and the page stays small.
Bilan Registre::bilan(const Eleve& e, int derniers_jours) {
  Bilan b;
  b.eleve = e;
  std::vector<Faute> fautes[NOMBRE_SERIES];
  std::vector<Jour> jours;  // in date order
  for (const Rangee& r : activites_page) {
    if (r.eleve != e.id) continue;
    const Activite& a = r.a;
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
    auto j = jours.begin();
    while (j != jours.end() && j->date < date) ++j;
    if (j == jours.end() || j->date != date) j = jours.insert(j, Jour{date, 0, 0});
    ++j->exercices;
    j->bravos += a.bravo;
  }
  for (int s = 0; s < NOMBRE_SERIES; ++s)
    for (const Faute& f : fautes[s])  // the most frequent; between equals, the first name
      if (f.fois > b.series[s].fautes || (f.fois == b.series[s].fautes && f.genre < b.series[s].genre_faux)) {
        b.series[s].genre_faux = f.genre;
        b.series[s].fautes = f.fois;
      }
  const size_t garder = std::min(jours.size(), (size_t)std::max(derniers_jours, 0));
  b.jours.assign(jours.end() - (long)garder, jours.end());
  return b;
}

std::vector<LigneEtape> Registre::lignes_etapes() {
  std::vector<LigneEtape> lignes;
  for (const Eleve& e : eleves()) {
    for (const Rangee& r : activites_page) {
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

// The page's download buttons: the report for all learners, built from the
// register the run has open, handed to the browser as a file.
EM_JS(void, page_telecharger, (const char* nom, const char* texte, const char* type), {
  var lien = document.createElement("a");
  lien.href = URL.createObjectURL(new Blob([UTF8ToString(texte)], { type: UTF8ToString(type) }));
  lien.download = UTF8ToString(nom);
  document.body.appendChild(lien);
  lien.click();
  lien.remove();
  setTimeout(function () { URL.revokeObjectURL(lien.href); }, 1000);
});

extern "C" EMSCRIPTEN_KEEPALIVE void boulier_rapport(int csv) {
  records::Registre* registre = carnet_base();
  if (!registre) return;
  if (csv) page_telecharger("resultats.csv", records::rapport_csv(*registre).c_str(), "text/csv;charset=utf-8");
  else page_telecharger("resultats.html", records::rapport_html(*registre).c_str(), "text/html;charset=utf-8");
}
