// The language of the texts. French is the program's own: its texts are the
// message ids of the catalogues in po/, and a French run looks nothing up.
// Another language's catalogue is GNU gettext's compiled form (msgfmt's .mo),
// built into the program, so that the window and the page choose among the
// same languages whatever locales the machine has installed.
#pragma once

#include <string>
#include <vector>

namespace langue {

// The language of what follows: "fr", or a code that has a catalogue ("en").
// An unknown code leaves French and returns false.
bool choisir(const std::string& code);
const std::string& courante();
// Every language the program speaks, French first, then the catalogues'.
std::vector<std::string> connues();
// The language a setting names ("en_GB.UTF-8", "en", "fr_FR@euro"), or ""
// when it names none the program speaks ("C", "de_DE").
std::string reconnaitre(const std::string& valeur);
// True when s is a text of the program as it wrote it, that the current
// catalogue shows otherwise or lacks: a text drawn without its translation.
bool non_traduit(const char* s);
// The language the environment asks for, as gettext programs read it:
// LANGUAGE (a list, the first spoken one wins), then LC_ALL, LC_MESSAGES,
// LANG (the first one set); "" when none names a spoken language.
std::string de_l_environnement();

}  // namespace langue

// The text in the current language: the catalogue's translation of msgid,
// or msgid itself (French, or a text the catalogue lacks). The result lives
// as long as the program.
const char* traduire(const char* msgid);
// The same, for a text whose meaning its context tells (msgctxt).
const char* traduire_contexte(const char* contexte, const char* msgid);
// The form of a text for the number n, by the catalogue's plural rule
// (French's: singular for 0 and 1).
const char* traduire_pluriel(const char* un, const char* plusieurs, unsigned long n);
// printf into a string, for formats from the catalogue.
std::string formater(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A share in hundredths as the language writes it: "50 %" in French, "50%" in English.
std::string texte_pour_cent(int n);

// Marks a text for the catalogue where it is written (in a table); it is
// looked up where it is drawn or said.
#define N_(texte) texte
// The same for a text that means another thing elsewhere: its context goes
// with it, as gettext writes it ("contexte\4texte"); French shows the text.
#define C_(contexte, texte) contexte "\004" texte
