// Screenshots of the training's screens, to look at on the three adapters:
// the main menu with "7-" and "8-", a training exercise, its closing
// screen, the results' skills page, and mental calculation (its
// explanation, a number on the abacus and as digits, the question, both
// verdicts). A robot learner weak on +9 = +10 -1 plays. Writes
// DIR/NAME_MODE.png, in the language given after DIR (French when none).
#include <cstdio>
#include <set>
#include <string>

#include "abacus/abacus.h"
#include "activities/activities.h"
#include "activities/common/pages.h"
#include "activities/training/entrainement.h"
#include "langue/langue.h"
#include "records/carnet.h"
#include "activities/results/ecrans_resultats.h"
#include "shell/shell.h"
#include "tests/outils.h"
#include "tests/robot_eleve.h"

namespace {

std::string dossier, mode;
std::set<std::string> pris;

// The first screen that waits after drawing a text gives the picture.
const struct {
  const char* texte;
  const char* nom;
} REPERES[] = {
    {"7-   Entraînement", "menu"},
    {"écran suivant : une touche   cours : c", "operation"},
    {"solution : une touche   recommencer : r", "faute"},
    {"Les compétences qui ont progressé", "bilan"},
    {"Des nombres vont apparaître l'un après l'autre.", "mental_explication"},
    {"Quel est le total ?", "mental_question"},
    {"Résultat exact !", "mental_juste"},
    {"Ce n'est pas le bon total :", "mental_faux"},
};

void cliche(const std::string& nom) {
  if (!pris.insert(nom + mode).second) return;
  if (!machine_ecrire_png(dossier + "/" + nom + "_" + mode + ".png")) std::fprintf(stderr, "%s ?\n", nom.c_str());
}

void a_chaque_attente() {
  for (const std::string& t : textes()) {
    for (const auto& r : REPERES)
      if (t == traduire(r.texte)) cliche(r.nom);
    const size_t page = t.find(traduire(" : les compétences"));
    if (page != std::string::npos) {  // "... (2/3)": one picture a page
      const size_t n = t.find('(', page);
      cliche("competences" + (n == std::string::npos ? std::string() : "_" + t.substr(n + 1, 1)));
    }
  }
}

int tour = 0;
void repondre(uint32_t total) {
  std::string cles;
  for (char c : std::to_string(tour++ == 0 ? total : total + 1)) cles += std::string(1, c) + " ";
  machine_ajouter_touches(cles + "<Enter>");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage : outil_images_entrainement DOSSIER [LANGUE]\n");
    return 2;
  }
  dossier = argv[1];
  const std::string langue = argc == 3 ? argv[2] : "fr";
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga}) {
    mode = a == Adaptateur::vga ? "vga" : a == Adaptateur::ega ? "ega" : "cga";
    DossierTemporaire d;
    demarrer(a, 0, 3);
    langue::choisir(langue);
    carnet_ouvrir(d / "r.sqlite", false);
    carnet_choisir("Léa");
    machine_observer_attentes(a_chaque_attente);
    {
      RobotEleve robot;
      robot.faiblesse = bit_competence(dix_plus(9));
      jouer("", ENTRAINEMENT);
      jouer("", ENTRAINEMENT);
      robot.reponses = 5;  // the series' page, the days', the skills'
      jouer("", RESULTATS);
      robot.reponses = 0;
      jouer("", MENU_PRINCIPAL);
      robot.reponses = 3;
      tour = 0;
      AVANT_REPONSE_MENTALE = repondre;
      jouer("", CALCUL_MENTAL);
      AVANT_REPONSE_MENTALE = nullptr;
    }
    machine_observer_attentes(nullptr);
    INITIALISATION_BOULIER();
    BARRE_TITRE(traduire("CALCUL MENTAL"));
    MONTRE_NOMBRE_MENTAL(47, true);
    cliche("mental_boulier");
    VIDER_BOULIER();
    MONTRE_NOMBRE_MENTAL(386, false);
    cliche("mental_chiffres");
    carnet_fermer();
  }
  return 0;
}
