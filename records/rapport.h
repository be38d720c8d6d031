// The teacher's reports: a self-contained HTML page (no script, no network,
// charts as inline SVG, the class's overview, then one table per learner)
// and a CSV file with one line per recorded activity, an exercise's per
// checked step.
#pragma once

#include <string>
#include <vector>

namespace records {

class Registre;

// The page opens with the class at a glance (a line per learner: the share
// with "Bravo !!!" of each series, the time spent, the last practice and
// who has not practised for a week, as of the date "YYYY-MM-DD", today by
// default), then a section per learner.
std::string rapport_html(Registre& base, const std::string& date = "");
std::string rapport_csv(Registre& base);

// The report that the file name's extension asks for (.html, .htm or .csv),
// written beside it under a temporary name and then renamed, so that a
// failed write leaves any earlier file whole. Returns "" or the French
// reason of the failure.
std::string ecrire_rapport(Registre& base, const std::string& chemin);

// The report's tables of the abacus skills (records/rapport_competences.cpp):
// a learner's skills practised, and the class's, skill by skill.
struct Maitrises;
struct Eleve;
std::string tableau_competences_eleve(const Maitrises& m);
std::string section_competences_classe(Registre& base, const std::vector<Eleve>& eleves);

// Text escaped for HTML content and attribute values.
std::string echapper_html(const std::string& s);
// A text of the program's, as the catalogue gives it, in the page: only
// what markup would read is escaped (and quotes in an attribute), so that
// the French page stays as it was written.
std::string texte_html(const std::string& t, bool attribut = false);
// One CSV field, always quoted, inner quotes doubled.
std::string champ_csv(const std::string& s);

}  // namespace records
