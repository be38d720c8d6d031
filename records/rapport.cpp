// The teacher's reports, built from the database's figures: the HTML page
// for reading and printing, the CSV file for a spreadsheet.
#include "records/rapport.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <vector>

#include "langue/langue.h"
#include "platform/graphics.h"
#include "records/jours.h"
#include "records/registre.h"

namespace records {

namespace {

// Whole-number rounding to the nearest per cent: half of tout is added before the division, so 2
// out of 3 gives (200 + 1) / 3 = 67. A total of zero gives a dash, which also keeps the division
// from being reached.
std::string pourcentage(int part, int tout) {
  return tout == 0 ? "–" : texte_pour_cent((part * 100 + tout / 2) / tout);
}

// Case is ignored on the side of s alone, so fin must be given in lower case: "Classe.HTML" ends
// with ".html".
bool finit_par(const std::string& s, const char* fin) {
  const size_t n = std::strlen(fin);
  // Without this test the unsigned s.size() - n below would wrap round for a short name.
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower((unsigned char)s[s.size() - n + i]) != fin[i]) return false;
  return true;
}

// "2026-12-22" as "22/12" (in English "12/22").
std::string jour_court(const std::string& date) {
  // The length test keeps both substr calls in range; a shorter string comes back as it is. The
  // numbered arguments let a translation put the month first without a change here.
  return date.size() >= 10 ? formater(traduire("%1$s/%2$s"), date.substr(8, 2).c_str(), date.substr(5, 2).c_str())
                           : date;
}

// A series as the report names it: "addition niveau 1".
std::string serie_lue(int n) {
  // TRADUCTION: a series in the teacher's report: %s the operation, %d its level.
  return formater(traduire("%s niveau %d"), traduire(nom_operation((n - 1) / 2)), (n - 1) % 2 + 1);
}

// The series of an exercise or a lesson, 1 to 8; 0 when out of range.
int serie_de(const Activite& a) {
  // Both fields are checked before the sum, so that a bad pair cannot land on another series'
  // number.
  if (a.operation < 0 || a.operation > 3 || a.niveau < 1 || a.niveau > 2) return 0;
  // Operation 0 at level 1 gives 1, operation 3 at level 2 gives 8. serie_lue undoes this: for 8,
  // (8 - 1) / 2 is operation 3 and 7 % 2 + 1 is level 2.
  return a.operation * 2 + a.niveau;
}

// Each exercise's place among its learner's exercises of its series, from
// 1 in the order they were done; 0 for the other activities.
std::vector<int> places_dans_les_series(const std::vector<ActiviteEnregistree>& activites) {
  std::vector<int> places(activites.size(), 0);
  // A new key starts at 0, so the first exercise gets place 1. With the learner in the key, pupils
  // whose activities are interleaved are counted apart: one who does series 1, 3, then 1 again
  // gets places 1, 1 and 2.
  std::map<std::pair<int64_t, int>, int> faits;  // (learner, series) -> exercises so far
  for (size_t i = 0; i < activites.size(); ++i)
    if (activites[i].a.genre == Genre::exercice)
      places[i] = ++faits[{activites[i].eleve.id, serie_de(activites[i].a)}];
  return places;
}

// Appends to s what printf would write: the report's markup with its
// numbers, in one call a line rather than a chain of concatenations.
void ajouter(std::string& s, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ajouter(std::string& s, const char* format, ...) {
  // Two lists are needed because vsnprintf uses up the one it is given: a measures the text, b
  // writes it. No argument may point into s itself, whose buffer the resize below may move between
  // the two passes.
  va_list a, b;
  va_start(a, format);
  va_copy(b, a);
  const int n = std::vsnprintf(nullptr, 0, format, a);
  va_end(a);
  // An empty result or a formatting error (a negative n) leaves s as it was.
  if (n > 0) {
    const size_t avant = s.size();
    // One more byte than the text, for the zero that vsnprintf writes at the end; the second
    // resize takes it off again. Ten characters and five new ones go to 16, then 15.
    s.resize(avant + (size_t)n + 1);
    std::vsnprintf(&s[avant], (size_t)n + 1, format, b);
    s.resize(avant + (size_t)n);
  }
  va_end(b);
}

// The last days of practice: one bar a day, its height the exercises done,
// the part with "Bravo !!!" drawn over it in the program's yellow.
std::string graphique_svg(const Bilan& b) {
  // PAS is 360 / 7 = 51, which leaves room for seven bars: the seventh starts at 6 * 51 + 8 = 314
  // and ends at 349. An eighth would start at 365, outside the drawing.
  const int LARGEUR = 360, HAUTEUR = 150, BAS = 120, HAUT = 20, PAS = LARGEUR / 7;
  // The scale is the busiest day's count. It starts at 1 so that days without an exercise do not
  // make the heights below divide by zero.
  int plus = 1;
  for (const Jour& j : b.jours) plus = std::max(plus, j.exercices);
  std::string s;
  ajouter(s,
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\""
          " role=\"img\" aria-label=\"%s\">\n"
          "<line x1=\"0\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#555\"/>\n",
          LARGEUR, HAUTEUR, LARGEUR, HAUTEUR, texte_html(traduire("Exercices des derniers jours de pratique"), true).c_str(),
          BAS, LARGEUR, BAS);
  for (size_t n = 0; n < b.jours.size(); ++n) {
    const Jour& j = b.jours[n];
    const int x = (int)n * PAS + 8, w = PAS - 16;
    // Both heights use the same scale, so the yellow part is in proportion to the whole bar. With
    // 8 exercises on the busiest day, a day of 4 with 3 bravos gives heights 50 and 37, the
    // fraction dropped.
    const int h = (BAS - HAUT) * j.exercices / plus, hb = (BAS - HAUT) * j.bravos / plus;
    // SVG paints in the order of the text, so the yellow rectangle must follow the blue one to be
    // seen. Its y axis goes downwards: a bar standing on BAS starts at BAS minus its height, and
    // the count is written 4 units above that.
    ajouter(s,
            "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#5555ff\"/>\n"
            "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#ffff55\"/>\n"
            "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%d</text>\n"
            "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%s</text>\n",
            x, BAS - h, w, h, x, BAS - hb, w, hb, x + w / 2, BAS - h - 4, j.exercices, x + w / 2,
            BAS + 16, echapper_html(jour_court(j.date)).c_str());
  }
  return s + "</svg>\n";
}

// A row is written for every series, practised or not; one without exercises shows 0 and the dash
// that pourcentage gives for an empty total.
std::string tableau_eleve(const Bilan& b) {
  std::string s = "<table>\n<thead><tr>";
  for (const char* colonne : {N_("Série"), N_("Exercices"), N_("Avec « Bravo !!! »"), N_("Étape la plus souvent fausse")})
    ajouter(s, "<th scope=\"col\">%s</th>", texte_html(traduire(colonne)).c_str());
  s += "</tr></thead>\n<tbody>\n";
  for (int n = 1; n <= NOMBRE_SERIES; ++n) {
    // Series are numbered from 1 and stored from 0.
    const BilanSerie& serie = b.series[n - 1];
    ajouter(s, "<tr><th scope=\"row\">%s</th><td>%d</td><td>%s</td><td>", echapper_html(serie_lue(n)).c_str(),
            serie.exercices, pourcentage(serie.bravos, serie.exercices).c_str());
    if (serie.genre_faux.empty()) s += "–";
    else ajouter(s, traduire_pluriel("%s (%d fois)", "%s (%d fois)", serie.fautes),
                 echapper_html(traduire(serie.genre_faux.c_str())).c_str(), serie.fautes);
    s += "</td></tr>\n";
  }
  return s + "</tbody>\n</table>\n";
}

// competences is markup already built by tableau_competences_eleve and goes in as it stands, so
// its builder must have escaped the names and texts in it.
std::string section_eleve(const Bilan& b, const std::string& competences) {
  std::string s;
  ajouter(s, "<section>\n<h2>%s</h2>\n", echapper_html(b.eleve.nom).c_str());
  s += tableau_eleve(b);
  ajouter(s, "<p>%s</p>\n",
          texte_html(formater(traduire("Leçons suivies : %d. Calculs vérifiés (utilisation libre et calcul mental) : %d."
                                          " Visites de la présentation et du guide : %d."),
                                 b.lecons, b.calculs, b.visites))
              .c_str());
  // With no day to draw, a sentence takes the place of the figure; the skills still follow, and
  // the section is closed on both paths.
  if (b.jours.empty())
    return s + "<p>" + texte_html(traduire("Aucun exercice pour l'instant.")) + "</p>\n" + competences + "</section>\n";
  s += "<figure>\n" + graphique_svg(b) + "<figcaption>" +
       texte_html(traduire("Exercices faits par jour de pratique (en jaune : avec « Bravo !!! »)")) +
       "</figcaption>\n</figure>\n";
  return s + competences + "</section>\n";
}

// ---- The class at a glance: a line per learner

// "2026-12-21" as the language's reader writes it: "21 déc. 2026" in
// French, "21 Dec 2026" in English.
std::string date_lisible(const std::string& date) {
  static const char* const MOIS[] = {N_("janv."), N_("févr."), N_("mars"), N_("avr."), N_("mai"),  N_("juin"),
                                     N_("juil."), N_("août"),  N_("sept."), N_("oct."), N_("nov."), N_("déc.")};
  // A date that lire_date refuses is returned as it came. The index m - 1 below relies on an
  // accepted month being between 1 and 12.
  int a = 0, m = 0, j = 0;
  if (!lire_date(date, a, m, j)) return date;
  // TRADUCTION: a date in the report: %1$d the day, %2$s the month's short name, %3$d the year.
  return formater(traduire("%1$d %2$s %3$d"), j, traduire(MOIS[m - 1]), a);
}

// A duration as a teacher reads it: "45 min", "2 h 05".
std::string duree_lisible(int64_t ms) {
  // Rounded to the nearest minute before the choice of form, so that 59 and a half minutes
  // (3570000 ms) become 60 and read "1 h 00", not "60 min".
  const int64_t minutes = (ms + 30000) / 60000;
  if (minutes < 60) return std::to_string(minutes) + " min";
  char texte[32];
  std::snprintf(texte, sizeof texte, "%lld h %02lld", (long long)(minutes / 60), (long long)(minutes % 60));
  return texte;
}

// The series' short names, for the columns of the overview.
const char* const SERIES_COURTES[NOMBRE_SERIES] = {N_("Add. 1"),  N_("Add. 2"),  N_("Soustr. 1"), N_("Soustr. 2"),
                                                   N_("Mult. 1"), N_("Mult. 2"), N_("Div. 1"),    N_("Div. 2")};
const int SANS_PRATIQUE_JOURS = 7;  // a week without practice is told

// The share with "Bravo !!!" of a series: the figure, a bar that prints in
// black and white, and the number of exercises under it.
std::string case_serie(const BilanSerie& serie) {
  // This return also protects the two divisions by serie.exercices below.
  if (serie.exercices == 0) return "<td class=\"vide\">–</td>";
  // The filled width is rounded like the percentage: 2 bravos out of 3 fill (60 + 1) / 3 = 20 of
  // the 30 units. The drawing is one unit wider than the bar because the outline is shifted by
  // half a unit and its stroke needs the other half.
  const int largeur = 30, plein = (largeur * serie.bravos + serie.exercices / 2) / serie.exercices;
  std::string s;
  ajouter(s,
          "<td>%s<svg width=\"%d\" height=\"6\" aria-hidden=\"true\"><rect x=\"0.5\" y=\"0.5\" width=\"%d\""
          " height=\"5\" fill=\"none\" stroke=\"#000\"/><rect x=\"0.5\" y=\"0.5\" width=\"%d\" height=\"5\""
          " fill=\"#000\"/></svg><small>%d</small></td>",
          pourcentage(serie.bravos, serie.exercices).c_str(), largeur + 1, largeur, plein, serie.exercices);
  return s;
}

// The time spent and the last day come with each learner's figures, which
// every store counts itself (the school's server too), so that the overview
// never reads a class's year of activities.
std::string apercu_classe(Registre& base, const std::vector<Eleve>& eleves, const std::string& aujourdhui) {
  int64_t ce_jour = 0;
  // If aujourdhui cannot be read as a date, the gaps stay at 0, and the learners marked absent are
  // then just those with no readable last day.
  const bool date_connue = jour_numero(aujourdhui, ce_jour);
  std::string lignes, absents;
  for (const Eleve& e : eleves) {
    const Bilan b = base.bilan(e, 0);
    int64_t dernier = 0;
    const bool a_pratique = jour_numero(b.derniere, dernier);
    const int64_t ecart = date_connue && a_pratique ? ce_jour - dernier : 0;
    // The limit is included: last practice on the 14th, seen on the 21st, is a gap of 7 and counts
    // as absent, while the 15th does not.
    const bool absent = !a_pratique || ecart >= SANS_PRATIQUE_JOURS;
    // Escaped once here for its two uses, the row's heading and the list of absents.
    const std::string nom = echapper_html(e.nom);
    if (absent) absents += (absents.empty() ? "" : ", ") + nom;
    ajouter(lignes, "<tr%s><th scope=\"row\">%s%s</th>", absent ? " class=\"absent\"" : "", absent ? "▲ " : "",
            nom.c_str());
    for (const BilanSerie& serie : b.series) lignes += case_serie(serie);
    // "Never practised" must be tested before the gap, which is 0 in that case and would read "0
    // jours". The c_str() pointers come from temporaries that live until this call ends, so they
    // must not be moved into variables of their own.
    ajouter(lignes, "<td>%s</td><td>%s</td><td>%s</td></tr>\n", duree_lisible(b.duree_ms).c_str(),
            a_pratique ? texte_html(date_lisible(b.derniere)).c_str() : "–",
            !a_pratique ? ("<strong>" + texte_html(traduire("jamais pratiqué")) + "</strong>").c_str()
            : absent
                ? ("<strong>" + texte_html(formater(traduire_pluriel("%d jour", "%d jours", ecart), (int)ecart)) +
                   "</strong>")
                      .c_str()
                : "");
  }
  // The page is put together after the loop because the sentence naming the absents stands above
  // the table, and both are gathered in the same pass over the learners.
  std::string s = "<section class=\"apercu\">\n<h2>" + texte_html(traduire("La classe d'un coup d'œil")) + "</h2>\n";
  ajouter(s, "<p class=\"absents\">%s</p>\n",
          absents.empty() ? texte_html(traduire("Tous les élèves ont pratiqué dans la semaine.")).c_str()
                          : ("▲ " + texte_html(traduire("Sans pratique depuis une semaine ou plus :")) + " " + absents +
                             ".")
                                .c_str());
  s += "<table class=\"classe\">\n<caption>" +
       texte_html(traduire("Part des exercices finis sur « Bravo !!! », par série (après la barre : exercices faits), "
                           "temps passé et dernière pratique")) +
       "</caption>\n<thead><tr><th scope=\"col\">" + texte_html(traduire("Élève")) + "</th>";
  // These headings must stay in the order of b.series, which the rows follow cell by cell.
  for (const char* serie : SERIES_COURTES) ajouter(s, "<th scope=\"col\">%s</th>", texte_html(traduire(serie)).c_str());
  for (const char* colonne : {N_("Temps passé"), N_("Dernière pratique"), N_("Sans pratique depuis")})
    ajouter(s, "<th scope=\"col\">%s</th>", texte_html(traduire(colonne)).c_str());
  s += "</tr></thead>\n<tbody>\n" + lignes + "</tbody>\n</table>\n</section>\n";
  return s;
}

// The first failure gives the reason: later steps set raison only while ok still holds. On false a
// partly written file may remain, which ecrire_rapport removes.
bool ecrire_fichier(const std::string& chemin, const std::string& texte, std::string& raison) {
  errno = 0;
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  if (!f) {
    raison = plat::sortie_cause(errno);
    return false;
  }
  bool ok = std::fwrite(texte.data(), 1, texte.size(), f) == texte.size();
  if (!ok) raison = plat::sortie_cause(errno);
  // The text may still be in stdio's buffer after a successful fwrite, so a full disk may show up
  // only here or at the closing.
  if (std::fflush(f) != 0 && ok) {
    ok = false;
    raison = plat::sortie_cause(errno);
  }
  // fclose stands before the test of ok so that the file is closed even after an earlier error.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    raison = plat::sortie_cause(errno);
  }
  return ok;
}

}  // namespace

