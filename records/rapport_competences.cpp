// The teacher's report on the abacus skills: a table per learner of the
// skills practised, and one for the class, skill by skill.
#include <string>
#include <vector>

#include "records/rapport.h"
#include "records/registre.h"

namespace records {

namespace {

const double FRAGILE = 0.5;  // below, a skill practised is to be seen again

std::string pour_cent(double p) { return std::to_string((int)(p * 100 + 0.5)) + " %"; }

const char* etat(const Maitrise& m) {
  return tenue(m) ? "acquise" : m.p < FRAGILE ? "à revoir" : "en cours";
}

std::string cellule(const std::string& s) { return "<td>" + s + "</td>"; }

}  // namespace

std::string tableau_competences_eleve(const Maitrises& m) {
  std::string lignes;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c) {
    const Maitrise& k = m.m[c];
    if (k.essais == 0) continue;
    lignes += "<tr><th scope=\"row\">" + echapper_html(nom_competence(c)) + "</th>" +
              cellule(std::to_string(k.essais)) + cellule(std::to_string(k.justes)) + cellule(pour_cent(k.p)) +
              cellule(etat(k)) + "</tr>\n";
  }
  if (lignes.empty()) return "<p>Aucune compétence du boulier travaillée pour l'instant.</p>\n";
  return "<table>\n<caption>Compétences du boulier</caption>\n<thead><tr><th scope=\"col\">Compétence</th>"
         "<th scope=\"col\">Vérifications</th><th scope=\"col\">Justes</th><th scope=\"col\">Maîtrise</th>"
         "<th scope=\"col\">État</th></tr></thead>\n<tbody>\n" +
         lignes + "</tbody>\n</table>\n";
}

std::string section_competences_classe(Registre& base, const std::vector<Eleve>& eleves) {
  std::vector<Maitrises> toutes;
  for (const Eleve& e : eleves) toutes.push_back(base.maitrises(e));
  std::string lignes;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c) {
    int travaillee = 0, acquise = 0;
    double somme = 0;
    std::string a_revoir;
    for (size_t n = 0; n < eleves.size(); ++n) {
      const Maitrise& k = toutes[n].m[c];
      if (k.essais == 0) continue;
      ++travaillee;
      acquise += tenue(k);
      somme += k.p;
      if (k.p < FRAGILE) a_revoir += (a_revoir.empty() ? "" : ", ") + echapper_html(eleves[n].nom);
    }
    if (travaillee == 0) continue;
    lignes += "<tr><th scope=\"row\">" + echapper_html(nom_competence(c)) + "</th>" +
              cellule(std::to_string(travaillee)) + cellule(std::to_string(acquise)) +
              cellule(pour_cent(somme / travaillee)) + "<td class=\"noms\">" + (a_revoir.empty() ? "–" : a_revoir) +
              "</td></tr>\n";
  }
  std::string s = "<section>\n<h2>La classe : compétences du boulier</h2>\n";
  if (lignes.empty()) return s + "<p>Aucune compétence du boulier travaillée pour l'instant.</p>\n</section>\n";
  return s +
         "<table>\n<thead><tr><th scope=\"col\">Compétence</th><th scope=\"col\">Élèves qui l'ont travaillée</th>"
         "<th scope=\"col\">L'ont acquise</th><th scope=\"col\">Maîtrise moyenne</th>"
         "<th scope=\"col\">À revoir pour</th></tr></thead>\n<tbody>\n" +
         lignes + "</tbody>\n</table>\n</section>\n";
}

}  // namespace records
