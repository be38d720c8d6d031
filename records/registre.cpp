// The learners' records on disk: opening and migrating the SQLite database,
// writing a finished activity in one transaction, and the queries of the
// results screen and the reports. Every value goes in as a bound parameter.
#include "records/registre.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/run/sortie.h"

namespace records {

namespace {

// "Boul": marks the file as ours, so that another program's database named
// by mistake is refused rather than written to.
const int APPLICATION_ID = 0x426F756C;

// The schema, one step per version: MIGRATIONS[n] takes a database from
// version n to n + 1. A step is never changed once released; a change of
// the schema is a new step.
const char* const MIGRATIONS[] = {
    R"sql(
CREATE TABLE eleves (
  id INTEGER PRIMARY KEY,
  nom TEXT NOT NULL UNIQUE,
  cree TEXT NOT NULL
);
CREATE TABLE activites (
  id INTEGER PRIMARY KEY,
  eleve INTEGER NOT NULL REFERENCES eleves(id) ON DELETE CASCADE,
  genre TEXT NOT NULL
    CHECK (genre IN ('exercice', 'lecon', 'calcul', 'guide', 'presentation')),
  debut TEXT NOT NULL,
  duree_ms INTEGER NOT NULL,
  operation TEXT CHECK (operation IN ('addition', 'soustraction', 'multiplication', 'division')),
  niveau INTEGER CHECK (niveau IN (1, 2)),
  operande1 INTEGER,
  operande2 INTEGER,
  bravo INTEGER,
  cours INTEGER,
  exemples INTEGER,
  termine INTEGER,
  calcul TEXT,
  juste INTEGER
);
CREATE INDEX activites_eleve ON activites (eleve, genre, debut);
CREATE TABLE etapes (
  id INTEGER PRIMARY KEY,
  activite INTEGER NOT NULL REFERENCES activites(id) ON DELETE CASCADE,
  rang INTEGER NOT NULL,
  genre TEXT NOT NULL,
  essai INTEGER NOT NULL,
  juste INTEGER NOT NULL,
  suite TEXT NOT NULL CHECK (suite IN ('suivant', 'recommence', 'solution'))
);
CREATE INDEX etapes_activite ON etapes (activite);
)sql",
};
// Follows the table by itself: one entry gives 1, and adding a step raises it.
const int VERSION = sizeof MIGRATIONS / sizeof MIGRATIONS[0];

// A prepared statement, finalised when it goes out of scope.
class Requete {
 public:
  // SQL is read up to its terminating NUL (-1). When it does not compile, s_ stays null, so
  // callers ask ok() before they bind or step.
  Requete(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) == SQLITE_OK; }
  ~Requete() { sqlite3_finalize(s_); }
  Requete(const Requete&) = delete;
  Requete& operator=(const Requete&) = delete;
  bool ok() const { return ok_; }
  Requete& lie(int i, int64_t v) { sqlite3_bind_int64(s_, i, v); return *this; }
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary such as maintenant_iso()
  // may be bound although it is gone before pas() runs.
  Requete& lie(int i, const std::string& v) {
    sqlite3_bind_text(s_, i, v.data(), (int)v.size(), SQLITE_TRANSIENT);
    return *this;
  }
  Requete& lie_nul(int i) { sqlite3_bind_null(s_, i); return *this; }
  // A column that does not apply is NULL.
  Requete& lie_si(int i, bool present, int64_t v) { return present ? lie(i, v) : lie_nul(i); }
  int pas() { return sqlite3_step(s_); }
  void remettre() { sqlite3_reset(s_); }  // for the next row; bindings are all set again
  // False at the end of the rows and on an error alike, so a loop on it stops with the rows read
  // so far.
  bool ligne() { return pas() == SQLITE_ROW; }
  int64_t entier(int c) const { return sqlite3_column_int64(s_, c); }
  // To be asked before the column is read as another type: after a conversion sqlite3_column_type
  // is undefined.
  bool nul(int c) const { return sqlite3_column_type(s_, c) == SQLITE_NULL; }
  std::string texte(int c) const {
    // SQLite owns this text and drops it at the next step, hence the copy. The text is asked for
    // first so that sqlite3_column_bytes counts its UTF-8 form; NULL comes back as "".
    const unsigned char* t = sqlite3_column_text(s_, c);
    return t ? std::string((const char*)t, (size_t)sqlite3_column_bytes(s_, c)) : std::string();
  }

