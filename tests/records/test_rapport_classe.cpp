// The report's class overview (a line per learner, read at a glance) and
// the spreadsheet's every activity, from a database written for the case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/rapport.h"
#include "records/registre.h"
#include "tests/outils.h"

using records::Activite;
using records::Genre;

namespace {

// Operation -1 and level 0 stand for an activity tied to no series, as with the guide visits and
// the calculation below. The hour and offset are fixed, so a test chooses only the day; the
// duration is given in seconds and stored in milliseconds.
Activite activite(Genre genre, const std::string& jour, int64_t duree_s, int operation = -1, int niveau = 0,
                  bool bravo = false) {
  Activite a;
  a.genre = genre;
  a.debut = jour + "T10:00:00+01:00";
  a.duree_ms = duree_s * 1000;
  a.operation = operation;
  a.niveau = niveau;
  a.bravo = bravo;
  return a;
}

// The overview's row of a learner: from their name's cell to the row's end.
std::string rangee(const std::string& html, const std::string& nom) {
  // The first match is taken, so this relies on the overview being written ahead of any other
  // table. A name that is absent gives an empty string, on which the searches for a cell then
  // fail.
  const size_t debut = html.find(nom + "</th>");
  if (debut == std::string::npos) return "";
  return html.substr(debut, html.find("</tr>", debut) - debut);
}

struct Base {
  // Declared before the store, so it is destroyed after it: the database is closed before its
  // folder object goes.
  DossierTemporaire d;
  std::unique_ptr<records::Registre> b;
  Base() {
    std::string erreur;
    b = records::Registre::ouvrir(d / "r.sqlite", erreur);
    // A constructor cannot use gtest's ASSERT macros, which return from the function.
    EXPECT_TRUE(b) << erreur;
  }
};

TEST(RapportClasse, UneLigneParEleveLueDUnCoupDOeil) {
  Base base;
  records::Registre& b = *base.b;
  const int64_t ana = b.ajouter_eleve("Ana");
  b.enregistrer(ana, activite(Genre::exercice, "2026-12-20", 90, 0, 1, true));
  b.enregistrer(ana, activite(Genre::exercice, "2026-12-20", 30, 0, 1, false));
  // Total time is 90 + 30 + 600 = 720 s, the 12 min expected below. The lesson is dated a day
  // before the exercises, so the last practice stays 20 December.
  b.enregistrer(ana, activite(Genre::lecon, "2026-12-19", 600, 3, 2));  // counts in time and practice
  // The last practice, against a report of 21 December: a week is told.
  struct Cas {
    const char* nom;
    const char* jour;
    const char* derniere;
    const char* depuis;  // the last column
  };
  // Bea, at 6 days, and Cleo, at 7, stand on either side of the week. Dan crosses a year's end
  // (365 - 10 = 355) and Eva several months (30 + 30 + 31 + 30 + 21 = 142). Bea's expected text is
  // the closing tag alone: her last cell is empty.
  const Cas CAS[] = {
      {"Bea", "2026-12-15", "15 déc. 2026", "</td>"},
      {"Cleo", "2026-12-14", "14 déc. 2026", "<strong>7 jours</strong>"},
      {"Dan", "2025-12-31", "31 déc. 2025", "<strong>355 jours</strong>"},
      {"Eva", "2026-08-01", "1 août 2026", "<strong>142 jours</strong>"},
  };
  for (const Cas& c : CAS) b.enregistrer(b.ajouter_eleve(c.nom), activite(Genre::guide, c.jour, 5));
  b.ajouter_eleve("Tom");  // never practised

  // The report's day is passed in, so the days counted do not depend on the clock.
  const std::string html = records::rapport_html(b, "2026-12-21");
  EXPECT_NE(html.find("Rapport du 21 déc. 2026."), std::string::npos);
  // The overview comes before the learners' own sections.
  EXPECT_LT(html.find("La classe d'un coup d'œil"), html.find("<h2>Ana</h2>"));
  const std::string a = rangee(html, "Ana");
  EXPECT_NE(a.find("<td>50 %<svg"), std::string::npos) << a;  // addition 1: one of two with Bravo
  EXPECT_NE(a.find("<small>2</small>"), std::string::npos) << a;
  EXPECT_NE(a.find("<td>12 min</td><td>20 déc. 2026</td><td></td>"), std::string::npos) << a;
  EXPECT_EQ(a.find("▲"), std::string::npos);
  for (const Cas& c : CAS) {
    const std::string r = rangee(html, c.nom);
    // Both cells are matched as one string, which also checks that they are neighbours and in this
    // order.
    EXPECT_NE(r.find(std::string("<td>") + c.derniere + "</td><td>" + c.depuis), std::string::npos) << r;
  }
  EXPECT_NE(rangee(html, "Tom").find("<td>0 min</td><td>–</td><td><strong>jamais pratiqué</strong>"),
            std::string::npos);
  // Who has not practised for a week, in words and marked (▲, a dashed
  // border), not by colour.
  EXPECT_NE(html.find("▲ Sans pratique depuis une semaine ou plus : Cleo, Dan, Eva, Tom."), std::string::npos);
  EXPECT_NE(html.find("<tr class=\"absent\"><th scope=\"row\">▲ Cleo</th>"), std::string::npos);
  EXPECT_NE(html.find("<tr><th scope=\"row\">Bea</th>"), std::string::npos);
  EXPECT_NE(html.find("@page { size: A4 landscape"), std::string::npos);
}

// Fields of a CSV line whose fields are all quoted.
std::vector<std::string> champs(const std::string& ligne) {
  // Starts past the opening quote and cuts at each quote-comma-quote, three characters long; the
  // last field ends at the line's last quote. An empty field is kept as an empty string. Doubled
  // quotes inside a field are not undone.
  std::vector<std::string> r;
  for (size_t i = 1; i < ligne.size();) {
    size_t fin = ligne.find("\",\"", i);
    if (fin == std::string::npos) fin = ligne.rfind('"');
    r.push_back(ligne.substr(i, fin - i));
    i = fin + 3;
  }
  return r;
}

TEST(RapportClasse, LeTableurTientToutesLesActivites) {
  Base base;
  records::Registre& b = *base.b;
  const int64_t ana = b.ajouter_eleve("Ana"), bea = b.ajouter_eleve("Bea");
  Activite ex = activite(Genre::exercice, "2026-12-01", 60, 0, 1, true);
  ex.etapes = {{"premier nombre", 1, false, records::Suite::recommence, ""}, {"premier nombre", 2, true, records::Suite::suivant, ""}};
  b.enregistrer(ana, ex);
  // With no step to list, it must still give one row, its step and result left blank.
  b.enregistrer(ana, activite(Genre::exercice, "2026-12-02", 20, 0, 2));  // left before a check
  b.enregistrer(bea, ex);  // another learner's first of the series
  ex.debut = "2026-12-03T10:00:00+01:00";
  b.enregistrer(ana, ex);  // Ana's second of addition 1
  Activite lecon = activite(Genre::lecon, "2026-12-04", 300, 2, 1);
  lecon.exemples = 8;
  lecon.termine = true;
  b.enregistrer(ana, lecon);
  Activite calcul = activite(Genre::calcul, "2026-12-05", 0);
  calcul.calcul = "12 * 3 = 36";
  calcul.juste = true;
  b.enregistrer(ana, calcul);
  b.enregistrer(ana, activite(Genre::presentation, "2026-12-06", 40));

  const std::string csv = records::rapport_csv(b);
  std::vector<std::vector<std::string>> lignes;
  // Each row must end in CR LF; text after the last one would not be read.
  for (size_t i = 0, fin; (fin = csv.find("\r\n", i)) != std::string::npos; i = fin + 2)
    lignes.push_back(champs(csv.substr(i, fin - i)));
  ASSERT_FALSE(lignes.empty());
  const std::vector<std::string>& tete = lignes[0];
  // Picks cells by header name, so the expected rows do not depend on the spreadsheet's column
  // order. A short row shows "?". The bar is added only once the text is not empty, so the first
  // column asked for must have a value in every row, as the learner's name does.
  auto colonnes = [&](const std::vector<std::string>& l, std::initializer_list<const char*> noms) {
    std::string s;
    for (const char* nom : noms)
      for (size_t c = 0; c < tete.size(); ++c)
        if (tete[c] == nom) s += (s.empty() ? "" : "|") + (c < l.size() ? l[c] : "?");
    return s;
  };
  std::vector<std::string> vues;
  for (size_t n = 1; n < lignes.size(); ++n) {
    EXPECT_EQ(lignes[n].size(), tete.size()) << n;
    vues.push_back(colonnes(lignes[n], {"eleve", "activite", "serie", "exercice", "etape", "juste", "exemples",
                                        "termine", "calcul", "duree_s"}));
  }
  // Rows go by learner, then in time, though Bea's exercise was recorded before some of Ana's. The
  // exercise number counts within one learner and one series: Ana's second addition 1 is 2 despite
  // the addition 2 between, and Bea starts at 1. An exercise's duration is repeated on each of its
  // step rows, so adding up the column would count it twice.
  EXPECT_EQ(vues, (std::vector<std::string>{
                      "Ana|exercice|addition niveau 1|1|1|0||||60.0",
                      "Ana|exercice|addition niveau 1|1|2|1||||60.0",
                      "Ana|exercice|addition niveau 2|1||||||20.0",
                      "Ana|exercice|addition niveau 1|2|1|0||||60.0",
                      "Ana|exercice|addition niveau 1|2|2|1||||60.0",
                      "Ana|lecon|multiplication niveau 1||||8|1||300.0",
                      "Ana|calcul||||1|||12 * 3 = 36|0.0",
                      "Ana|presentation||||||||40.0",
                      "Bea|exercice|addition niveau 1|1|1|0||||60.0",
                      "Bea|exercice|addition niveau 1|1|2|1||||60.0",
                  }));
}

}  // namespace
