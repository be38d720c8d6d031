// The teacher's report on the abacus skills: a table per learner of the
// skills practised, and one for the class, skill by skill.
#include <initializer_list>
#include <string>
#include <vector>

#include "langue/langue.h"
#include "records/rapport.h"
#include "records/registre.h"

namespace records {

namespace {

const double FRAGILE = 0.5;  // below, a skill practised is to be seen again

// p is a share from 0 to 1; adding 0.5 before the cast rounds to the nearest: 0.456 gives 46.1,
// cut to 46.
std::string pour_cent(double p) { return texte_pour_cent((int)(p * 100 + 0.5)); }

// tenue is asked first, so a skill it holds as acquired is shown so whatever p is. Among the
// others, exactly 0.5 is already "en cours".
const char* etat(const Maitrise& m) {
  return traduire(tenue(m) ? N_("acquise") : m.p < FRAGILE ? N_("à revoir") : N_("en cours"));
}

// s goes in as markup: the caller escapes it. paragraphe, below, is the opposite: it takes the
// untranslated text, then translates and escapes it itself.
std::string cellule(const std::string& s) { return "<td>" + s + "</td>"; }

std::string paragraphe(const char* texte) { return "<p>" + texte_html(traduire(texte)) + "</p>\n"; }

// A table's headings, then the opening of its body.
std::string entetes(std::initializer_list<const char*> colonnes) {
  // The body is left open here; each caller adds its rows and then closes both tbody and table.
  std::string s = "<thead><tr>";
  for (const char* c : colonnes) s += "<th scope=\"col\">" + texte_html(traduire(c)) + "</th>";
  return s + "</tr></thead>\n<tbody>\n";
}

}  // namespace

std::string tableau_competences_eleve(const Maitrises& m) {
  std::string lignes;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c) {
    const Maitrise& k = m.m[c];
    // A skill with no check gets no row, so an empty lignes after the loop means that none was
    // practised.
    if (k.essais == 0) continue;
    lignes += "<tr><th scope=\"row\">" + echapper_html(traduire(nom_competence(c))) + "</th>" +
              cellule(std::to_string(k.essais)) + cellule(std::to_string(k.justes)) + cellule(pour_cent(k.p)) +
              cellule(texte_html(etat(k))) + "</tr>\n";
  }
  if (lignes.empty()) return paragraphe(N_("Aucune compétence du boulier travaillée pour l'instant."));
  return "<table>\n<caption>" + texte_html(traduire("Compétences du boulier")) + "</caption>\n" +
         entetes({N_("Compétence"), N_("Vérifications"), N_("Justes"), N_("Maîtrise"), N_("État")}) + lignes +
         "</tbody>\n</table>\n";
}

std::string section_competences_classe(Registre& base, const std::vector<Eleve>& eleves) {
  std::vector<Maitrises> toutes;
  // Read once per learner before the loop over the skills, rather than once per skill; toutes[n]
  // then belongs to eleves[n].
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
    // The mean is over those who practised the skill, not the whole class: shares of 0.9 and 0.4
    // with a third learner who never tried give 65 %, and the second is named as needing to see it
    // again. travaillee cannot be 0 here, because of the test above.
    lignes += "<tr><th scope=\"row\">" + echapper_html(traduire(nom_competence(c))) + "</th>" +
              cellule(std::to_string(travaillee)) + cellule(std::to_string(acquise)) +
              cellule(pour_cent(somme / travaillee)) + "<td class=\"noms\">" + (a_revoir.empty() ? "–" : a_revoir) +
              "</td></tr>\n";
  }
  std::string s = "<section>\n<h2>" + texte_html(traduire("La classe : compétences du boulier")) + "</h2>\n";
  if (lignes.empty()) return s + paragraphe(N_("Aucune compétence du boulier travaillée pour l'instant.")) + "</section>\n";
  return s + "<table>\n" +
         entetes({N_("Compétence"), N_("Élèves qui l'ont travaillée"), N_("L'ont acquise"), N_("Maîtrise moyenne"),
                  N_("À revoir pour")}) +
         lignes + "</tbody>\n</table>\n</section>\n";
}

}  // namespace records
