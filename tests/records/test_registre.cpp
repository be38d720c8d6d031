// The learners' database read back with SQLite itself: rows of a finished
// activity, the name rules, removal of a learner, files that must be
// refused and left untouched, the figures of the results and the reports.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "records/noms_egaux.h"
#include "records/rapport.h"
#include "records/registre.h"
#include "records/stores/sqlite/registre_sqlite.h"
#include "tests/outils.h"
#include "tests/records/activites_essai.h"

using records::Activite;
using records::Registre;
using records::Etape;
using records::Genre;
using records::Suite;

namespace {

std::string lire(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void ecrire(const std::string& chemin, const std::string& texte) {
  std::ofstream(chemin, std::ios::binary) << texte;
}

// One value read with a separate connection, as another program would.
std::string valeur(const std::string& fichier, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  std::string r = "?";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    r = sqlite3_column_text(s, 0) ? (const char*)sqlite3_column_text(s, 0) : "NULL";
  sqlite3_finalize(s);
  sqlite3_close(db);
  return r;
}

using essai::etape;
using essai::exercice;

std::unique_ptr<Registre> ouvrir(const std::string& chemin) {
  std::string erreur;
  auto b = Registre::ouvrir(chemin, erreur);
  EXPECT_TRUE(b) << erreur;
  return b;
}

}  // namespace

TEST(Registre, NouvelleBaseCreeeDansSonDossierEnWalAvecCleesEtVersion) {
  DossierTemporaire d;
  const std::string f = d / "donnees/boulier/resultats.sqlite";
  std::string erreur;
  auto b = records::RegistreSqlite::ouvrir(f, erreur, true);
  ASSERT_TRUE(b) << erreur;
  EXPECT_EQ(valeur(f, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(valeur(f, "PRAGMA user_version"), "4");
  EXPECT_EQ(valeur(f, "PRAGMA application_id"), std::to_string(0x426F756C));
  // Foreign keys are a property of the connection: the program's own.
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(b->brut(), "PRAGMA foreign_keys", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 1);
  sqlite3_finalize(s);
  struct stat st {};
  ASSERT_EQ(stat((d / "donnees/boulier").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);  // the learners' names stay private
  // Opened again, the schema is not made twice.
  b.reset();
  b = records::RegistreSqlite::ouvrir(f, erreur);
  EXPECT_TRUE(b) << erreur;
}

TEST(Registre, ActivitesTermineesRangeesLigneParLigne) {
  DossierTemporaire d;
  const std::string f = d / "r.sqlite";
  auto b = ouvrir(f);
  const int64_t id = b->ajouter_eleve("  Zoé Martin ");
  ASSERT_NE(id, 0) << b->erreur();
  EXPECT_EQ(b->ajouter_eleve("Zoé Martin"), id);  // the same learner, trimmed
  ASSERT_TRUE(b->enregistrer(id, exercice(3, 2)));
  Activite lecon;
  lecon.genre = Genre::lecon;
  lecon.debut = "2026-12-21T10:05:00+01:00";
  lecon.operation = 1;
  lecon.niveau = 1;
  lecon.exemples = 3;
  ASSERT_TRUE(b->enregistrer(id, lecon));
  Activite calcul;
  calcul.genre = Genre::calcul;
  calcul.debut = "2026-12-21T10:06:00+01:00";
  calcul.calcul = "12 + 7 = 19";
  calcul.juste = true;
  ASSERT_TRUE(b->enregistrer(id, calcul));

  EXPECT_EQ(valeur(f, "SELECT nom FROM eleves"), "Zoé Martin");
  EXPECT_EQ(valeur(f, "SELECT group_concat(genre || ':' || ifnull(operation, '-') || ':' ||"
                      " ifnull(niveau, '-'), ' ') FROM activites ORDER BY id"),
            "exercice:division:2 lecon:soustraction:1 calcul:-:-");
  EXPECT_EQ(valeur(f, "SELECT operande1 || '/' || operande2 || ' bravo ' || bravo || ' cours ' ||"
                      " cours || ' ' || duree_ms || ' ' || debut FROM activites WHERE genre = 'exercice'"),
            "23/9 bravo 0 cours 1 41250 2026-12-21T10:00:00+01:00");
  EXPECT_EQ(valeur(f, "SELECT group_concat(rang || genre || essai || juste || suite, ';') FROM"
                      " (SELECT * FROM etapes ORDER BY rang)"),
            "1premier nombre11suivant;2ajout du second nombre10recommence;"
            "3ajout du second nombre20solution");
  // What does not apply to a genre is NULL, not a made-up zero.
  EXPECT_EQ(valeur(f, "SELECT count(*) FROM activites WHERE genre = 'lecon' AND exemples = 3 AND"
                      " termine = 0 AND bravo IS NULL AND operande1 IS NULL AND calcul IS NULL"),
            "1");
  EXPECT_EQ(valeur(f, "SELECT calcul || ' ' || juste FROM activites WHERE genre = 'calcul'"), "12 + 7 = 19 1");
}

// The learners as a French reader sorts them, not by their bytes, in the
// list (the window's "QUI ETES-VOUS ?", --eleves) and in the reports' rows,
// each learner's steps in time.
TEST(Registre, ElevesRangesCommeLesLitUnLecteurFrancais) {
  const std::vector<std::string> entres = {"Zoé", "Lucas", "Élodie", "Léo", "ana", "Bruno", "Émile", "Eva", "Çhloé"};
  const std::vector<std::string> attendus = {"ana", "Bruno", "Çhloé", "Élodie", "Émile", "Eva", "Léo", "Lucas", "Zoé"};
  DossierTemporaire d;
  auto b = ouvrir(d / "r.sqlite");
  for (const std::string& n : entres) {
    const int64_t id = b->ajouter_eleve(n);
    ASSERT_NE(id, 0) << n;
    ASSERT_TRUE(b->enregistrer(id, exercice(0, 1, false, "2026-12-21T10:00:00+01:00")));
    ASSERT_TRUE(b->enregistrer(id, exercice(0, 1, false, "2026-12-20T09:00:00+01:00")));
  }
  std::vector<std::string> liste;
  for (const records::Eleve& e : b->eleves()) liste.push_back(e.nom);
  EXPECT_EQ(liste, attendus);
  std::vector<std::string> lignes;  // each learner once, in the list's order
  std::string debut_precedent;
  for (const records::LigneEtape& l : b->lignes_etapes()) {
    if (lignes.empty() || lignes.back() != l.eleve) lignes.push_back(l.eleve), debut_precedent.clear();
    EXPECT_LE(debut_precedent, l.debut) << l.eleve;
    debut_precedent = l.debut;
  }
  EXPECT_EQ(lignes, attendus);
}

TEST(Registre, NomsVerifiesPuisRangesCommeDesDonnees) {
  struct Cas {
    std::string nom;
    bool accepte;
    const char* raison;  // part of the message of a refusal
  };
  const Cas cas[] = {
      {"", false, "vide"},
      {"   ", false, "vide"},
      {std::string(21, 'a'), false, "plus de 20"},
      {"ééééééééééééééééééééé", false, "plus de 20"},  // 21 characters, 42 bytes
      {"éééééééééééééééééééé", true, ""},              // 20 characters
      {"Léa\tB", false, "contrôle"},
      {"Léa\x1b[31m", false, "contrôle"},
      {"L\xc2\x85" "a", false, "contrôle"},  // a C1 control character
      {"L\xe9" "a", false, "UTF-8"},          // Latin-1, not UTF-8
      {"\xc0\xafx", false, "UTF-8"},          // overlong form
      {"Robert'); DROP TABLE eleves;--", false, "plus de 20"},
      {"O'Brien \"Bob\"", true, ""},
      {"<script>alert(1)</script>", false, "plus de 20"},
      {"<script>x</script>", true, ""},
      {"Jean-Noël", true, ""},
  };
  DossierTemporaire d;
  const std::string f = d / "r.sqlite";
  auto b = ouvrir(f);
  int acceptes = 0;
  for (const Cas& c : cas) {
    const int64_t id = b->ajouter_eleve(c.nom);
    EXPECT_EQ(id != 0, c.accepte) << c.nom;
    if (!c.accepte) {
      EXPECT_NE(b->erreur().find(c.raison), std::string::npos) << c.nom << " : " << b->erreur();
    }
    if (c.accepte) {
      ++acceptes;
      EXPECT_EQ(b->trouver_eleve(c.nom), id) << c.nom;  // stored byte for byte
    }
  }
  EXPECT_EQ(valeur(f, "SELECT count(*) FROM eleves"), std::to_string(acceptes));
  EXPECT_EQ(valeur(f, "SELECT count(*) FROM sqlite_master WHERE name = 'eleves'"), "1");
}

// Two names are one learner when they are equal ignoring case and the form
// of their accents; the learner keeps the name as first given, composed.
TEST(Registre, UnNomALaCasseOuAuxAccentsPresEstLeMemeEleve) {
  const struct {
    const char *premier, *second;
    bool meme;
    const char* garde;  // the stored name
  } cas[] = {
      {"Léa", "léa", true, "Léa"},
      {"Léa", "LÉA", true, "Léa"},
      {"Léa", "Le\u0301a", true, "Léa"},  // é typed as e and its accent
      {"Le\u0301a", "léa", true, "Léa"},  // stored composed
      {"Zoé-Anaïs", "ZOÉ-ANAÏS", true, "Zoé-Anaïs"},
      {"Jean-Noël", "jean-noe\u0308l", true, "Jean-Noël"},
      {"Léa", "Lea", false, "Léa"},  // an accent makes another name
      {"Ana", "Anna", false, "Ana"},
  };
  for (const auto& c : cas) {
    DossierTemporaire d;
    const std::string f = d / "r.sqlite";
    auto b = ouvrir(f);
    const int64_t un = b->ajouter_eleve(c.premier), deux = b->ajouter_eleve(c.second);
    ASSERT_NE(un, 0) << c.premier;
    ASSERT_NE(deux, 0) << c.second;
    EXPECT_EQ(un == deux, c.meme) << c.premier << " / " << c.second;
    EXPECT_EQ(valeur(f, "SELECT count(*) FROM eleves"), c.meme ? "1" : "2") << c.premier;
    EXPECT_EQ(valeur(f, "SELECT nom FROM eleves WHERE id = " + std::to_string(un)), c.garde) << c.premier;
    if (c.meme) {  // removed by any of its spellings
      EXPECT_TRUE(b->supprimer_eleve(records::nom_enregistre(*b, c.second))) << c.second;
      EXPECT_EQ(valeur(f, "SELECT count(*) FROM eleves"), "0") << c.second;
    }
  }
}

TEST(Registre, SupprimerUnEleveOteSesResultatsSeulement) {
  DossierTemporaire d;
  const std::string f = d / "r.sqlite";
  auto b = ouvrir(f);
  const int64_t a = b->ajouter_eleve("Ana"), c = b->ajouter_eleve("Côme");
  ASSERT_TRUE(b->enregistrer(a, exercice()));
  ASSERT_TRUE(b->enregistrer(c, exercice()));
  ASSERT_TRUE(b->supprimer_eleve("Ana"));
  EXPECT_EQ(valeur(f, "SELECT group_concat(nom) FROM eleves"), "Côme");
  EXPECT_EQ(valeur(f, "SELECT count(*) FROM activites"), "1");
  EXPECT_EQ(valeur(f, "SELECT count(*) FROM etapes"), "3");
  EXPECT_FALSE(b->supprimer_eleve("Ana"));
  EXPECT_NE(b->erreur().find("aucun élève"), std::string::npos);
}

// Each file below must be refused with its own message and stay byte for
// byte as it was.
TEST(Registre, FichiersInutilisablesRefusesEtLaissesIntacts) {
  DossierTemporaire d;
  ecrire(d / "abime.sqlite", std::string(8192, 'x'));
  {  // a database of a newer schema
    sqlite3* db = nullptr;
    sqlite3_open((d / "future.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA application_id = 1114600812; CREATE TABLE t(x); PRAGMA user_version = 9;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    sqlite3_open((d / "autre.sqlite").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE comptes(x); INSERT INTO comptes VALUES (1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  const struct {
    const char* fichier;
    const char* message;
  } cas[] = {
      {"abime.sqlite", "endommagée"},
      {"future.sqlite", "plus récente"},
      {"autre.sqlite", "autre programme"},
      {"absent/r.sqlite", "impossible d'ouvrir"},
  };
  for (const auto& c : cas) {
    const std::string f = d / c.fichier;
    const std::string avant = lire(f);
    std::string erreur;
    EXPECT_FALSE(Registre::ouvrir(f, erreur)) << c.fichier;
    EXPECT_NE(erreur.find(c.message), std::string::npos) << c.fichier << " : " << erreur;
    EXPECT_NE(erreur.find(f), std::string::npos) << "the message names the file";
    EXPECT_EQ(erreur.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(lire(f), avant) << c.fichier;
  }
}

// A read-only folder, holding a database or not. Root may write anywhere,
// so the check runs in a child that gives up root first.
TEST(Registre, DossierEnLectureSeuleRefuseEtSaBaseGardee) {
  DossierTemporaire d;
  ASSERT_EQ(mkdir((d / "ro").c_str(), 0755), 0);
  {
    auto b = ouvrir(d / "ro/r.sqlite");
    ASSERT_TRUE(b->enregistrer(b->ajouter_eleve("Ana"), exercice()));
  }
  std::remove((d / "ro/r.sqlite-wal").c_str());
  std::remove((d / "ro/r.sqlite-shm").c_str());
  const std::string avant = lire(d / "ro/r.sqlite");
  chmod(d.chemin.c_str(), 0755);
  chmod((d / "ro").c_str(), 0555);
  chmod((d / "ro/r.sqlite").c_str(), 0444);
  for (const char* fichier : {"ro/r.sqlite", "ro/neuf.sqlite"}) {
    pid_t p = fork();
    if (p == 0) {
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
      std::string erreur;
      auto b = Registre::ouvrir(d / fichier, erreur);
      bool lecture_seule = erreur.find("lecture seule") != std::string::npos ||
                           erreur.find("impossible d'ouvrir") != std::string::npos;
      if (b || !lecture_seule) std::fprintf(stderr, "%s: %s\n", fichier, erreur.c_str());
      _exit(!b && lecture_seule ? 0 : 1);
    }
    int statut = 0;
    waitpid(p, &statut, 0);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << fichier;
  }
  EXPECT_EQ(lire(d / "ro/r.sqlite"), avant);
}

// A database of the first schema, before the school's server: its rows get
// a UUID each, nothing waits to be sent until its learner has a class, and
// then the sender finds every activity of theirs with its steps.
TEST(Registre, PremierSchemaMisAJourAvecUnUuidParLigne) {
  DossierTemporaire d;
  const std::string f = d / "ancienne.sqlite";
  sqlite3* db = nullptr;
  sqlite3_open(f.c_str(), &db);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE eleves (id INTEGER PRIMARY KEY, nom TEXT NOT NULL UNIQUE, cree TEXT NOT NULL);"
                         "CREATE TABLE activites (id INTEGER PRIMARY KEY, eleve INTEGER NOT NULL REFERENCES eleves(id)"
                         " ON DELETE CASCADE, genre TEXT NOT NULL, debut TEXT NOT NULL, duree_ms INTEGER NOT NULL,"
                         " operation TEXT, niveau INTEGER, operande1 INTEGER, operande2 INTEGER, bravo INTEGER,"
                         " cours INTEGER, exemples INTEGER, termine INTEGER, calcul TEXT, juste INTEGER);"
                         "CREATE TABLE etapes (id INTEGER PRIMARY KEY, activite INTEGER NOT NULL REFERENCES"
                         " activites(id) ON DELETE CASCADE, rang INTEGER NOT NULL, genre TEXT NOT NULL,"
                         " essai INTEGER NOT NULL, juste INTEGER NOT NULL, suite TEXT NOT NULL);"
                         "INSERT INTO eleves VALUES (1, 'Ana', '2026-12-01T10:00:00+01:00');"
                         "INSERT INTO activites (eleve, genre, debut, duree_ms, operation, niveau, bravo, cours)"
                         " VALUES (1, 'exercice', '2026-12-01T10:00:00+01:00', 900, 'addition', 1, 0, 0),"
                         " (1, 'exercice', '2026-12-02T10:00:00+01:00', 800, 'division', 2, 1, 0);"
                         "INSERT INTO etapes (activite, rang, genre, essai, juste, suite) VALUES"
                         " (1, 1, 'premier nombre', 1, 0, 'solution'), (2, 1, 'diviseur', 1, 1, 'suivant');"
                         "PRAGMA user_version = 1; PRAGMA application_id = 1114600812;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  std::string erreur;
  auto b = records::RegistreSqlite::ouvrir(f, erreur);
  ASSERT_TRUE(b) << erreur;
  EXPECT_EQ(valeur(f, "PRAGMA user_version"), "4");
  const std::string forme = "'________-____-4___-____-____________'";
  for (const char* table : {"eleves", "activites", "etapes"})
    EXPECT_EQ(valeur(f, std::string("SELECT count(DISTINCT uuid) || ' ' || sum(uuid LIKE ") + forme + ") FROM " + table),
              std::string(table) == "eleves" ? "1 1" : "2 2")
        << table;
  EXPECT_EQ(b->a_envoyer(), 0);
  ASSERT_TRUE(b->adopter(1, "CM1"));
  EXPECT_EQ(b->a_envoyer(), 2);
  const auto lot = b->lot_a_envoyer(50);
  ASSERT_EQ(lot.size(), 2u);
  EXPECT_EQ(lot[1].eleve, "Ana");
  EXPECT_EQ(lot[1].activite.classe, "CM1");
  EXPECT_EQ(lot[1].activite.operation, 3);
  ASSERT_EQ(lot[1].activite.etapes.size(), 1u);
  EXPECT_EQ(lot[1].activite.etapes[0].uuid, valeur(f, "SELECT uuid FROM etapes WHERE activite = 2"));
  ASSERT_TRUE(b->marquer_envoyees({lot[0].activite.uuid}));
  EXPECT_EQ(b->a_envoyer(), 1);
  EXPECT_EQ(b->lot_a_envoyer(50).front().activite.uuid, lot[1].activite.uuid);
}

// An activity's time is local, with its offset from UTC as ISO 8601 writes
// it: east and west of Greenwich, and a zone of half hours.
TEST(Registre, HeureLocaleAvecSonDecalage) {
  const char* avant = std::getenv("TZ");
  const std::string garde = avant ? avant : "";
  const struct {
    const char* tz;
    const char* decalage;
  } CAS[] = {{"UTC0", "+00:00"}, {"XXX-5:30", "+05:30"}, {"YYY+3", "-03:00"}};
  for (const auto& c : CAS) {
    setenv("TZ", c.tz, 1);
    tzset();
    const std::time_t t = std::time(nullptr);
    const std::string iso = records::maintenant_iso();
    std::tm local{};
    localtime_r(&t, &local);
    char attendu[32];
    std::strftime(attendu, sizeof attendu, "%Y-%m-%dT%H:", &local);
    ASSERT_EQ(iso.size(), 25u) << c.tz << " : " << iso;
    EXPECT_EQ(iso.substr(0, 14), attendu) << c.tz;
    EXPECT_EQ(iso.substr(19), c.decalage) << c.tz;
    EXPECT_EQ(iso[16], ':');
  }
  if (avant) setenv("TZ", garde.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

// The figures of the results: tests/records/test_magasins.cpp, against every store.

TEST(RapportResultats, NomsEchappesEnHtmlEtEntreGuillemetsEnCsv) {
  DossierTemporaire d;
  auto b = ouvrir(d / "r.sqlite");
  const int64_t a = b->ajouter_eleve("<script>x</script>"), o = b->ajouter_eleve("O'Brien, \"Bob\"");
  ASSERT_TRUE(b->enregistrer(a, exercice()));
  ASSERT_TRUE(b->enregistrer(o, exercice(2, 2, true)));
  const std::string html = records::rapport_html(*b);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(html.find("O&#39;Brien, &quot;Bob&quot;"), std::string::npos);
  EXPECT_NE(html.find("<svg"), std::string::npos);
  for (const char* chargement : {" src=", " href=", "url(", "<link", "<img"})
    EXPECT_EQ(html.find(chargement), std::string::npos) << "nothing is loaded: " << chargement;
  const std::string csv = records::rapport_csv(*b);
  EXPECT_NE(csv.find("\"O'Brien, \"\"Bob\"\"\",\"2026-12-21T10:00:00+01:00\",\"exercice\",\"multiplication niveau 2\""),
            std::string::npos)
      << csv;
  int lignes = 0;
  for (char c : csv) lignes += c == '\n';
  EXPECT_EQ(lignes, 1 + 3 + 1);  // the header, then one line per recorded check
}

TEST(RapportResultats, EcritureSelonLExtensionEtEchecsSignales) {
  DossierTemporaire d;
  auto b = ouvrir(d / "r.sqlite");
  EXPECT_EQ(records::ecrire_rapport(*b, d / "rapport.HTML"), "");
  EXPECT_NE(lire(d / "rapport.HTML").find("<!DOCTYPE html>"), std::string::npos);
  EXPECT_EQ(records::ecrire_rapport(*b, d / "r.csv"), "");
  EXPECT_NE(records::ecrire_rapport(*b, d / "r.txt").find(".html ou .csv"), std::string::npos);
  const std::string e = records::ecrire_rapport(*b, d / "absent/r.csv");
  EXPECT_NE(e.find("impossible"), std::string::npos);
  EXPECT_FALSE(std::ifstream(d / "absent/r.csv.partiel").good());
  // A failed write leaves the earlier report whole (a folder in the way of
  // the temporary file makes the write fail).
  ecrire(d / "ancien.csv", "ancien");
  ASSERT_EQ(mkdir((d / "ancien.csv.partiel").c_str(), 0755), 0);
  EXPECT_NE(records::ecrire_rapport(*b, d / "ancien.csv"), "");
  EXPECT_EQ(lire(d / "ancien.csv"), "ancien");
}
