// The local store on disk: opening and migrating the SQLite database,
// writing a finished activity in one transaction, and the queries of the
// results screen and the reports. Every value goes in as a bound parameter.
#include "records/stores/sqlite/registre_sqlite.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "langue/langue.h"
#include "platform/graphics.h"
#include "records/ordre_des_noms.h"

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
    // The school's server: learners, activities and steps get a UUID, so
    // that a resend never makes a duplicate there; an activity done in a
    // class waits to be sent until the server has it (envoyee: when).
    R"sql(
ALTER TABLE eleves ADD COLUMN uuid TEXT;
ALTER TABLE activites ADD COLUMN uuid TEXT;
ALTER TABLE activites ADD COLUMN classe TEXT;
ALTER TABLE activites ADD COLUMN envoyee TEXT;
ALTER TABLE etapes ADD COLUMN uuid TEXT;
UPDATE eleves SET uuid = lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)), 2) || '-' || substr('89ab', 1 + (abs(random()) % 4), 1) || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6)));
UPDATE activites SET uuid = lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)), 2) || '-' || substr('89ab', 1 + (abs(random()) % 4), 1) || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6)));
UPDATE etapes SET uuid = lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)), 2) || '-' || substr('89ab', 1 + (abs(random()) % 4), 1) || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6)));
CREATE UNIQUE INDEX eleves_uuid ON eleves (uuid);
CREATE UNIQUE INDEX activites_uuid ON activites (uuid);
CREATE UNIQUE INDEX etapes_uuid ON etapes (uuid);
CREATE INDEX activites_a_envoyer ON activites (id) WHERE classe IS NOT NULL AND envoyee IS NULL;
)sql",
    // The abacus skills of each check, and each learner's mastery of each
    // skill as knowledge tracing leaves it after the checks recorded.
    R"sql(
CREATE TABLE competences_etapes (
  etape INTEGER NOT NULL REFERENCES etapes(id) ON DELETE CASCADE,
  competence TEXT NOT NULL,
  PRIMARY KEY (etape, competence)
) WITHOUT ROWID;
CREATE TABLE maitrises (
  eleve INTEGER NOT NULL REFERENCES eleves(id) ON DELETE CASCADE,
  competence TEXT NOT NULL,
  p REAL NOT NULL CHECK (p >= 0 AND p <= 1),
  essais INTEGER NOT NULL,
  justes INTEGER NOT NULL,
  dernier TEXT NOT NULL,
  PRIMARY KEY (eleve, competence)
);
)sql",
    // The language each learner asked for.
    "ALTER TABLE eleves ADD COLUMN langue TEXT;",
};
// The array's length is the newest schema version: four steps give 4. Adding a step at the end
// raises it, and migrer() then brings older databases up to it.
const int VERSION = sizeof MIGRATIONS / sizeof MIGRATIONS[0];

// A prepared statement, finalised when it goes out of scope.
class Requete {
 public:
  // Only the first statement of sql is prepared. On failure ok() is false and there is nothing to
  // step, so callers test ok() before they bind or read.
  Requete(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) == SQLITE_OK; }
  ~Requete() { sqlite3_finalize(s_); }
  // A copy would finalise the same statement twice.
  Requete(const Requete&) = delete;
  Requete& operator=(const Requete&) = delete;
  bool ok() const { return ok_; }
  sqlite3_stmt* brut() { return s_; }
  // Parameters are numbered from 1, while the columns read below are numbered from 0. Returning
  // the object lets the calls be chained.
  Requete& lie(int i, int64_t v) { sqlite3_bind_int64(s_, i, v); return *this; }
  // SQLITE_TRANSIENT makes SQLite take its own copy of the text at once, so a temporary such as
  // the result of nouvel_uuid() may be bound. The length is passed, so the text is not cut at a
  // zero byte.
  Requete& lie(int i, const std::string& v) {
    sqlite3_bind_text(s_, i, v.data(), (int)v.size(), SQLITE_TRANSIENT);
    return *this;
  }
  Requete& lie_nul(int i) { sqlite3_bind_null(s_, i); return *this; }
  // A column that does not apply is NULL.
  Requete& lie_si(int i, bool present, int64_t v) { return present ? lie(i, v) : lie_nul(i); }
  int pas() { return sqlite3_step(s_); }
  void remettre() { sqlite3_reset(s_); }  // for the next row; bindings are all set again
  bool ligne() { return pas() == SQLITE_ROW; }
  // NULL reads as 0 here. Where 0 is also a real value, as for an operand, the caller must ask
  // nul() first.
  int64_t entier(int c) const { return sqlite3_column_int64(s_, c); }
  bool nul(int c) const { return sqlite3_column_type(s_, c) == SQLITE_NULL; }
  std::string texte(int c) const {
    // The text is asked for before its byte count, so that the count is that of the UTF-8 form.
    // NULL becomes an empty string.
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
  return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM;
}

