// What the records' screens share: their heading, the hint line under it,
// the line grid, and text cut to a width.
#pragma once

#include <string>

// The heading a size smaller than the menus', the screen cleared first.
void titre_carnet(const char* texte);
// A hint line under the heading, in the style of the top bar's.
void indication_carnet(const std::string& texte);
// The y of a line of the full-screen grid.
int y_ligne(int ligne);
// The text cut, a whole character at a time, to what fits in largeur pixels.
std::string tenant_dans(std::string texte, int largeur);

// The top of a results page: heading, the learner's name, the way out.
void tete_resultats(const std::string& nom, const char* sous_titre);

namespace records {
struct Maitrises;
}
// The key that leaves a results page: Esc, in the teacher's view "e" or
// "r" as typed (the layout's letter), else 0 for the next page.
int touche_de_page();

// The results' pages of the skills practised, a bar each (its length the
// mastery, yellow once held), a key turning each: the key that left them
// (touche_de_page), 0 after the last.
int PAGES_COMPETENCES(const std::string& nom, const records::Maitrises& m);
