// A PC's background sender: a thread of its own sends each finished
// activity of the PC's database to the school's server as soon as it can:
// at start, after each finished activity, and again with a growing pause
// while the server is away. The tutor never waits on it during a key wait
// or an animation: it only signals, and reads what the sender has fetched.
#pragma once

#include <string>
#include <vector>

#include "records/registre.h"

namespace records {

// Starts the sender over the database at base (opened again by the
// thread), for the server at adresse and the class.
void envoi_demarrer(const std::string& base, const std::string& adresse, const std::string& classe);
bool envoi_actif();
// An activity was written: send it soon.
void envoi_signaler();
// The class's learners as the server lists them; waits at most delai_ms
// (real time) for the first contact with the server. Empty when it is away.
std::vector<std::string> envoi_noms(int delai_ms);
// A learner's activities as the server holds them, fetched by the sender
// within delai_ms; empty when the server is away.
std::vector<Activite> envoi_activites_de(const std::string& nom, int delai_ms);
// Sends what waits, for at most delai_ms while the server answers, then
// stops the thread. True when a failure that needs someone's care (a wrong
// password, an unknown host, a certificate, a newer schema) was told on
// standard error during the run.
bool envoi_arreter(int delai_ms);

}  // namespace records
