// The two screens of the records: who is at the keyboard, and the results.
#pragma once

// After the title sequence: when the database holds learners and none was
// named on the command line, asks who is there (one line per learner, a
// line for a new name, Esc to go on without records). Does nothing otherwise.
void QUI_ETES_VOUS();

// True when the main menu offers "6-   Résultats": records exist.
bool RESULTATS_DISPONIBLES();
// Main menu entry 6: per learner, the eight series, then the last days of
// practice as bars; any key turns the page, Esc goes back to the menu.
void RESULTATS();

namespace records {
struct Maitrises;
}
// After a training series: the skills whose mastery went up (those now
// held marked), then those to be seen again; a key goes back.
void BILAN_ENTRAINEMENT(const records::Maitrises& avant, const records::Maitrises& apres);
