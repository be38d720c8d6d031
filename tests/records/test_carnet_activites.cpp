// What the activities record, read back from the database with SQLite
// itself: an exercise series step by step (a "Bravo !!!", a retry, the
// solutions shown, the course opened), lessons left or finished, a verified
// calculation, the visits; and nothing at all without a learner.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "abacus/abacus.h"
#include "activities/activities.h"
#include "activities/exercises/cadre_exo.h"
#include "platform/graphics.h"
#include "records/registre.h"
#include "records/stores/sqlite/registre_sqlite.h"
#include "records/carnet.h"
#include "tests/apprenant.h"
#include "tests/outils.h"

namespace {

// A run with a database in a fresh folder and, unless told otherwise,
// the learner Ana at the keyboard.
struct Seance {
  DossierTemporaire dossier;
  std::string fichier = dossier / "r.sqlite";
  explicit Seance(bool avec_eleve = true) {
    demarrer(Adaptateur::vga, 0, 1);
    EXPECT_TRUE(carnet_ouvrir(fichier, false));
    if (avec_eleve) {
      EXPECT_TRUE(carnet_choisir("Ana"));
    }
  }
  ~Seance() {
    carnet_fermer();
  }
  // The rows of a query, one line per row, columns separated by blanks.
  std::string lignes(const std::string& sql) const {
    sqlite3* db = nullptr;
    sqlite3_open_v2(fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    std::string r;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) r = sqlite3_errmsg(db);
    while (s && sqlite3_step(s) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        const unsigned char* t = sqlite3_column_text(s, c);
        r += (c ? " " : "") + std::string(t ? (const char*)t : "NULL");
      }
      r += "\n";
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return r;
  }
};

std::string fois(const std::string& cle, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += cle + " ";
  return s;
}

}  // namespace

// Exercise 1 done right ("Bravo !!!"), exercise 2 with its first step
// wrong twice (a retry, then the solution) and its second wrong; Esc.
TEST(CarnetActivites, SerieDExercicesEtapeParEtape) {
  Seance s;
  pc_srand(1);  // the operands the series will draw, seeded as DEBUT seeds it
  const uint32_t nb1 = 7 + HASARD(20), nb2 = 2 + HASARD(10);
  const uint32_t nb1b = 11 + HASARD(20), nb2b = 8 + HASARD(10);
  INITIALISATION_BOULIER();
  const std::string premier = cles_pour_droite(nb1);
  AFFICHE_NOMBRE(nb1);
  const std::string somme = cles_pour_droite(nb1 + nb2);
  demarrer(Adaptateur::vga, 0, 1);
  const std::string script = "1 a " + premier + " a a " + somme + " a a a a " +  // exercise 1, Bravo, next
                             "a <Enter> r <Enter> a a <Enter> a a <Esc> <Esc>";
  ASSERT_TRUE(jouer(script, MENU_EXO));
  EXPECT_TRUE(texte_vu("Bravo !!!"));
  EXPECT_EQ(s.lignes("SELECT operation, niveau, operande1, operande2, bravo, cours"
                     " FROM activites WHERE genre = 'exercice' ORDER BY id"),
            "addition 1 " + std::to_string(nb1) + " " + std::to_string(nb2) + " 1 0\n" +
                "addition 1 " + std::to_string(nb1b) + " " + std::to_string(nb2b) + " 0 0\n");
  EXPECT_EQ(s.lignes("SELECT a.id - (SELECT min(id) FROM activites WHERE genre = 'exercice'), e.rang,"
                     " e.genre, e.essai, e.juste, e.suite FROM etapes e JOIN activites a ON a.id = e.activite"
                     " ORDER BY a.id, e.rang"),
            "0 1 premier nombre 1 1 suivant\n"
            "0 2 ajout du second nombre 1 1 suivant\n"
            "1 1 premier nombre 1 0 recommence\n"
            "1 2 premier nombre 2 0 solution\n"
            "1 3 ajout du second nombre 1 0 solution\n");
}

// A division exercise with its lesson opened by "c": the steps get their
// kinds (the divisor taken away without a TEST is recorded too), and the
// lesson is an activity of its own.
TEST(CarnetActivites, GenresDesEtapesDeLaDivisionEtCours) {
  demarrer();
  jouer(fois("<Esc>", 60), [] { DIVISION(1); });
  int lecon = 0;  // the keys the lesson reads when every one is Esc
  for (const Evenement& e : machine_trace()) lecon += e.ev == "key";
  Seance s;
  // Every step left as it is and every solution shown: Enter, then keys.
  jouer("7 c " + fois("<Esc>", lecon) + fois("<Enter> a a", 30), MENU_EXO);
  EXPECT_EQ(s.lignes("SELECT genre, operation, niveau, cours FROM activites ORDER BY id LIMIT 2"),
            "lecon division 1 NULL\nexercice division 1 1\n");
  const std::string genres = s.lignes("SELECT DISTINCT genre FROM etapes ORDER BY genre");
  for (const char* g : {"diviseur", "dividende", "diviseur enlevé"})
    EXPECT_NE(genres.find(std::string(g) + "\n"), std::string::npos) << g << " in\n" << genres;
  EXPECT_EQ(s.lignes("SELECT count(*) FROM etapes WHERE genre NOT IN ('diviseur', 'dividende',"
                     " 'diviseur enlevé', 'quotient', 'reste', 'quotient par dix', 'report du reste')"),
            "0\n")
      << genres;
}