// Why SQLite failed, in the language of the texts; the system's cause where it knows one.
std::string cause(sqlite3* db) {
  // sqlite3_open_v2 leaves the handle null only when it could not allocate one.
  if (!db) return traduire("mémoire épuisée");
  // The low byte is the primary code. Extended codes are turned on after opening, so 266 (a failed
  // read) must be brought back to 10, SQLITE_IOERR, to match a case.
  switch (sqlite3_errcode(db) & 0xFF) {
    case SQLITE_FULL: return plat::sortie_cause(ENOSPC);
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: return plat::sortie_cause(sqlite3_system_errno(db));
    case SQLITE_READONLY: return traduire("base en lecture seule");
    case SQLITE_PERM:
    case SQLITE_AUTH: return plat::sortie_cause(EACCES);
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return traduire("base occupée par un autre programme");
    case SQLITE_NOMEM: return traduire("mémoire épuisée");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return traduire("base endommagée");
    default: return sqlite3_errmsg(db);  // rarer causes in SQLite's own words
  }
}

// The series number of an operation name and a level; 0 when out of range.
int serie_de(const std::string& operation, int64_t niveau) {
  // The numbers run from 1, leaving 0 for "none": operation 2 at level 1 gives 2 * 2 + 1 = 5. A
  // NULL level reads as 0 and so gives 0. Callers subtract 1 to index Bilan's series.
  int o = operation_nommee(operation);
  if (o < 0 || niveau < 1 || niveau > 2) return 0;
  return o * 2 + (int)niveau;
}

