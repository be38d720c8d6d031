// What the page's store asks of the browser, defined by the page's glue
// (web/navigateur.cpp): one IndexedDB database "boulier" with a store of
// learners and one of activities, each call awaiting its transaction.
#pragma once

extern "C" {
// Starts opening the database and reading every record, in the background,
// so that the first frame does not wait for it; navigateur_charger awaits it.
void navigateur_commencer();
// Every record as text, a line each ("E" id name, "A" id learner text,
// fields separated by \x1f), in memory to free(); null when the browser
// keeps nothing (IndexedDB unavailable).
char* navigateur_charger();
void navigateur_fermer();
// Adds a record to a store in its own transaction; its new key, 0 on failure.
int navigateur_ajouter(const char* magasin, const char* cle, int eleve, const char* texte);
// A learner and every activity of theirs, in one transaction; 0 on failure.
int navigateur_supprimer_eleve(int id);
// A learner's new name, in its own transaction; 0 on failure.
int navigateur_renommer_eleve(int id, const char* nom);
// A learner's language, kept in the browser's local storage by name: the
// code in memory to free() ("" when none), and set (0 on failure).
char* navigateur_langue(const char* nom);
int navigateur_poser_langue(const char* nom, const char* code);
// Shows (1) or hides (0) the page's report buttons.
void navigateur_montrer_rapports(int oui);
}
