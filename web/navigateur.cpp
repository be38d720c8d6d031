// What the page's store of records asks of the browser (declared in
// records/stores/page/navigateur.h): IndexedDB, and the report buttons.
#include <emscripten.h>

#include "records/carnet.h"
#include "records/echange.h"
#include "records/rapport.h"
#include "records/stores/page/navigateur.h"

// ---- IndexedDB: one database "boulier", a store of learners and one of
// activities. Each call waits for its transaction to complete.

EM_JS(void, js_montrer_rapports, (int oui), {
  var rapports = document.getElementById("rapports");
  if (rapports) rapports.hidden = !oui;
});

// Starts opening the store and reading it whole, in the background: a
// promise of the text js_charger hands over.
EM_JS(void, js_commencer, (), {
  Module.idbLecture = (async function () {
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
    return texte;
  })();
  Module.idbLecture.catch(function () {});  /* told when awaited */
});

// What js_commencer has read, once it has: a text to free, or 0.
EM_ASYNC_JS(char*, js_charger, (), {
  try {
    var texte = await Module.idbLecture;
    var n = lengthBytesUTF8(texte) + 1, p = _malloc(n);
    stringToUTF8(texte, p, n);
    return p;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, js_fermer, (), {
  if (Module.idb) Module.idb.close();
  Module.idb = null;
});

// Adds a record to a store in its own transaction; its new key, 0 on failure.
EM_ASYNC_JS(int, js_ajouter, (const char* magasin, const char* cle, int eleve, const char* texte), {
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
EM_ASYNC_JS(int, js_supprimer_eleve, (int id), {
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
EM_ASYNC_JS(int, js_renommer_eleve, (int id, const char* nom), {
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

// The learners' languages, by name, in local storage.
EM_JS(char*, js_langue, (const char* nom), {
  var l = "";
  try { l = localStorage.getItem("boulier-langue:" + UTF8ToString(nom)) || ""; } catch (e) {}
  var n = lengthBytesUTF8(l) + 1, p = _malloc(n);
  stringToUTF8(l, p, n);
  return p;
});

EM_JS(int, js_poser_langue, (const char* nom, const char* code), {
  try { localStorage.setItem("boulier-langue:" + UTF8ToString(nom), UTF8ToString(code)); return 1; }
  catch (e) { return 0; }
});

// The calls of records/stores/page/navigateur.h; the JavaScript above
// stays behind them (an asynchronous one is imported under its own name).
void navigateur_commencer() { js_commencer(); }
char* navigateur_charger() { return js_charger(); }
void navigateur_fermer() { js_fermer(); }
int navigateur_ajouter(const char* magasin, const char* cle, int eleve, const char* texte) {
  return js_ajouter(magasin, cle, eleve, texte);
}
int navigateur_supprimer_eleve(int id) { return js_supprimer_eleve(id); }
int navigateur_renommer_eleve(int id, const char* nom) { return js_renommer_eleve(id, nom); }
void navigateur_montrer_rapports(int oui) { js_montrer_rapports(oui); }
char* navigateur_langue(const char* nom) { return js_langue(nom); }
int navigateur_poser_langue(const char* nom, const char* code) { return js_poser_langue(nom, code); }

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