// mkdir -p, each missing folder private to the user.
bool creer_dossiers(const std::string& chemin) {
  // Starting at 1 skips a leading slash, and the end of the text counts as a separator. "/a/b"
  // makes "/a" when i is 2, then "/a/b" when i is 4. A folder already there is accepted and keeps
  // its own permissions. On failure errno still holds the cause for the caller.
  for (size_t i = 1; i <= chemin.size(); ++i) {
    if (i < chemin.size() && chemin[i] != '/') continue;
    std::string d = chemin.substr(0, i);
    if (mkdir(d.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

std::string dossier_de(const std::string& chemin) {
  // Empty means there is no folder to create: "base" has no slash, and "/base" lies in the root.
  // "a/b/base" gives "a/b".
  size_t p = chemin.rfind('/');
  return p == std::string::npos || p == 0 ? std::string() : chemin.substr(0, p);
}

}  // namespace

void offrir_rapports(bool) {}

// ---- Opening

std::unique_ptr<Registre> Registre::ouvrir(const std::string& chemin, std::string& erreur,
                                           bool creer_dossier) {
  return RegistreSqlite::ouvrir(chemin, erreur, creer_dossier);
}

std::unique_ptr<RegistreSqlite> RegistreSqlite::ouvrir(const std::string& chemin, std::string& erreur,
                                                       bool creer_dossier) {
  const std::string d = dossier_de(chemin);
  if (creer_dossier && !d.empty() && !creer_dossiers(d)) {
    erreur = formater(traduire("impossible de créer le dossier %s : %s"), d.c_str(), plat::sortie_cause(errno).c_str());
    return nullptr;
  }
  sqlite3* db = nullptr;
  // A missing file is created, but SQLite does not look at an existing one's content yet. A file
  // that is not a database is found out by the first reads below.
  int rc = sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // The cause is read before the handle is closed. SQLite can hand back a handle even when
    // opening fails, and it must still be closed.
    erreur = formater(traduire("impossible d'ouvrir la base %s : %s"), chemin.c_str(), cause(db).c_str());
    sqlite3_close(db);
    return nullptr;
  }
  // From here base owns the handle, so each early return below closes it through the destructor.
  std::unique_ptr<RegistreSqlite> base(new RegistreSqlite(db));
  // A lock held by another connection is waited for up to 3000 ms before SQLite reports the
  // database as busy.
  sqlite3_busy_timeout(db, 3000);  // another tutor may be writing at the same moment
  sqlite3_extended_result_codes(db, 1);

  // -1 stands for "could not be read", since 0 is a real answer: a new, empty file gives 0 for the
  // three of them.
  int64_t version = -1, application = -1, tables = -1;
  {
    // The block finalises these reads before the steps below. A statement still open on a row
    // would keep SQLite from switching to WAL.
    Requete v(db, "PRAGMA user_version");
    if (v.ok() && v.ligne()) version = v.entier(0);
    Requete a(db, "PRAGMA application_id");
    if (a.ok() && a.ligne()) application = a.entier(0);
    Requete t(db, "SELECT count(*) FROM sqlite_master");
    if (t.ok() && t.ligne()) tables = t.entier(0);
  }
  if (version < 0 || application < 0 || tables < 0) {
    // The last error decides the message. It is reduced to its primary code, because extended
    // codes are on.
    int code = sqlite3_errcode(db) & 0xFF;
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
      erreur = formater(traduire("la base %s est endommagée ou n'est pas une base de données"), chemin.c_str());
    else if (lecture_seule(code))
      erreur = formater(traduire("la base %s est en lecture seule"), chemin.c_str());
    else
      erreur = formater(traduire("impossible de lire la base %s : %s"), chemin.c_str(), cause(db).c_str());
    return nullptr;
  }
  // A file with no mark is accepted only when it holds nothing, which is the case of a file just
  // created. With mark 0 and one table it is refused, as it is with another program's mark.
  if (application != APPLICATION_ID && (application != 0 || tables > 0)) {
    erreur = formater(traduire("le fichier %s est une base d'un autre programme"), chemin.c_str());
    return nullptr;
  }
  // This comes before any write, so a database with a newer schema is left as it was found. With
  // VERSION at 4, a file at 5 is refused and one at 3 is migrated further down.
  if (version > VERSION) {
    erreur = formater(traduire("la base %s vient d'une version plus récente du programme (schéma %d, celui-ci connaît le %d)"),
                      chemin.c_str(), (int)version, VERSION);
    return nullptr;
  }
  // A write lock proves the file can be written before anything else is tried.
  if (sqlite3_db_readonly(db, "main") == 1 || !base->executer("BEGIN IMMEDIATE") ||
      !base->executer("COMMIT")) {
    // Extended codes such as 1544 (the folder cannot be written) reduce to 8, SQLITE_READONLY,
    // which lecture_seule() knows.
    int code = sqlite3_errcode(db) & 0xFF;
    if (sqlite3_db_readonly(db, "main") == 1 || lecture_seule(code))
      erreur = formater(traduire("la base %s est en lecture seule"), chemin.c_str());
    else
      erreur = formater(traduire("impossible d'écrire dans la base %s : %s"), chemin.c_str(), cause(db).c_str());
    return nullptr;
  }
  // WAL: a writer never blocks the reader, and a kill at any moment leaves
  // the last committed transaction intact.
  {
    Requete j(db, "PRAGMA journal_mode = WAL");
    if (!j.ok() || !j.ligne() || j.texte(0) != "wal") {
      erreur = formater(traduire("impossible de passer la base %s en journal WAL : %s"), chemin.c_str(), cause(db).c_str());
      return nullptr;
    }
  }
  // Foreign keys are off by default and belong to the connection, not to the file. Without this
  // line, deleting a learner would leave their activities, steps and masteries behind. With WAL,
  // synchronous NORMAL may lose the latest commits in a power cut, but does not damage the
  // database.
  if (!base->executer("PRAGMA foreign_keys = ON") || !base->executer("PRAGMA synchronous = NORMAL") ||
      !base->migrer()) {
    // The message is copied out because base, which holds it, is destroyed on return.
    erreur = base->erreur_;
    return nullptr;
  }
  return base;
}

// Only asks whether the path exists, whatever it is. Opening could not answer this, since it
// creates a missing file.
bool Registre::existe(const std::string& chemin) {
  struct stat st {};
  return stat(chemin.c_str(), &st) == 0;
}

// SQLite refuses to close a handle that still has statements. Each Requete is local to a method or
// block, so none is left by now.
RegistreSqlite::~RegistreSqlite() { sqlite3_close(db_); }

// Joins what was being done to SQLite's last cause, and returns false so that a caller can write
// "return echec(...)". It must run before another SQLite call replaces that cause. The text is
// translated here, so callers pass it untranslated.
bool RegistreSqlite::echec(const char* quoi) {
  erreur_ = formater(traduire("%s : %s"), traduire(quoi), cause(db_).c_str());
  return false;
}

// The text may hold several statements. SQLite stops at the first that fails, and a BEGIN already
// run then stays open: the caller has to roll back, as migrer() does.
bool RegistreSqlite::executer(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  erreur_ = cause(db_);
  return false;
}

// Each step and its new version number in one transaction: a failure leaves
// the database at the version before it.
bool RegistreSqlite::migrer() {
  Requete v(db_, "PRAGMA user_version");
  if (!v.ok() || !v.ligne()) return echec(N_("lecture de la version du schéma"));
  // The version is also the index of the next step. A database at 2 runs MIGRATIONS[2] and
  // MIGRATIONS[3] and ends at 4; one already at 4 runs nothing.
  for (int64_t n = v.entier(0); n < VERSION; ++n) {
    std::string sql = std::string("BEGIN IMMEDIATE;") + MIGRATIONS[n] + "PRAGMA user_version = " +
                      std::to_string(n + 1) + ";PRAGMA application_id = " +
                      std::to_string(APPLICATION_ID) + ";COMMIT;";
    if (!executer(sql.c_str())) {
      // Kept aside because ROLLBACK can itself fail, when SQLite has already undone the
      // transaction, and would then overwrite erreur_.
      std::string raison = erreur_;
      executer("ROLLBACK");
      erreur_ = formater(traduire("mise à jour du schéma impossible : %s"), raison.c_str());
      return false;
    }
  }
  return true;
}

// ---- Learners

std::vector<Eleve> RegistreSqlite::eleves() {
  std::vector<Eleve> liste;
  // NOCASE folds only ASCII letters, so accented names are put in place by the sort below. Being
  // stable, that sort keeps this order between names that nom_avant does not separate.
  Requete r(db_, "SELECT id, nom FROM eleves ORDER BY nom COLLATE NOCASE, nom");
  if (!r.ok()) return liste;
  while (r.ligne()) liste.push_back(Eleve{r.entier(0), r.texte(1)});
  std::stable_sort(liste.begin(), liste.end(), [](const Eleve& a, const Eleve& b) { return nom_avant(a.nom, b.nom); });
  return liste;
}

// The comparison is exact, capitals and accents included. 0 means not found or a failed query; it
// cannot be mistaken for a learner, as SQLite numbers new rows from 1.
int64_t RegistreSqlite::trouver_eleve(const std::string& nom) {
  Requete r(db_, "SELECT id FROM eleves WHERE nom = ?");
  if (!r.ok()) return 0;
  r.lie(1, nom);
  return r.ligne() ? r.entier(0) : 0;
}

// Empty when the learner has not asked for a language, when the id is unknown or when the query
// fails.
std::string RegistreSqlite::langue(int64_t eleve) {
  Requete r(db_, "SELECT langue FROM eleves WHERE id = ?");
  if (!r.ok()) return "";
  r.lie(1, eleve);
  return r.ligne() ? r.texte(0) : "";
}

bool RegistreSqlite::poser_langue(int64_t eleve, const std::string& code) {
  Requete r(db_, "UPDATE eleves SET langue = ? WHERE id = ?");
  if (!r.ok()) return echec(N_("enregistrement de la langue"));
  r.lie(1, code).lie(2, eleve);
  return r.pas() == SQLITE_DONE || echec(N_("enregistrement de la langue"));
}

// Returns the new id, or 0 with erreur_ set. A name already taken breaks the UNIQUE rule and ends
// here too. The UUID is given at creation, so that the learner has one before any activity is
// sent.
int64_t RegistreSqlite::inserer_eleve(const std::string& nom) {
  Requete r(db_, "INSERT INTO eleves (nom, cree, uuid) VALUES (?, ?, ?)");
  if (!r.ok()) return echec(N_("ajout de l'élève")), 0;
  r.lie(1, nom).lie(2, maintenant_iso()).lie(3, nouvel_uuid());
  if (r.pas() != SQLITE_DONE) return echec(N_("ajout de l'élève")), 0;
  return sqlite3_last_insert_rowid(db_);
}

// The one DELETE also removes the learner's activities, their steps and skills, and the masteries,
// through the cascades of the schema.
bool RegistreSqlite::supprimer_eleve(const std::string& nom) {
  Requete r(db_, "DELETE FROM eleves WHERE nom = ?");
  if (!r.ok()) return echec(N_("suppression de l'élève"));
  r.lie(1, nom);
  if (r.pas() != SQLITE_DONE) return echec(N_("suppression de l'élève"));
  // A DELETE that matches nothing still ends in SQLITE_DONE, so the count tells whether the
  // learner existed. It counts the learner's own row, not those removed by cascade.
  if (sqlite3_changes(db_) == 0) {
    erreur_ = formater(traduire("aucun élève ne s'appelle « %s »"), nom.c_str());
    return false;
  }
  return true;
}

// Activities refer to the learner by id, so they follow the new name untouched. A name held by
// another learner breaks the UNIQUE rule and returns false.
bool RegistreSqlite::changer_nom(int64_t eleve, const std::string& nom) {
  Requete r(db_, "UPDATE eleves SET nom = ? WHERE id = ?");
  if (!r.ok()) return echec("changement du nom");
  r.lie(1, nom).lie(2, eleve);
  return r.pas() == SQLITE_DONE || echec("changement du nom");
}

// ---- Writing an activity

bool RegistreSqlite::enregistrer(int64_t eleve, const Activite& a) {
  // IMMEDIATE takes the write lock from the start. The masteries are read, updated and written
  // back inside this transaction, so another tutor cannot change them in between.
  if (!executer("BEGIN IMMEDIATE")) return echec(N_("enregistrement impossible"));
  // Declared outside the block, which finalises the statements before COMMIT or ROLLBACK runs.
  bool ok = false;
  {
    const bool exercice = a.genre == Genre::exercice, lecon = a.genre == Genre::lecon;
    const bool serie = exercice || lecon, calcul = a.genre == Genre::calcul;
    Requete r(db_,
              "INSERT INTO activites (eleve, genre, debut, duree_ms, operation, niveau, operande1,"
              " operande2, bravo, cours, exemples, termine, calcul, juste, uuid, classe)"
              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (r.ok()) {
      r.lie(1, eleve).lie(2, std::string(nom_genre(a.genre))).lie(3, a.debut).lie(4, a.duree_ms);
      // An operation out of range is stored as NULL, which passes the column's CHECK. So is a
      // level other than 1 or 2.
      if (serie && a.operation >= 0 && a.operation < 4) r.lie(5, std::string(nom_operation(a.operation)));
      else r.lie_nul(5);
      r.lie_si(6, serie && (a.niveau == 1 || a.niveau == 2), a.niveau);
      // A negative operand means "none" and is stored as NULL; activite_lue turns it back into -1.
      // 0 is a real operand and is kept.
      r.lie_si(7, exercice && a.operande1 >= 0, a.operande1).lie_si(8, exercice && a.operande2 >= 0, a.operande2);
      r.lie_si(9, exercice, a.bravo).lie_si(10, exercice, a.cours);
      r.lie_si(11, lecon, a.exemples).lie_si(12, lecon, a.termine);
      if (calcul) r.lie(13, a.calcul); else r.lie_nul(13);
      r.lie_si(14, calcul, a.juste);
      // An activity that already has a UUID keeps it. The unique index then refuses a second copy,
      // and the whole recording is undone.
      r.lie(15, a.uuid.empty() ? nouvel_uuid() : a.uuid);
      // NULL, not an empty text, marks an activity done outside a class: the queries of the
      // sending queue test for NULL.
      if (a.classe.empty()) r.lie_nul(16); else r.lie(16, a.classe);
      ok = r.pas() == SQLITE_DONE;
    }
    // Must be read before the steps go in, since each of those inserts changes it. If the
    // activity's insert failed, ok is false and the value is not used.
    const int64_t activite = sqlite3_last_insert_rowid(db_);
    Requete e(db_, "INSERT INTO etapes (activite, rang, genre, essai, juste, suite, uuid) VALUES (?, ?, ?, ?, ?, ?, ?)");
    ok = ok && e.ok();
    for (size_t n = 0; ok && n < a.etapes.size(); ++n) {
      const Etape& t = a.etapes[n];
      // Ranks start at 1. Later reads sort by rank to give the steps back in the order of
      // a.etapes.
      e.lie(1, activite).lie(2, (int64_t)n + 1).lie(3, t.genre).lie(4, t.essai).lie(5, t.juste);
      e.lie(6, std::string(nom_suite(t.suite))).lie(7, t.uuid.empty() ? nouvel_uuid() : t.uuid);
      ok = e.pas() == SQLITE_DONE;
      // SQLite refuses new bindings on a statement that has been stepped and not reset.
      e.remettre();
    }
    // Comes last because it reads back the ids of the steps just inserted.
    ok = ok && enregistrer_competences(eleve, activite, a);
    if (!ok) echec(N_("enregistrement impossible"));  // before the statements end, which clears the cause
  }
  if (ok && executer("COMMIT")) return true;
  // Only a failed COMMIT reaches this line with ok true; an earlier failure has already set its
  // message inside the block.
  if (ok) echec(N_("enregistrement impossible"));
  // SQLite may have undone the transaction itself (a full disk does).
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

// ---- Queries

bool RegistreSqlite::a_des_activites() {
  Requete r(db_, "SELECT EXISTS (SELECT 1 FROM activites)");
  return r.ok() && r.ligne() && r.entier(0) != 0;
}

Bilan RegistreSqlite::bilan(const Eleve& eleve, int derniers_jours) {
  Bilan b;
  b.eleve = eleve;
  // total() gives 0 where sum() would give NULL. A failed query leaves its own part of the Bilan
  // at its defaults, and the others still run.
  Requete s(db_,
            "SELECT operation, niveau, count(*), total(bravo) FROM activites"
            " WHERE eleve = ? AND genre = 'exercice' GROUP BY operation, niveau");
  if (s.ok()) {
    s.lie(1, eleve.id);
    while (s.ligne()) {
      // Exercises stored without a valid operation and level give 0 and are left out of the
      // series, though they still count in the days below.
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
      // An empty genre_faux marks a series not yet filled. If its rows come as one kind with 5
      // faults, then another with 3, the first is kept with fautes at 5 and the second is skipped.
      if (n && b.series[n - 1].genre_faux.empty()) {
        b.series[n - 1].genre_faux = f.texte(2);
        b.series[n - 1].fautes = (int)f.entier(3);
      }
    }
  }
  // The limit counts days with at least one exercise, not calendar days: 7 may reach back several
  // weeks. The newest days are taken first, and inserting each at the front puts them back oldest
  // first.
  Requete j(db_,
            "SELECT substr(debut, 1, 10) AS jour, count(*), total(bravo) FROM activites"
            " WHERE eleve = ? AND genre = 'exercice' GROUP BY jour ORDER BY jour DESC LIMIT ?");
  if (j.ok()) {
    j.lie(1, eleve.id).lie(2, derniers_jours);
    while (j.ligne()) b.jours.insert(b.jours.begin(), Jour{j.texte(0), (int)j.entier(1), (int)j.entier(2)});
  }
  Requete g(db_,
            "SELECT genre, count(*), sum(duree_ms), max(substr(debut, 1, 10)) FROM activites WHERE eleve = ?"
            " GROUP BY genre");
  if (g.ok()) {
    g.lie(1, eleve.id);
    while (g.ligne()) {
      const std::string genre = g.texte(0);
      const int n = (int)g.entier(1);
      // Time and last day are summed over each kind of activity, exercises included, while the
      // counters below leave exercises to the series.
      b.duree_ms += g.entier(2);
      // ISO dates sort as text in the order of time, and the empty starting value comes before any
      // of them.
      b.derniere = std::max(b.derniere, g.texte(3));
      if (genre == "lecon") b.lecons = n;
      else if (genre == "calcul") b.calculs = n;
      else if (genre == "guide" || genre == "presentation") b.visites += n;
    }
  }
  return b;
}

std::vector<LigneEtape> RegistreSqlite::lignes_etapes() {
  std::vector<LigneEtape> lignes;
  // An activity without steps gives no line, because the joins need at least one. The activity's
  // own figures, such as its duration, are repeated on each of its steps, so adding them up over
  // the lines would count them several times.
  Requete r(db_,
            "SELECT el.nom, a.debut, a.operation, a.niveau, a.id, a.operande1, a.operande2,"
            " e.rang, e.genre, e.essai, e.juste, e.suite, a.bravo, a.cours, a.duree_ms"
            " FROM etapes e JOIN activites a ON a.id = e.activite JOIN eleves el ON el.id = a.eleve"
            " ORDER BY el.nom COLLATE NOCASE, el.nom, a.debut, a.id, e.rang");
  if (!r.ok()) return lignes;
  while (r.ligne()) {
    LigneEtape l;
    l.eleve = r.texte(0);
    l.debut = r.texte(1);
    l.serie = serie_de(r.texte(2), r.entier(3));
    l.exercice = r.entier(4);
    // -1 keeps a missing operand apart from a real 0.
    l.operande1 = r.nul(5) ? -1 : r.entier(5);
    l.operande2 = r.nul(6) ? -1 : r.entier(6);
    l.rang = (int)r.entier(7);
    l.etape.genre = r.texte(8);
    l.etape.essai = (int)r.entier(9);
    l.etape.juste = r.entier(10) != 0;
    l.etape.suite = suite_nommee(r.texte(11));
    l.bravo = r.entier(12) != 0;
    l.cours = r.entier(13) != 0;
    l.duree_ms = r.entier(14);
    lignes.push_back(l);
  }
  // Learner by learner as a French reader sorts them, each one's steps in time.
  std::stable_sort(lignes.begin(), lignes.end(),
                   [](const LigneEtape& a, const LigneEtape& b) { return nom_avant(a.eleve, b.eleve); });
  return lignes;
}

// ---- What the school's server is sent

namespace {

// The columns of an activity as activite_lue reads them, from "a".
const char* const COLONNES_ACTIVITE =
    "a.id, a.uuid, a.genre, a.debut, a.duree_ms, a.operation, a.niveau, a.operande1, a.operande2, a.bravo,"
    " a.cours, a.exemples, a.termine, a.calcul, a.juste, a.classe";

// The indexes follow the order of COLONNES_ACTIVITE: a column moved or added there must be moved
// here too. Column 0, the id, is left to the caller. NULL becomes -1 for the operation and
// operands, 0 for the level, false for the flags and an empty text for the class.
Activite activite_lue(const Requete& r) {
  Activite a;
  a.uuid = r.texte(1);
  a.genre = genre_nomme(r.texte(2));
  a.debut = r.texte(3);
  a.duree_ms = r.entier(4);
  a.operation = r.nul(5) ? -1 : operation_nommee(r.texte(5));
  a.niveau = r.nul(6) ? 0 : (int)r.entier(6);
  a.operande1 = r.nul(7) ? -1 : r.entier(7);
  a.operande2 = r.nul(8) ? -1 : r.entier(8);
  a.bravo = r.entier(9) != 0;
  a.cours = r.entier(10) != 0;
  a.exemples = (int)r.entier(11);
  a.termine = r.entier(12) != 0;
  a.calcul = r.texte(13);
  a.juste = r.entier(14) != 0;
  a.classe = r.texte(15);
  return a;
}

}  // namespace

// The activities that the query's first column ids, each with its steps.
std::vector<Activite> RegistreSqlite::activites_et_etapes(const std::string& sql, const std::vector<std::string>& cles,
                                                          std::vector<int64_t>* ids) {
  std::vector<Activite> liste;
  Requete r(db_, sql.c_str());
  // Prepared once and run again for each activity. The inner query joins a step's skill codes with
  // spaces, the form in which competences_des_codes receives them.
  Requete e(db_,
            "SELECT genre, essai, juste, suite, uuid,"
            " (SELECT group_concat(competence, ' ') FROM competences_etapes c WHERE c.etape = etapes.id)"
            " FROM etapes WHERE activite = ? ORDER BY rang");
  if (!r.ok() || !e.ok()) return liste;
  // Keys are bound as text even when they are numbers. SQLite converts them where they are used:
  // against the INTEGER column eleve, '12' matches 12, and LIMIT takes '20' as 20.
  for (size_t i = 0; i < cles.size(); ++i) r.lie((int)i + 1, cles[i]);
  while (r.ligne()) {
    Activite a = activite_lue(r);
    // The query given in sql must have the activity's id as its first column, since the steps are
    // found through it.
    e.lie(1, r.entier(0));
    while (e.ligne()) {
      Etape t;
      t.genre = e.texte(0);
      t.essai = (int)e.entier(1);
      t.juste = e.entier(2) != 0;
      t.suite = suite_nommee(e.texte(3));
      t.uuid = e.texte(4);
      t.competences = competences_des_codes(e.texte(5));
      a.etapes.push_back(t);
    }
    e.remettre();
    // Filled in step with liste, so that ids[i] is the local id of liste[i], which Activite itself
    // is not given here.
    if (ids) ids->push_back(r.entier(0));
    liste.push_back(std::move(a));
  }
  return liste;
}

std::vector<Activite> RegistreSqlite::activites(const Eleve& e) {
  return activites_et_etapes(std::string("SELECT ") + COLONNES_ACTIVITE +
                                 " FROM activites a WHERE a.eleve = ? ORDER BY a.debut, a.id",
                             {std::to_string(e.id)});
}

// Waiting means done in a class and not yet marked as sent. The condition is that of the index
// activites_a_envoyer, which holds just these rows.
int RegistreSqlite::a_envoyer() {
  Requete r(db_, "SELECT count(*) FROM activites WHERE classe IS NOT NULL AND envoyee IS NULL");
  return r.ok() && r.ligne() ? (int)r.entier(0) : 0;
}

// Reads the batch without marking it: until marquer_envoyees() is called, the same activities come
// back at the next call.
std::vector<AEnvoyer> RegistreSqlite::lot_a_envoyer(int combien) {
  std::vector<AEnvoyer> lot;
  std::vector<int64_t> ids;
  const std::vector<Activite> liste = activites_et_etapes(
      std::string("SELECT ") + COLONNES_ACTIVITE +
          " FROM activites a WHERE a.classe IS NOT NULL AND a.envoyee IS NULL ORDER BY a.id LIMIT ?",
      {std::to_string(combien)}, &ids);
  Requete q(db_, "SELECT el.nom, el.uuid FROM eleves el JOIN activites a ON a.eleve = el.id WHERE a.id = ?");
  if (!q.ok()) return lot;
  for (size_t i = 0; i < liste.size(); ++i) {
    q.lie(1, ids[i]);
    // The name and UUID of the learner go with each activity. If the activity was deleted since
    // the first query, no row is found and it is left out.
    if (q.ligne()) lot.push_back(AEnvoyer{liste[i], q.texte(0), q.texte(1)});
    q.remettre();
  }
  return lot;
}

// The batch is marked in one transaction with one time. On failure none of it is marked, and it
// stays in the queue.
bool RegistreSqlite::marquer_envoyees(const std::vector<std::string>& uuids) {
  if (!executer("BEGIN IMMEDIATE")) return echec(N_("écriture de l'envoi"));
  Requete r(db_, "UPDATE activites SET envoyee = ? WHERE uuid = ?");
  bool ok = r.ok();
  const std::string quand = maintenant_iso();
  for (size_t i = 0; ok && i < uuids.size(); ++i) {
    r.lie(1, quand).lie(2, uuids[i]);
    ok = r.pas() == SQLITE_DONE;
    r.remettre();
  }
  if (ok && executer("COMMIT")) return true;
  echec(N_("écriture de l'envoi"));
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

// Only activities without a class take this one; those of another class keep theirs. As envoyee is
// still NULL on them, they join the sending queue. A learner with nothing to adopt is still a
// success.
bool RegistreSqlite::adopter(int64_t eleve, const std::string& classe) {
  Requete r(db_, "UPDATE activites SET classe = ? WHERE eleve = ? AND classe IS NULL");
  if (!r.ok()) return echec(N_("écriture de la classe"));
  r.lie(1, classe).lie(2, eleve);
  return r.pas() == SQLITE_DONE || echec(N_("écriture de la classe"));
}

// ---- The abacus skills

namespace {

// The day of an ISO 8601 date and time.
std::string jour_de(const std::string& debut) { return debut.substr(0, 10); }

}  // namespace

// Runs inside the transaction of enregistrer(), after the steps are inserted. It opens none of its
// own, and a false return makes the caller undo the activity as a whole.
bool RegistreSqlite::enregistrer_competences(int64_t eleve, int64_t activite, const Activite& a) {
  bool rien = true;
  for (const Etape& t : a.etapes) rien = rien && t.competences == 0;
  // With no skill on any step there is nothing to add, and the masteries stay as they are.
  if (rien) return true;
  // Starts from the masteries recorded so far, so that this activity's steps continue them. Only
  // the id is used for the lookup, hence the empty name.
  Maitrises m = maitrises(Eleve{eleve, ""});
  // Sorted by rank, the ids come in the order of a.etapes, so one row is taken for each turn of
  // the loop below.
  Requete ids(db_, "SELECT id FROM etapes WHERE activite = ? ORDER BY rang");
  Requete c(db_, "INSERT INTO competences_etapes (etape, competence) VALUES (?, ?)");
  if (!ids.ok() || !c.ok()) return false;
  ids.lie(1, activite);
  for (const Etape& t : a.etapes) {
    if (!ids.ligne()) return false;
    for (int k = 0; k < NOMBRE_COMPETENCES; ++k) {
      if (!a_competence(t.competences, k)) continue;
      c.lie(1, ids.entier(0)).lie(2, std::string(code_competence(k)));
      if (c.pas() != SQLITE_DONE) return false;
      c.remettre();
    }
    // Called step by step in order: the estimate after one check is the starting point of the
    // next. The time of day is dropped, so dernier is a day.
    observer(m, t.competences, t.juste, jour_de(a.debut));
  }
  // The key is the learner and the skill together, so REPLACE overwrites the old row instead of
  // adding a second one.
  Requete r(db_,
            "INSERT OR REPLACE INTO maitrises (eleve, competence, p, essais, justes, dernier)"
            " VALUES (?, ?, ?, ?, ?, ?)");
  if (!r.ok()) return false;
  for (int k = 0; k < NOMBRE_COMPETENCES; ++k) {
    const Maitrise& x = m.m[k];
    // Skills never tried get no row; maitrises() leaves them at their defaults when it reads back.
    if (x.essais == 0) continue;
    r.lie(1, eleve).lie(2, std::string(code_competence(k)));
    // Bound directly because lie() takes integers and texts: a probability of 0.35 passed to it
    // would be cut to 0.
    sqlite3_bind_double(r.brut(), 3, x.p);
    r.lie(4, x.essais).lie(5, x.justes).lie(6, x.dernier);
    if (r.pas() != SQLITE_DONE) return false;
    r.remettre();
  }
  return true;
}

Maitrises RegistreSqlite::maitrises(const Eleve& e) {
  Maitrises m;
  Requete r(db_, "SELECT competence, p, essais, justes, dernier FROM maitrises WHERE eleve = ?");
  if (!r.ok()) return m;
  r.lie(1, e.id);
  while (r.ligne()) {
    const int k = competence_du_code(r.texte(0).c_str());
    if (k < 0) continue;  // a skill this version does not know
    m.m[k] = Maitrise{sqlite3_column_double(r.brut(), 1), (int)r.entier(2), (int)r.entier(3), r.texte(4)};
  }
  return m;
}

}  // namespace records
