// Writing the records as an exchange file, the same in the page and on disk.
#include "records/echange.h"

#include "platform/graphics.h"

#include <cstdio>
#include <vector>

#include "records/registre.h"

namespace records {

namespace {

// Writes learners and their activities as one JSON text. exporter_json walks the flat list of
// toutes_activites, opens a learner's object whenever the id changes, and has activite_json write
// each activity with its steps. This relies on the list keeping a learner's activities together;
// scattered ones would give the same learner several objects.
std::string chaine_json(const std::string& s) {
  std::string r;
  plat::ajoute_json(r, s);
  return r;
}

// A negative number means no value; activite_json turns a level of 0 into -1 to get null too.
std::string nombre_ou_nul(int64_t n) { return n < 0 ? "null" : std::to_string(n); }
const char* booleen(bool b) { return b ? "true" : "false"; }

}  // namespace

std::string activite_json(const Activite& a) {
  std::string s = "{\"genre\": " + chaine_json(nom_genre(a.genre)) + ", \"debut\": " + chaine_json(a.debut) +
                  ", \"duree_ms\": " + std::to_string(a.duree_ms) + ", \"operation\": " +
                  (a.operation >= 0 && a.operation < 4 ? chaine_json(nom_operation(a.operation)) : "null") +
                  ", \"niveau\": " + nombre_ou_nul(a.niveau > 0 ? a.niveau : -1) +
                  ", \"operande1\": " + nombre_ou_nul(a.operande1) + ", \"operande2\": " + nombre_ou_nul(a.operande2) +
                  ", \"bravo\": " + booleen(a.bravo) + ", \"cours\": " + booleen(a.cours) +
                  ", \"exemples\": " + std::to_string(a.exemples) + ", \"termine\": " + booleen(a.termine) +
                  ", \"calcul\": " + chaine_json(a.calcul) + ", \"juste\": " + booleen(a.juste) + ", \"etapes\": [";
  for (size_t n = 0; n < a.etapes.size(); ++n) {
    const Etape& e = a.etapes[n];
    // The skills are left out when no bit is set, as is the uuid below when empty.
    s += std::string(n ? ", " : "") + "{\"genre\": " + chaine_json(e.genre) + ", \"essai\": " +
         std::to_string(e.essai) + ", \"juste\": " + booleen(e.juste) + ", \"suite\": " +
         chaine_json(nom_suite(e.suite)) + (e.competences ? ", \"competences\": " + std::to_string(e.competences) : "") +
         "}";
  }
  return s + "]" + (a.uuid.empty() ? "" : ", \"uuid\": " + chaine_json(a.uuid)) + "}";
}

// An empty nom exports everyone; otherwise the match is exact, case included. A learner without
// activities does not appear, since only activities are walked.
std::string exporter_json(Registre& base, const std::string& nom) {
  std::string s = "{\"format\": " + chaine_json(FORMAT_ECHANGE) + ", \"version\": " +
                  std::to_string(VERSION_ECHANGE) + ", \"exporte\": " + chaine_json(maintenant_iso()) +
                  ",\n \"eleves\": [";
  int64_t eleve = 0;
  bool premier = true;
  // Each learner after the first begins by closing the one before.
  auto ouvrir = [&](const Eleve& e) {
    s += std::string(premier ? "" : "]},") + "\n  {\"nom\": " + chaine_json(e.nom) + ", \"activites\": [";
    premier = false;
    eleve = e.id;
  };
  bool premiere_activite = true;
  for (const ActiviteEnregistree& x : base.toutes_activites()) {
    if (!nom.empty() && x.eleve.nom != nom) continue;
    if (x.eleve.id != eleve) {
      ouvrir(x.eleve);
      // The first activity of each learner takes no comma.
      premiere_activite = true;
    }
    s += std::string(premiere_activite ? "" : ",") + "\n   " + activite_json(x.a);
    premiere_activite = false;
  }
  // The last learner is still open here; with none written, the list closes empty.
  return s + (premier ? "" : "]}") + "\n]}\n";
}

}  // namespace records
