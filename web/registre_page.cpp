// The records' store in the page: the same register as on disk, kept in the
// browser's IndexedDB. Everything is read once when the register opens and
// held in memory for the results screen and the reports; each finished
// activity is one IndexedDB transaction, awaited before the program goes
// on, so a closed tab loses at most the activity in progress.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>

#include "records/carnet.h"
#include "records/echange.h"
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
  eleves_page.push_back(e);
  for (size_t n = eleves_page.size() - 1; n > 0 && avant(eleves_page[n], eleves_page[n - 1]); --n)
    std::swap(eleves_page[n], eleves_page[n - 1]);
}

// An activity as one text: its numbers, its start, its calculation, then
// its steps (attempt, verdict, what followed, kind).
std::string en_texte(const Activite& a) {
  char nombres[256];
  std::snprintf(nombres, sizeof nombres, "%d\x1f%lld\x1f%d\x1f%d\x1f%lld\x1f%lld\x1f%d\x1f%d\x1f%d\x1f%d\x1f%d\x1f",
                (int)a.genre, (long long)a.duree_ms, a.operation, a.niveau, (long long)a.operande1,
                (long long)a.operande2, a.bravo, a.cours, a.exemples, a.termine, a.juste);
  std::string s = nombres + a.debut + CHAMP + a.calcul + CHAMP;
  for (size_t n = 0; n < a.etapes.size(); ++n) {
    const Etape& e = a.etapes[n];
    std::snprintf(nombres, sizeof nombres, "%s%d\x1d%d\x1d%d\x1d", n ? "\x1e" : "", e.essai, e.juste, (int)e.suite);
    s += nombres + e.genre;
  }
  return s;
}

// The text up to the separator (or the end), p moved past it.
std::string jusqu_a(const char*& p, char separateur) {
  const char* fin = std::strchr(p, separateur);
  if (!fin) fin = p + std::strlen(p);
  std::string morceau(p, fin);
  p = *fin ? fin + 1 : fin;
  return morceau;
}

long long nombre(const char*& p, char separateur) { return std::atoll(jusqu_a(p, separateur).c_str()); }

bool depuis_texte(const char* p, Activite& a) {
  long long n[11];
  for (long long& v : n) v = nombre(p, CHAMP);
  a.genre = (Genre)n[0];
  a.duree_ms = n[1];
  a.operation = (int)n[2];
  a.niveau = (int)n[3];
  a.operande1 = n[4];
  a.operande2 = n[5];
  a.bravo = n[6] != 0;
  a.cours = n[7] != 0;
  a.exemples = (int)n[8];
  a.termine = n[9] != 0;
  a.juste = n[10] != 0;
  a.debut = jusqu_a(p, CHAMP);
  a.calcul = jusqu_a(p, CHAMP);
  while (*p) {
    Etape e;
    e.essai = (int)nombre(p, SOUS_CHAMP);
    e.juste = nombre(p, SOUS_CHAMP) != 0;
    e.suite = (Suite)nombre(p, SOUS_CHAMP);
    e.genre = jusqu_a(p, ETAPE);
    a.etapes.push_back(e);
  }
  return a.debut.size() >= 10;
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

EM_JS(void, idb_fermer, (), {
  if (Module.idb) Module.idb.close();
  Module.idb = null;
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

// A learner's new name, in its own transaction.
EM_ASYNC_JS(int, idb_renommer, (int id, const char* nom), {
  var objet = { id: id, nom: UTF8ToString(nom) };
  try {
    return await new Promise(function (ok, ko) {
      var t = Module.idb.transaction("eleves", "readwrite");
      t.objectStore("eleves").put(objet);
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
  // A line a record: "E" id name, or "A" id learner and the activity's text.
  for (const char* p = tout.c_str(); *p;) {
    const std::string ligne = jusqu_a(p, '\n');
    const char* q = ligne.c_str();
    const std::string sorte = jusqu_a(q, CHAMP);
    const int64_t id = nombre(q, CHAMP);
    if (sorte == "E") ranger(Eleve{id, q});
    Rangee r{id, 0, {}};
    if (sorte == "A") {
      r.eleve = nombre(q, CHAMP);
      if (depuis_texte(q, r.a)) activites_page.push_back(r);
    }
  }
  return std::unique_ptr<Registre>(new Registre(nullptr));
}

// The run is over (the farewell, before a new run opens it again).
Registre::~Registre() { idb_fermer(); }

std::vector<Eleve> Registre::eleves() { return eleves_page; }

int64_t Registre::trouver_eleve(const std::string& nom) {
  for (const Eleve& e : eleves_page)
    if (e.nom == nom) return e.id;
  return 0;
}

int64_t Registre::inserer_eleve(const std::string& nom) {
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

bool Registre::changer_nom(int64_t eleve, const std::string& nom) {
  if (!idb_renommer((int)eleve, nom.c_str())) {
    erreur_ = "le navigateur n'a pas pu changer le nom";
    return false;
  }
  for (size_t n = 0; n < eleves_page.size(); ++n)
    if (eleves_page[n].id == eleve) {
      eleves_page.erase(eleves_page.begin() + (long)n);
      break;
    }
  ranger(Eleve{eleve, nom});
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

std::vector<ActiviteEnregistree> Registre::activites() {
  std::vector<ActiviteEnregistree> liste;
  for (const Eleve& e : eleves())
    for (const Rangee& r : activites_page)  // kept in the order they were done
      if (r.eleve == e.id) liste.push_back(ActiviteEnregistree{e, r.id, r.a});
  return liste;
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

// "Exporter": the records of the learner at the keyboard (of every learner
// the browser keeps when none is chosen), as a file for boulier --importer.
extern "C" EMSCRIPTEN_KEEPALIVE void boulier_exporter() {
  records::Registre* registre = carnet_base();
  if (!registre) return;
  const std::string nom = carnet_actif() ? carnet_eleve() : "";
  page_telecharger(("resultats-" + (nom.empty() ? std::string("eleves") : nom) + ".json").c_str(),
                   records::exporter_json(*registre, nom).c_str(), "application/json");
}

extern "C" EMSCRIPTEN_KEEPALIVE void boulier_rapport(int csv) {
  records::Registre* registre = carnet_base();
  if (!registre) return;
  if (csv) page_telecharger("resultats.csv", records::rapport_csv(*registre).c_str(), "text/csv;charset=utf-8");
  else page_telecharger("resultats.html", records::rapport_html(*registre).c_str(), "text/html;charset=utf-8");
}