TEST(CarnetActivites, LeconsQuitteesOuFinies) {
  Seance s;
  ASSERT_TRUE(jouer(fois("<Esc>", 60), [] { DIVISION(1); }));
  demarrer();  // the Esc keys left over are thrown away
  ASSERT_TRUE(jouer(fois("a", 400), [] { DIVISION(2); }));
  EXPECT_EQ(s.lignes("SELECT operation, niveau, exemples, termine FROM activites ORDER BY id"),
            "division 1 1 0\ndivision 2 8 1\n");
}

TEST(CarnetActivites, CalculVerifieEtVisites) {
  Seance s;
  INITIALISATION_BOULIER();
  const std::string pose = cles_pour_droite(42);
  ASSERT_TRUE(jouer("n o <Enter> 2 5 <Enter> + <Enter> 1 7 <Enter> " + pose + " <Enter> <Esc>", LIBRE));
  ASSERT_TRUE(jouer("n o <Enter> 1 7 <Enter> / <Enter> 5 <Enter> <Enter> <Enter> <Esc>", LIBRE));
  ASSERT_TRUE(jouer("a a a a", PRESENTATION_BOULIER));
  ASSERT_TRUE(jouer("<Esc>", UTILISATION));
  EXPECT_EQ(s.lignes("SELECT genre, ifnull(calcul, '-'), ifnull(juste, '-') FROM activites ORDER BY id"),
            "calcul 25 + 17 = 42 1\ncalcul 17 / 5 = 3 reste 2 0\npresentation - -\nguide - -\n");
}

// Without a learner the same runs leave the database empty and draw the
// same screens.
TEST(CarnetActivites, SansEleveRienNEstEnregistre) {
  Seance s(false);
  ASSERT_TRUE(jouer("1 a <Enter> r <Enter> a a <Enter> a a <Esc> <Esc>", MENU_EXO));
  ASSERT_TRUE(jouer(fois("<Esc>", 60), [] { DIVISION(1); }));
  ASSERT_TRUE(jouer("<Esc>", UTILISATION));
  EXPECT_EQ(s.lignes("SELECT count(*) FROM activites"), "0\n");
  EXPECT_FALSE(carnet_actif());
}

// A disk that fills up or another program holding the database: the write
// that fails is undone whole, every exercise before it stays, the recording
// stops with one French line naming the cause, and the run says so at its
// end.
TEST(CarnetActivites, DisquePleinOuBaseOccupee) {
  const std::string SERIE = "1 a <Enter> a a <Enter> a a <Esc> <Esc>";
  struct Cas {
    const char* cause;
    const char* message;
  } const cas[] = {{"plein", "disque plein"}, {"occupee", "base occupée par un autre programme"}};
  for (const Cas& c : cas) {
    Seance s;
    ASSERT_TRUE(jouer(SERIE, MENU_EXO));
    sqlite3* db = static_cast<records::RegistreSqlite*>(carnet_base())->brut();
    sqlite3* autre = nullptr;
    if (std::string(c.cause) == "plein") {
      // The file may not grow past its size now, as on a full disk.
      sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
    } else {
      sqlite3_busy_timeout(db, 0);  // fail at once rather than after the usual wait
      sqlite3_open(s.fichier.c_str(), &autre);
      sqlite3_exec(autre, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    testing::internal::CaptureStderr();
    for (int n = 0; n < 300 && !carnet_echec(); ++n) ASSERT_TRUE(jouer(SERIE, MENU_EXO));
    const std::string erreur = testing::internal::GetCapturedStderr();
    sqlite3_close(autre);
    EXPECT_TRUE(carnet_echec()) << c.cause;
    EXPECT_EQ(erreur, std::string("boulier: enregistrement impossible : ") + c.message +
                          " ; les résultats ne sont plus enregistrés.\n");
    EXPECT_EQ(s.lignes("PRAGMA integrity_check"), "ok\n");
    EXPECT_NE(s.lignes("SELECT count(*) >= 1 FROM activites"), "0\n") << c.cause;
    // None there in part: each exercise holds its two checks.
    EXPECT_EQ(s.lignes("SELECT count(*) FROM activites a WHERE"
                       " (SELECT count(*) FROM etapes e WHERE e.activite = a.id) != 2"),
              "0\n");
  }
}

// A write that fails (the database taken away under the program) stops the
// recording with a message, and the run says so at its end.
TEST(CarnetActivites, EcritureImpossibleSignalee) {
  Seance s;
  sqlite3* autre = nullptr;
  sqlite3_open(s.fichier.c_str(), &autre);
  sqlite3_exec(autre, "DROP TABLE etapes", nullptr, nullptr, nullptr);
  sqlite3_close(autre);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(jouer("1 a <Enter> a a <Enter> a a <Esc> <Esc>", MENU_EXO));
  const std::string erreur = testing::internal::GetCapturedStderr();
  EXPECT_NE(erreur.find("ne sont plus enregistrés"), std::string::npos) << erreur;
  EXPECT_TRUE(carnet_echec());
  EXPECT_FALSE(carnet_actif());
  EXPECT_EQ(s.lignes("SELECT count(*) FROM activites"), "0\n");  // the transaction was undone
}