// One pass over the input, so the & of an entity just added is not escaped again. The bytes of
// accented UTF-8 letters match no case and pass through unchanged.
std::string echapper_html(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      case '\'': r += "&#39;"; break;
      default: r += c;
    }
  }
  return r;
}

// With attribut set the double quote is escaped but the apostrophe is not, so the attribute must
// be written between double quotes. Learners' names go through echapper_html instead.
std::string texte_html(const std::string& t, bool attribut) {
  std::string r;
  for (char c : t) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else if (c == '"' && attribut) r += "&quot;";
    else r += c;
  }
  return r;
}

// The name a"b becomes "a""b". Commas and line breaks need no treatment, since the quotes around
// the field already hold them.
std::string champ_csv(const std::string& s) {
  std::string r = "\"";
  for (char c : s) r += c == '"' ? std::string("\"\"") : std::string(1, c);
  return r + "\"";
}

std::string rapport_html(Registre& base, const std::string& date) {
  const std::string aujourdhui = date.empty() ? maintenant_iso().substr(0, 10) : date;
  // The policy blocks scripts, images and fonts loaded from elsewhere; 'unsafe-inline' is there
  // for the style sheet written in the page. Anything added to the report must therefore be inline
  // markup, as the SVG charts are.
  std::string s =
      "<!DOCTYPE html>\n<html lang=\"" + langue::courante() + "\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" + texte_html(traduire("Boulier chinois : résultats des élèves")) + "</title>\n<style>\n"
      "body { font-family: sans-serif; margin: 2em; color: #111; }\n"
      "table { border-collapse: collapse; margin: 1em 0; }\n"
      "th, td { border: 1px solid #999; padding: 0.3em 0.7em; text-align: left; }\n"
      "td { text-align: right; }\n"
      "svg text { font: 12px sans-serif; fill: #111; }\n"
      "section { break-inside: avoid; margin-bottom: 2em; }\n"
      // The overview: a line per learner, the same in black and white.
      "table.classe { font-size: 0.85em; }\n"
      "table.classe caption { text-align: left; font-style: italic; margin-bottom: 0.3em; }\n"
      "table.classe th, table.classe td { padding: 0.15em 0.4em; }\n"
      "table.classe td { white-space: nowrap; }\n"
      "table.classe td svg { vertical-align: middle; margin: 0 0.3em; }\n"
      "table.classe small { color: #333; }\n"
      "table.classe td.vide { text-align: center; }\n"
      "tr.absent th, tr.absent td { border-top: 2px dashed #000; border-bottom: 2px dashed #000; }\n"
      "tr.absent th { font-style: italic; }\n"
      "p.absents { font-weight: bold; }\n"
      "@media print {\n"
      "  @page { size: A4 landscape; margin: 10mm; }\n"
      "  body { margin: 0; font-size: 9pt; }\n"
      "  h1 { font-size: 14pt; margin: 0 0 0.2em; }\n"
      "  h2 { font-size: 12pt; margin: 0.2em 0; }\n"
      "  section.apercu { break-inside: auto; break-after: page; margin: 0; }\n"
      "  table.classe { font-size: 8pt; margin: 0.3em 0; }\n"
      "  table.classe th, table.classe td { padding: 0 0.3em; }\n"
      "}\n"
      "</style>\n</head>\n<body>\n<h1>" + texte_html(traduire("Résultats des élèves")) + "</h1>\n<p>" +
      texte_html(formater(traduire("Rapport du %s."), date_lisible(aujourdhui).c_str())) + "</p>\n";
  // Read once, so that the overview, the learners' sections and the class's skills cover the same
  // learners in the same order.
  const auto eleves = base.eleves();
  if (eleves.empty()) s += "<p>" + texte_html(traduire("Aucun élève n'est enregistré.")) + "</p>\n";
  else s += apercu_classe(base, eleves, aujourdhui);
  for (const Eleve& e : eleves) s += section_eleve(base.bilan(e), tableau_competences_eleve(base.maitrises(e)));
  if (!eleves.empty()) s += section_competences_classe(base, eleves);
  return s + "</body>\n</html>\n";
}

