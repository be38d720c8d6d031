// The mastery of each skill: knowledge tracing's update, what is held and
// what is due, and the skills that a played exercise leaves in the
// records, read back with SQLite.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <utility>

#include "activities/exercises/cadre_exo.h"
#include "platform/graphics.h"
#include "records/carnet.h"
#include "records/maitrise.h"
#include "records/registre.h"
#include "records/stores/sqlite/registre_sqlite.h"
#include "tests/outils.h"
#include "tests/robot_eleve.h"

using records::Maitrise;
using records::Maitrises;

namespace {

Maitrise apres(const char* suite) {  // 'j' right, 'f' wrong, from nothing
  Maitrises m;
  for (const char* c = suite; *c; ++c) records::observer(m, bit_competence(dix_plus(9)), *c == 'j', "2026-12-20");
  return m.m[dix_plus(9)];
}

}  // namespace

TEST(Maitrises, TracageDesConnaissances) {
  const struct {
    const char* suite;
    bool tenue;
    double plus_bas, plus_haut;
  } cas[] = {
      {"", false, records::P_INITIALE, records::P_INITIALE},
      {"jj", false, 0.8, 0.95},     // two right may be luck
      {"jjj", true, 0.95, 1},       // three right in a row: held
      {"ffffffffff", false, 0.05, 0.15},  // always wrong: below a skill never tried
      {"ffffjjj", true, 0.95, 1},   // got right at last
      {"jjjjjf", true, 0.95, 1},    // one slip of a held skill is a slip
      {"jjjff", false, 0.3, 0.6},   // two in a row are not
  };
  for (const auto& c : cas) {
    const Maitrise m = apres(c.suite);
    EXPECT_EQ(records::tenue(m), c.tenue) << c.suite;
    EXPECT_GE(m.p, c.plus_bas) << c.suite;
    EXPECT_LE(m.p, c.plus_haut) << c.suite;
    EXPECT_EQ(m.essais, (int)std::string(c.suite).size());
  }
}

// A wrong check is laid on its weakest skill; a right one on all.
TEST(Maitrises, FauteSurLaPlusFaible) {
  Maitrises m;
  m.m[DIRECT_PLUS].p = 0.97;
  const Competences deux = bit_competence(DIRECT_PLUS) | bit_competence(dix_plus(9));
  records::observer(m, deux, false, "2026-12-20");
  EXPECT_DOUBLE_EQ(m.m[DIRECT_PLUS].p, 0.97);
  EXPECT_LT(m.m[dix_plus(9)].p, records::P_INITIALE);
  records::observer(m, deux, true, "2026-12-21");
  EXPECT_GT(m.m[DIRECT_PLUS].p, 0.97);
  EXPECT_GT(m.m[dix_plus(9)].p, records::P_INITIALE / 2);
  EXPECT_EQ(m.m[DIRECT_PLUS].essais, 2);
  EXPECT_EQ(m.m[dix_plus(9)].dernier, "2026-12-21");
}

// A skill not held is due; a held one once a week has passed without it.
TEST(Maitrises, CeQuiEstDu) {
  const struct {
    double p;
    const char* dernier;
    bool due;
  } cas[] = {
      {0.5, "2026-12-24", true}, {0.97, "2026-12-24", false}, {0.97, "2026-12-19", false},
      {0.97, "2026-12-18", true}, {0.97, "2025-12-30", true},
  };
  for (const auto& c : cas)
    EXPECT_EQ(records::due(Maitrise{c.p, 3, 3, c.dernier}, "2026-12-25"), c.due) << c.p << " " << c.dernier;
  // Days counted across a month's, a leap year's and a year's end; a date
  // that is none counts no day.
  const struct {
    const char *de, *a;
    int jours;
  } ecarts[] = {{"2026-02-27", "2026-03-01", 2}, {"2024-02-28", "2024-03-01", 2}, {"2025-12-31", "2026-01-01", 1},
                {"2000-01-01", "2026-12-25", 9855}, {"2026-13-01", "2026-12-25", 0}, {"hier", "2026-12-25", 0}};
  for (const auto& e : ecarts) EXPECT_EQ(records::jours_entre(e.de, e.a), e.jours) << e.de << " " << e.a;
}

// 8 + 9: the number set directly, then +9 = +10 -1 done wrong, retried and
// done wrong again; the records keep each check's skills and the masteries.
TEST(Maitrises, EnregistreesAvecLesEtapes) {
  DossierTemporaire d;
  demarrer();
  ASSERT_TRUE(carnet_ouvrir(d / "r.sqlite", false));
  ASSERT_TRUE(carnet_choisir("Ana"));
  {
    RobotEleve robot;
    robot.faiblesse = bit_competence(dix_plus(9));
    const ExerciceImpose e{OperationExo::addition, 1, 8, 9};
    bool donne = false;
    EXPECT_TRUE(jouer("", [&] {
      SERIE_IMPOSEE("ENTRAINEMENT", "", "", "", [&](ExerciceImpose& x) {
        x = e;
        return !std::exchange(donne, true);
      });
    }));
  }
  auto* base = static_cast<records::RegistreSqlite*>(carnet_base());
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(base->brut(),
                               "SELECT e.rang, e.juste, group_concat(c.competence, ' ') FROM etapes e"
                               " LEFT JOIN competences_etapes c ON c.etape = e.id GROUP BY e.id ORDER BY e.rang",
                               -1, &s, nullptr),
            SQLITE_OK);
  std::string lignes;
  while (sqlite3_step(s) == SQLITE_ROW)
    lignes += std::to_string(sqlite3_column_int(s, 0)) + " " + std::to_string(sqlite3_column_int(s, 1)) + " " +
              (const char*)sqlite3_column_text(s, 2) + "\n";
  sqlite3_finalize(s);
  EXPECT_EQ(lignes, "1 1 direct+\n2 0 dix+9\n3 0 dix+9\n");
  const Maitrises m = base->maitrises(records::Eleve{base->trouver_eleve("Ana"), "Ana"});
  EXPECT_EQ(m.m[dix_plus(9)].essais, 2);
  EXPECT_EQ(m.m[dix_plus(9)].justes, 0);
  EXPECT_LT(m.m[dix_plus(9)].p, records::P_INITIALE);
  EXPECT_EQ(m.m[DIRECT_PLUS].justes, 1);
  EXPECT_EQ(m.m[CINQ_PLUS_1].essais, 0);
  carnet_fermer();
}
