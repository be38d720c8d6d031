// The robot learner's hand: the keys of each check computed from the rods
// as they are when its turn comes, through the tests' learner (apprenant.h).
#include "tests/robot_eleve.h"

#include "activities/exercises/cadre_exo.h"
#include "platform/run/machine.h"
#include "tests/apprenant.h"

namespace {

RobotEleve* robot = nullptr;

void avant_tour(uint32_t attendu, int code, Competences competences) {
  robot->avant_tour(attendu, code, competences);
}

// What a wrong check shows: the top bar of TEST's refusal.
const char* const BARRE_FAUTE = "solution : une touche   recommencer : r";

// Since the trace was last cleared, at the turn or the prompt before.
bool faute_a_l_ecran() {
  for (const Evenement& e : machine_trace())
    if (e.ev == "text" && e.s == BARRE_FAUTE) return true;
  return false;
}

}  // namespace

RobotEleve::RobotEleve() {
  robot = this;
  AVANT_TOUR_EXO = ::avant_tour;
  machine_quand_script_vide([this] { touche_suivante(); });
}

RobotEleve::~RobotEleve() {
  AVANT_TOUR_EXO = nullptr;
  machine_quand_script_vide(nullptr);
  robot = nullptr;
}

void RobotEleve::avant_tour(uint32_t attendu, int code, Competences competences) {
  const bool juste = (competences & faiblesse) == 0;
  controles.push_back(Controle{competences, juste});
  attendu_courant = attendu;
  machine_effacer_trace();  // only what this turn draws is looked at
  std::string cles;
  if (code == CODE_GAUCHE_VIDE) {
    cles = juste ? cles_pour_etats({{0, {0, 0}}, {1, {0, 0}}, {2, {0, 0}}}, 0) : "<Enter>";
  } else if (code == 0 || code == 1) {
    cles = cles_pour_droite(juste ? attendu : attendu + 1, 12);
  } else {
    cles = cles_pour_gauche((int)(juste ? attendu : attendu + 1), 0);
  }
  machine_ajouter_touches(cles);
}

// Any key goes on, except after a wrong check met for the first time.
void RobotEleve::touche_suivante() {
  if (reponses == 0) return;  // the run ends where it waits
  if (reponses > 0) --reponses;
  const bool faute = faute_a_l_ecran();
  machine_effacer_trace();
  if (faute && attendu_recommence != attendu_courant) {
    attendu_recommence = attendu_courant;
    machine_ajouter_touches("r");
    return;
  }
  machine_ajouter_touches("x");
}

double RobotEleve::part(int c, size_t debut) const {
  size_t n = 0, avec = 0;
  for (size_t i = debut; i < controles.size(); ++i, ++n) avec += a_competence(controles[i].competences, c);
  return n == 0 ? 0 : (double)avec / (double)n;
}