std::string rapport_csv(Registre& base) {
  // The order of these names is that of the calls in the loop below: a column added or moved here
  // must be added or moved there as well.
  static const char* const COLONNES[] = {
      "eleve", "date", "activite", "serie", "exercice", "operande1", "operande2", "etape", "genre",
      "essai", "juste", "suite", "bravo", "cours", "exemples", "termine", "calcul", "duree_s"};
  std::string s;
  for (const char* c : COLONNES) s += (s.empty() ? "" : ",") + champ_csv(c);
  s += "\r\n";
  // Every field quoted, a number as well; a missing number is an empty field.
  auto texte = [&s](const std::string& v) { s += champ_csv(v) + ","; };
  // A negative value stands for "missing", so that 0 remains a real figure, such as a wrong answer
  // in the column "juste".
  auto nombre = [&s](int64_t n) {
    if (n < 0) s += "\"\",";
    else ajouter(s, "\"%lld\",", (long long)n);
  };
  const std::vector<ActiviteEnregistree> activites = base.toutes_activites();
  // Computed over the whole list beforehand and read with the same index i, so activites must not
  // be reordered or filtered in between.
  const std::vector<int> places = places_dans_les_series(activites);
  for (size_t i = 0; i < activites.size(); ++i) {
    const ActiviteEnregistree& x = activites[i];
    const Activite& a = x.a;
    const bool exercice = a.genre == Genre::exercice, lecon = a.genre == Genre::lecon;
    const int serie = exercice || lecon ? serie_de(a) : 0;
    // An exercise gives a line per checked step, or one when it ended before any.
    const size_t lignes = exercice ? std::max<size_t>(a.etapes.size(), 1) : 1;
    for (size_t n = 0; n < lignes; ++n) {
      // Null for an activity without steps; the step's columns are then left empty. An exercise of
      // three steps gives three lines with "etape" 1 to 3, each repeating the exercise's own
      // figures, its duration included.
      const Etape* e = n < a.etapes.size() ? &a.etapes[n] : nullptr;
      texte(x.eleve.nom);
      texte(a.debut);
      texte(nom_genre(a.genre));
      texte(nom_serie(serie));
      nombre(exercice ? places[i] : -1);
      nombre(exercice ? a.operande1 : -1);
      nombre(exercice ? a.operande2 : -1);
      nombre(e ? (int64_t)n + 1 : -1);
      texte(e ? e->genre : "");
      nombre(e ? e->essai : -1);
      // The column has two sources: the checked step where there is one, else the activity itself
      // for a calculation; other activities leave it empty.
      nombre(e ? e->juste : a.genre == Genre::calcul ? a.juste : -1);
      texte(e ? nom_suite(e->suite) : "");
      nombre(exercice ? a.bravo : -1);
      nombre(exercice ? a.cours : -1);
      nombre(lecon ? a.exemples : -1);
      nombre(lecon ? a.termine : -1);
      texte(a.calcul);
      // The last field ends the line itself, whereas texte and nombre each add a comma, so it must
      // stay last.
      ajouter(s, "\"%.1f\"\r\n", (double)a.duree_ms / 1000.0);
    }
  }
  return s;
}

// The extension is settled first: with an unknown one nothing is built or written, and an earlier
// report is not touched.
std::string ecrire_rapport(Registre& base, const std::string& chemin) {
  std::string texte;
  if (finit_par(chemin, ".html") || finit_par(chemin, ".htm")) texte = rapport_html(base);
  else if (finit_par(chemin, ".csv")) texte = rapport_csv(base);
  else return formater(traduire("le rapport doit se terminer par .html ou .csv : %s"), chemin.c_str());
  // Kept in the same directory as the target, since rename cannot move a file from one file system
  // to another.
  const std::string provisoire = chemin + ".partiel";
  std::string raison;
  if (!ecrire_fichier(provisoire, texte, raison)) {
    std::remove(provisoire.c_str());
    return formater(traduire("écriture du rapport %s impossible : %s"), chemin.c_str(), raison.c_str());
  }
  if (std::rename(provisoire.c_str(), chemin.c_str()) != 0) {
    // The cause is taken before remove, which could overwrite errno.
    raison = plat::sortie_cause(errno);
    std::remove(provisoire.c_str());
    return formater(traduire("écriture du rapport %s impossible : %s"), chemin.c_str(), raison.c_str());
  }
  return "";
}

}  // namespace records
