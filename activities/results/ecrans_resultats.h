// The two screens of the records: who is at the keyboard, and the results.
#pragma once

#include <string>

// After the title sequence: when the database holds learners and none was
// named on the command line, asks who is there (one line per learner, a
// line for a new name, Esc to go on without records). Does nothing otherwise.
void QUI_ETES_VOUS();

// True when the main menu offers "6-   Résultats": records exist.
bool RESULTATS_DISPONIBLES();
// Main menu entry 6: per learner, the eight series, then the last days of
// practice as bars; any key turns the page, Esc goes back to the menu.
// With a teacher's code set, the learner at the keyboard sees their own
// pages, and the whole class's follow only once the code is given.
void RESULTATS();

// The whole class's results for the teacher, once the code is given: a
// learner's two pages after another's, "e" removes the learner shown (once
// confirmed), "r" renames them, Esc goes back to the menu.
namespace records {
class Registre;
}
void RESULTATS_DE_LA_CLASSE(records::Registre& base);

// The teacher's code of the settings, as its hash; "" (the default) asks
// for no code.
void code_enseignant_fixer(const std::string& hache);
bool code_enseignant_demande();  // a code is set
// Asks for the teacher's code, under a line saying what it is for; true
// once it is given (at once when none is set), false after Esc. A wrong
// code is told, and asked again.
bool DEMANDE_CODE(const char* pour);

// The class list, imported once: the text and CSV files of the teacher's
// folders, a digit each, or "0" and a path typed; the names then added as
// --importer-classe adds them, the summary and the refused lines shown.
void LISTE_DE_LA_CLASSE(records::Registre& base);
// --liste-classe: the screen above comes first, before "QUI ETES-VOUS ?",
// once the teacher's code is given.
void liste_classe_au_debut(bool oui);
namespace records {
struct Maitrises;
}
// After a training series: the skills whose mastery went up (those now
// held marked), then those to be seen again; a key goes back.
void BILAN_ENTRAINEMENT(const records::Maitrises& avant, const records::Maitrises& apres);