 private:
  sqlite3_stmt* s_ = nullptr;
  bool ok_ = false;
};

// A file or folder that can be read but not written (a WAL database cannot
// even be read when its folder refuses the shared-memory file).
bool lecture_seule(int code) {
  // These are primary codes, so callers mask an extended code with 0xFF before passing it.
  return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM;
}

// Why SQLite failed, in French; the system's cause where it knows one.
std::string cause(sqlite3* db) {
  // sqlite3_open_v2 gives a null handle only when it could not allocate one.
  if (!db) return "mémoire épuisée";
  // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
  // 0xFF is 10, SQLITE_IOERR.
  switch (sqlite3_errcode(db) & 0xFF) {
    case SQLITE_FULL: return plat::sortie_cause(ENOSPC);
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: return plat::sortie_cause(sqlite3_system_errno(db));
    case SQLITE_READONLY: return "base en lecture seule";
    case SQLITE_PERM:
    case SQLITE_AUTH: return plat::sortie_cause(EACCES);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "base occupée par un autre programme";
    case SQLITE_NOMEM: return "mémoire épuisée";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "base endommagée";
    default: return sqlite3_errmsg(db);  // rarer causes in SQLite's own words
  }
}

int numero_operation(const std::string& nom) {
  for (int i = 0; i < 4; ++i)
    if (nom == nom_operation(i)) return i;
  return -1;
}

// The series number of an operation name and a level; 0 when out of range.
int serie_de(const std::string& operation, int64_t niveau) {
  int o = numero_operation(operation);
  if (o < 0 || niveau < 1 || niveau > 2) return 0;
  // Two levels per operation, numbered from 1: index 0 at level 1 gives 1, index 3 at level 2
  // gives 3 * 2 + 2 = 8. That leaves 0 free for "none", which bilan tests before using n - 1 as an
  // index.
  return o * 2 + (int)niveau;
}

