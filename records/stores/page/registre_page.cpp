// The records' store in the page: the same register as on disk, kept in the
// browser's IndexedDB. The database starts opening when the register opens,
// without waiting for it, so that the title's first frame comes at once;
// everything is read when the records are first needed (the learners'
// screen, the main menu) and held in the memory store for the results
// screen and the reports; each finished activity is one IndexedDB transaction, awaited before the
// program goes on, so a closed tab loses at most the activity in progress.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cctype>

#include "langue/langue.h"
#include "records/stores/memoire/registre_memoire.h"
#include "records/stores/page/navigateur.h"

namespace records {

namespace {

// Fields of a stored activity, steps and their fields: separators that no
// name, calculation or kind of step may hold (control characters).
const char CHAMP = '\x1f', ETAPE = '\x1e', SOUS_CHAMP = '\x1d', UUID = '\x1c';

// An activity as one text: its numbers, its start, its calculation, then
// its steps (attempt, verdict, what followed, kind, skills in hexadecimal),
// and last its UUID, which records older than the UUIDs lack.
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
    std::snprintf(nombres, sizeof nombres, "\x1d%llx", (unsigned long long)e.competences);
    s += nombres;
  }
  return s + UUID + a.uuid;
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

bool depuis_texte(const char* texte, Activite& a) {
  const std::string tout = texte;
  const size_t u = tout.rfind(UUID);
  if (u != std::string::npos) a.uuid = tout.substr(u + 1);
  const std::string sans_uuid = tout.substr(0, u);
  const char* p = sans_uuid.c_str();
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
    // The kind, then the skills, which records older than the skills lack.
    const std::string reste = jusqu_a(p, ETAPE);
    const char* q = reste.c_str();
    e.genre = jusqu_a(q, SOUS_CHAMP);
    e.competences = std::strtoull(q, nullptr, 16);
    a.etapes.push_back(e);
  }
  return a.debut.size() >= 10;
}

}  // namespace

// The memory store, written through to IndexedDB (out of the anonymous
// namespace: its calls await the browser, see web/CMakeLists.txt).
class RegistrePage final : public RegistreMemoire {
 public:
  RegistrePage() { navigateur_commencer(); }
  ~RegistrePage() override { navigateur_fermer(); }  // the run is over (the farewell)
  std::string langue(int64_t eleve) override {
    char* code = navigateur_langue(nom_de(eleve).c_str());
    const std::string l = code ? code : "";
    std::free(code);
    return l;
  }
  bool poser_langue(int64_t eleve, const std::string& code) override {
    return navigateur_poser_langue(nom_de(eleve).c_str(), code.c_str()) != 0;
  }

  // Each call that reads or changes the records reads them first, once.
  // (The figures and the report lines are asked for only once the results
  // are on the screen, read by then: they never wait, see web/CMakeLists.txt.)
  std::vector<Eleve> eleves() override { return charger() ? RegistreMemoire::eleves() : std::vector<Eleve>{}; }
  int64_t trouver_eleve(const std::string& nom) override {
    return charger() ? RegistreMemoire::trouver_eleve(nom) : 0;
  }
  bool supprimer_eleve(const std::string& nom) override { return charger() && RegistreMemoire::supprimer_eleve(nom); }
  bool enregistrer(int64_t eleve, const Activite& a) override {
    return charger() && RegistreMemoire::enregistrer(eleve, a);
  }
  bool a_des_activites() override { return charger() && RegistreMemoire::a_des_activites(); }
  std::vector<Activite> activites(const Eleve& e) override {
    return charger() ? RegistreMemoire::activites(e) : std::vector<Activite>{};
  }

 private:
  bool charge_ = false;       // what the browser holds is in memory
  bool indisponible_ = false;  // the browser keeps nothing: told already
  bool charger();
  int64_t inserer_eleve(const std::string& nom) override { return charger() ? RegistreMemoire::inserer_eleve(nom) : 0; }
  int64_t garder_eleve(const std::string& nom) override {
    const int id = navigateur_ajouter("eleves", "nom", 0, nom.c_str());
    if (id == 0) erreur_ = traduire("ajout de l'élève impossible dans le navigateur");
    return id;
  }
  int64_t garder_activite(int64_t eleve, const Activite& a) override {
    const int id = navigateur_ajouter("activites", "texte", (int)eleve, en_texte(a).c_str());
    if (id == 0) erreur_ = traduire("enregistrement impossible dans le navigateur");
    return id;
  }
  bool oublier_eleve(int64_t id) override {
    if (navigateur_supprimer_eleve((int)id)) return true;
    erreur_ = traduire("suppression impossible dans le navigateur");
    return false;
  }
  bool renommer_garde(int64_t id, const std::string& nom) override {
    if (navigateur_renommer_eleve((int)id, nom.c_str())) return true;
    erreur_ = "le navigateur n'a pas pu changer le nom";
    return false;
  }
};

// The records read into memory, the first time they are needed; false
// (erreur_ set) when the browser keeps none. A line a record: "E" id name,
// or "A" id learner and the activity's text.
bool RegistrePage::charger() {
  if (charge_) return true;
  char* texte = navigateur_charger();
  if (!texte) {
    // Told once, as a store that cannot be opened is: the tutor goes on.
    erreur_ = "ce navigateur ne garde pas les résultats (IndexedDB indisponible)";
    if (!indisponible_)
      std::fprintf(stderr, "boulier: %s ; le programme continue sans enregistrer les résultats.\n", erreur_.c_str());
    indisponible_ = true;
    return false;
  }
  charge_ = true;
  vider();
  const std::string tout = texte;
  std::free(texte);
  for (const char* p = tout.c_str(); *p;) {
    const std::string ligne = jusqu_a(p, '\n');
    const char* q = ligne.c_str();
    const std::string sorte = jusqu_a(q, CHAMP);
    const int64_t id = nombre(q, CHAMP);
    if (sorte == "E") charger_eleve(Eleve{id, q});
    if (sorte == "A") {
      const int64_t eleve = nombre(q, CHAMP);
      Activite a;
      if (depuis_texte(q, a)) charger_activite(id, eleve, a);
    }
  }
  return true;
}

bool Registre::existe(const std::string&) { return true; }  // the browser's store is always there

std::unique_ptr<Registre> Registre::ouvrir(const std::string&, std::string&, bool) {
  return std::unique_ptr<Registre>(new RegistrePage);
}

// While the results are on the screen the page shows its download buttons,
// over the corner the results leave empty.
void offrir_rapports(bool oui) { navigateur_montrer_rapports(oui); }

}  // namespace records