// mkdir -p, each missing folder private to the user.
bool creer_dossiers(const std::string& chemin) {
  // Cuts the path at each slash and at its end: "/a/b" makes "/a" at i = 2, then "/a/b" at i = 4.
  // Starting at 1 keeps a leading slash from asking for a folder with an empty name.
  for (size_t i = 1; i <= chemin.size(); ++i) {
    if (i < chemin.size() && chemin[i] != '/') continue;
    std::string d = chemin.substr(0, i);
    // A folder already there is the usual case for the upper levels. On any other failure ouvrir
    // words its message from errno.
    if (mkdir(d.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

std::string dossier_de(const std::string& chemin) {
  size_t p = chemin.rfind('/');
  // A bare file name and a file directly under the root both give "", which ouvrir takes as
  // nothing to create.
  return p == std::string::npos || p == 0 ? std::string() : chemin.substr(0, p);
}

}  // namespace

void offrir_rapports(bool) {}

// ---- Opening

std::unique_ptr<Registre> Registre::ouvrir(const std::string& chemin, std::string& erreur,
                                   bool creer_dossier) {
  const std::string d = dossier_de(chemin);
  if (creer_dossier && !d.empty() && !creer_dossiers(d)) {
    erreur = "impossible de créer le dossier " + d + " : " + plat::sortie_cause(errno);
    return nullptr;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // A failed open usually still hands back a connection: it holds the cause, so the message is
  // built first, and it must then be closed.
  if (rc != SQLITE_OK) {
    erreur = "impossible d'ouvrir la base " + chemin + " : " + cause(db);
    sqlite3_close(db);
    return nullptr;
  }
  // From here base owns db, and each early return closes it through the destructor.
  std::unique_ptr<Registre> base(new Registre(db));
  sqlite3_busy_timeout(db, 3000);  // another tutor may be writing at the same moment
  // Codes now carry detail above the low byte, which is why the tests below mask them with 0xFF.
  sqlite3_extended_result_codes(db, 1);

  // -1 stands for "could not be read"; a new, empty file answers 0 to all three. SQLite opens
  // files lazily, so a damaged file or one that is no database shows up at these first reads, not
  // at the open.
  int64_t version = -1, application = -1, tables = -1;
  {
    Requete v(db, "PRAGMA user_version");
    if (v.ok() && v.ligne()) version = v.entier(0);
    Requete a(db, "PRAGMA application_id");
    if (a.ok() && a.ligne()) application = a.entier(0);
    Requete t(db, "SELECT count(*) FROM sqlite_master");
    if (t.ok() && t.ligne()) tables = t.entier(0);
  }
  if (version < 0 || application < 0 || tables < 0) {
    int code = sqlite3_errcode(db) & 0xFF;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
      erreur = "la base " + chemin + " est endommagée ou n'est pas une base de données";
    else if (lecture_seule(code))
      erreur = "la base " + chemin + " est en lecture seule";
    else
      erreur = "impossible de lire la base " + chemin + " : " + cause(db);
    return nullptr;
  }
  // A file with no id and no tables is new and accepted. No id but some tables, or a different id
  // even without tables, means another program's file.
  if (application != APPLICATION_ID && (application != 0 || tables > 0)) {
    erreur = "le fichier " + chemin + " est une base d'un autre programme";
    return nullptr;
  }
  if (version > VERSION) {
    erreur = "la base " + chemin + " vient d'une version plus récente du programme (schéma " +
             std::to_string(version) + ", celui-ci connaît le " + std::to_string(VERSION) + ")";
    return nullptr;
  }
  // A write lock proves the file can be written before anything else is tried.
  if (sqlite3_db_readonly(db, "main") == 1 || !base->executer("BEGIN IMMEDIATE") ||
      !base->executer("COMMIT")) {
    // If sqlite3_db_readonly alone stopped the test, no statement failed and this code tells
    // nothing, so the same question is asked again before the code is used.
    int code = sqlite3_errcode(db) & 0xFF;
    if (sqlite3_db_readonly(db, "main") == 1 || lecture_seule(code))
      erreur = "la base " + chemin + " est en lecture seule";
    else
      erreur = "impossible d'écrire dans la base " + chemin + " : " + cause(db);
    return nullptr;
  }
  // WAL: a writer never blocks the reader, and a kill at any moment leaves
  // the last committed transaction intact.
  {
    Requete j(db, "PRAGMA journal_mode = WAL");
    if (!j.ok() || !j.ligne() || j.texte(0) != "wal") {
      erreur = "impossible de passer la base " + chemin + " en journal WAL : " + cause(db);
      return nullptr;
    }
  }
  if (!base->executer("PRAGMA foreign_keys = ON") || !base->executer("PRAGMA synchronous = NORMAL") ||
      !base->migrer()) {
    // Copied out because the return destroys base and its message with it.
    erreur = base->erreur_;
    return nullptr;
  }
  return base;
}

bool Registre::existe(const std::string& chemin) {
  struct stat st {};
  return stat(chemin.c_str(), &st) == 0;
}

// sqlite3_close refuses while a statement is still alive; each Requete is local to a method or an
// inner block, so they have ended by now.
Registre::~Registre() { sqlite3_close(db_); }

// Returns false so that a caller can fail in one expression. It reads the connection's latest
// error, so it must come before any other call on db_ that could replace it.
bool Registre::echec(const char* quoi) {
  erreur_ = std::string(quoi) + " : " + cause(db_);
  return false;
}

// Runs several statements separated by semicolons and stops at the first that fails, which can
// leave a transaction open. The message is the bare cause; callers add what was being done.
bool Registre::executer(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  erreur_ = cause(db_);
  return false;
}

// Each step and its new version number in one transaction: a failure leaves
// the database at the version before it.
bool Registre::migrer() {
  Requete v(db_, "PRAGMA user_version");
  if (!v.ok() || !v.ligne()) return echec("lecture de la version du schéma");
  // A database at 0 runs MIGRATIONS[0] and ends at 1; one already at VERSION runs nothing. ouvrir
  // has refused negative and newer versions, so n stays within the table.
  for (int64_t n = v.entier(0); n < VERSION; ++n) {
    std::string sql = std::string("BEGIN IMMEDIATE;") + MIGRATIONS[n] + "PRAGMA user_version = " +
                      std::to_string(n + 1) + ";PRAGMA application_id = " +
                      std::to_string(APPLICATION_ID) + ";COMMIT;";
    if (!executer(sql.c_str())) {
      // Kept aside because a ROLLBACK that fails would overwrite erreur_.
      std::string raison = erreur_;
      executer("ROLLBACK");
      erreur_ = "mise à jour du schéma impossible : " + raison;
      return false;
    }
  }
  return true;
}

// ---- Learners

std::vector<Eleve> Registre::eleves() {
  std::vector<Eleve> liste;
  // NOCASE holds "Ana" and "ana" equal; the second key then settles their order. activites() sorts
  // learners by the same two keys.
  Requete r(db_, "SELECT id, nom FROM eleves ORDER BY nom COLLATE NOCASE, nom");
  if (!r.ok()) return liste;
  while (r.ligne()) liste.push_back(Eleve{r.entier(0), r.texte(1)});
  return liste;
}

int64_t Registre::trouver_eleve(const std::string& nom) {
  Requete r(db_, "SELECT id FROM eleves WHERE nom = ?");
  if (!r.ok()) return 0;
  r.lie(1, nom);
  return r.ligne() ? r.entier(0) : 0;
}

int64_t Registre::inserer_eleve(const std::string& nom) {
  Requete r(db_, "INSERT INTO eleves (nom, cree) VALUES (?, ?)");
  // The comma sets the message, then returns 0, the id that means failure.
  if (!r.ok()) return echec("ajout de l'élève"), 0;
  r.lie(1, nom).lie(2, maintenant_iso());
  if (r.pas() != SQLITE_DONE) return echec("ajout de l'élève"), 0;
  return sqlite3_last_insert_rowid(db_);
}

bool Registre::supprimer_eleve(const std::string& nom) {
  // Deleting the learner takes their activities, and through these their steps, by ON DELETE
  // CASCADE.
  Requete r(db_, "DELETE FROM eleves WHERE nom = ?");
  if (!r.ok()) return echec("suppression de l'élève");
  r.lie(1, nom);
  if (r.pas() != SQLITE_DONE) return echec("suppression de l'élève");
  // Deleting no row is a success for SQLite, so an unknown name shows only in this count.
  if (sqlite3_changes(db_) == 0) {
    erreur_ = "aucun élève ne s'appelle « " + nom + " »";
    return false;
  }
  return true;
}

bool Registre::changer_nom(int64_t eleve, const std::string& nom) {
  Requete r(db_, "UPDATE eleves SET nom = ? WHERE id = ?");
  if (!r.ok()) return echec("changement du nom");
  r.lie(1, nom).lie(2, eleve);
  // Activities refer to the id, so they follow the learner unchanged. A name already taken breaks
  // the UNIQUE rule and fails here.
  return r.pas() == SQLITE_DONE || echec("changement du nom");
}

// ---- Writing an activity

bool Registre::enregistrer(int64_t eleve, const Activite& a) {
  // IMMEDIATE takes the write lock now, so a wait for another writer happens before the first
  // insert and not halfway through.
  if (!executer("BEGIN IMMEDIATE")) return echec("enregistrement impossible");
  bool ok = false;
  {
    const bool exercice = a.genre == Genre::exercice, lecon = a.genre == Genre::lecon;
    const bool serie = exercice || lecon, calcul = a.genre == Genre::calcul;
    Requete r(db_,
              "INSERT INTO activites (eleve, genre, debut, duree_ms, operation, niveau, operande1,"
              " operande2, bravo, cours, exemples, termine, calcul, juste)"
              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (r.ok()) {
      r.lie(1, eleve).lie(2, std::string(nom_genre(a.genre))).lie(3, a.debut).lie(4, a.duree_ms);
      if (serie && a.operation >= 0 && a.operation < 4) r.lie(5, std::string(nom_operation(a.operation)));
      else r.lie_nul(5);
      r.lie_si(6, serie && (a.niveau == 1 || a.niveau == 2), a.niveau);
      r.lie_si(7, exercice && a.operande1 >= 0, a.operande1).lie_si(8, exercice && a.operande2 >= 0, a.operande2);
      r.lie_si(9, exercice, a.bravo).lie_si(10, exercice, a.cours);
      r.lie_si(11, lecon, a.exemples).lie_si(12, lecon, a.termine);
      if (calcul) r.lie(13, a.calcul); else r.lie_nul(13);
      r.lie_si(14, calcul, a.juste);
      ok = r.pas() == SQLITE_DONE;
    }
    // Read before the steps go in, since each of their inserts replaces this value. After a failed
    // insert it is stale, but ok is then false and the loop does not use it.
    const int64_t activite = sqlite3_last_insert_rowid(db_);
    Requete e(db_, "INSERT INTO etapes (activite, rang, genre, essai, juste, suite) VALUES (?, ?, ?, ?, ?, ?)");
    ok = ok && e.ok();
    for (size_t n = 0; ok && n < a.etapes.size(); ++n) {
      const Etape& t = a.etapes[n];
      e.lie(1, activite).lie(2, (int64_t)n + 1).lie(3, t.genre).lie(4, t.essai).lie(5, t.juste);
      e.lie(6, std::string(nom_suite(t.suite)));
      ok = e.pas() == SQLITE_DONE;
      // A statement that has been stepped refuses new bindings until it is reset.
      e.remettre();
    }
    if (!ok) echec("enregistrement impossible");  // before the statements end, which clears the cause
  }
  if (ok && executer("COMMIT")) return true;
  // Reached with ok true only when COMMIT failed; a failed insert has set its message already. The
  // ROLLBACK below bypasses executer so as to leave that message alone.
  if (ok) echec("enregistrement impossible");
  // SQLite may have undone the transaction itself (a full disk does).
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

// ---- Queries

bool Registre::a_des_activites() {
  Requete r(db_, "SELECT EXISTS (SELECT 1 FROM activites)");
  return r.ok() && r.ligne() && r.entier(0) != 0;
}

Bilan Registre::bilan(const Eleve& eleve, int derniers_jours) {
  Bilan b;
  b.eleve = eleve;
  // total() gives 0 where sum() would give NULL.
  Requete s(db_,
            "SELECT operation, niveau, count(*), total(bravo) FROM activites"
            " WHERE eleve = ? AND genre = 'exercice' GROUP BY operation, niveau");
  if (s.ok()) {
    s.lie(1, eleve.id);
    while (s.ligne()) {
      // An exercise stored without an operation or a level gives 0 and is left out of the series.
      if (int n = serie_de(s.texte(0), s.entier(1))) {
        b.series[n - 1].exercices = (int)s.entier(2);
        b.series[n - 1].bravos = (int)s.entier(3);
      }
    }
  }
  // Per series, the kinds of wrong steps, most frequent first: the first
  // row of each series is the one shown (ties: the kind's name decides).
  Requete f(db_,
            "SELECT a.operation, a.niveau, e.genre, count(*) AS n FROM etapes e"
            " JOIN activites a ON a.id = e.activite"
            " WHERE a.eleve = ? AND a.genre = 'exercice' AND e.juste = 0"
            " GROUP BY a.operation, a.niveau, e.genre ORDER BY n DESC, e.genre");
  if (f.ok()) {
    f.lie(1, eleve.id);
    while (f.ligne()) {
      int n = serie_de(f.texte(0), f.entier(1));
      // Rows of all series come mixed, by falling count. If a series has "emprunt" 5 times and
      // "quotient" 3 times, "emprunt" comes first and fills genre_faux, and the later row is
      // passed over.
      if (n && b.series[n - 1].genre_faux.empty()) {
        b.series[n - 1].genre_faux = f.texte(2);
        b.series[n - 1].fautes = (int)f.entier(3);
      }
    }
  }
  // DESC with LIMIT keeps the newest days, and inserting each at the front turns them back to
  // oldest first. ISO dates sort as text in date order.
  Requete j(db_,
            "SELECT substr(debut, 1, 10) AS jour, count(*), total(bravo) FROM activites"
            " WHERE eleve = ? AND genre = 'exercice' GROUP BY jour ORDER BY jour DESC LIMIT ?");
  if (j.ok()) {
    j.lie(1, eleve.id).lie(2, derniers_jours);
    while (j.ligne()) b.jours.insert(b.jours.begin(), Jour{j.texte(0), (int)j.entier(1), (int)j.entier(2)});
  }
  Requete g(db_, "SELECT genre, count(*) FROM activites WHERE eleve = ? GROUP BY genre");
  if (g.ok()) {
    g.lie(1, eleve.id);
    while (g.ligne()) {
      const std::string genre = g.texte(0);
      const int n = (int)g.entier(1);
      // The guide and the presentation come as two rows, hence the sum for visites; exercises are
      // counted in the series.
      if (genre == "lecon") b.lecons = n;
      else if (genre == "calcul") b.calculs = n;
      else if (genre == "guide" || genre == "presentation") b.visites += n;
    }
  }
  return b;
}

std::vector<ActiviteEnregistree> Registre::activites() {
  std::vector<ActiviteEnregistree> liste;
  Requete r(db_,
            "SELECT a.id, el.id, el.nom, a.genre, a.debut, a.duree_ms, a.operation, a.niveau, a.operande1,"
            " a.operande2, a.bravo, a.cours, a.exemples, a.termine, a.calcul, a.juste"
            " FROM activites a JOIN eleves el ON el.id = a.eleve"
            " ORDER BY el.nom COLLATE NOCASE, el.nom, a.debut, a.id");
  // Sorted by activity for the merge below, and by rang so that each activity receives its steps
  // in order.
  Requete e(db_, "SELECT activite, genre, essai, juste, suite FROM etapes ORDER BY activite, rang");
  if (!r.ok() || !e.ok()) return liste;
  while (r.ligne()) {
    ActiviteEnregistree x;
    x.id = r.entier(0);
    x.eleve = Eleve{r.entier(1), r.texte(2)};
    Activite& a = x.a;
    const std::string genre = r.texte(3);
    for (Genre g : {Genre::exercice, Genre::lecon, Genre::calcul, Genre::guide, Genre::presentation})
      if (genre == nom_genre(g)) a.genre = g;
    a.debut = r.texte(4);
    a.duree_ms = r.entier(5);
    a.operation = numero_operation(r.texte(6));
    a.niveau = (int)r.entier(7);
    // NULL would read as 0, a possible operand, so it is told apart and given back as -1. For the
    // other columns the value read from NULL is already the field's default.
    a.operande1 = r.nul(8) ? -1 : r.entier(8);
    a.operande2 = r.nul(9) ? -1 : r.entier(9);
    a.bravo = r.entier(10) != 0;
    a.cours = r.entier(11) != 0;
    a.exemples = (int)r.entier(12);
    a.termine = r.entier(13) != 0;
    a.calcul = r.texte(14);
    a.juste = r.entier(15) != 0;
    liste.push_back(std::move(x));
  }
  // The steps, in one pass, to their activities (found by id).
  std::vector<size_t> ordre(liste.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  // Sorts positions, not the activities, which keep their order by learner: ids 7, 3, 5 in liste
  // give ordre 1, 2, 0.
  std::sort(ordre.begin(), ordre.end(), [&](size_t i, size_t j) { return liste[i].id < liste[j].id; });
  size_t k = 0;
  while (e.ligne()) {
    const int64_t activite = e.entier(0);
    while (k < ordre.size() && liste[ordre[k]].id < activite) ++k;
    // Steps come by rising activity id, so past the last known id none of the rest can match.
    // Another program may have saved an activity between the two reads; its steps are dropped
    // here.
    if (k == ordre.size()) break;
    if (liste[ordre[k]].id != activite) continue;
    const std::string suite = e.texte(4);
    liste[ordre[k]].a.etapes.push_back(
        Etape{e.texte(1), (int)e.entier(2), e.entier(3) != 0,
              suite == "recommence" ? Suite::recommence : suite == "solution" ? Suite::solution : Suite::suivant});
  }
  return liste;
}

}  // namespace records
