// The records' screens of the abacus skills: what a training series moved.
#include <algorithm>
#include <string>
#include <vector>

#include "base/base.h"
#include "platform/graphics.h"
#include "records/ecrans.h"
#include "records/ecrans_communs.h"
#include "records/maitrise.h"

namespace {

// Compares two snapshots of a learner's skills and shows what moved between them.
// BILAN_ENTRAINEMENT keeps the skills whose number of tries changed and parts them into rises and
// the rest; ligne_mouvement then writes one row for each, rises first, until the rows run out.
// Percentages are rounded to the nearest whole number, so 0.946 reads 95 % while still under the
// threshold of 0.95.
std::string en_pour_cent(double p) { return std::to_string((int)(p * 100 + 0.5)) + " %"; }

struct Mouvement {
  int competence;
  double avant, apres;
};

// The lines of the screen: a skill, its mastery before and after.
const int PREMIERE_LIGNE = 4, DERNIERE_LIGNE = 10;

void ligne_mouvement(int ligne, const Mouvement& m, int x_avant, int x_apres, int x_mot) {
  const int y = y_ligne(ligne);
  ECRAN(ligne, 2, nom_competence(m.competence));
  outtextxy(x_avant, y, en_pour_cent(m.avant).c_str());
  outtextxy(x_apres, y, en_pour_cent(m.apres).c_str());
  // Only a crossing of the threshold counts: 0.93 to 0.96 is marked, 0.96 to 0.98 gets no word.
  const bool acquise = m.apres >= records::SEUIL_TENUE && m.avant < records::SEUIL_TENUE;
  const bool a_revoir = m.apres < m.avant;
  if (!acquise && !a_revoir) return;
  setcolor(acquise ? 14 : 12);
  outtextxy(x_mot, y, acquise ? "acquise !" : "à revoir");
  setcolor(15);
}

}  // namespace

void BILAN_ENTRAINEMENT(const records::Maitrises& avant, const records::Maitrises& apres) {
  // baisses also takes skills whose mastery stayed equal: observer counts a try for each skill of
  // a failed step but lowers only the weakest. Such a row shows without a word.
  std::vector<Mouvement> montees, baisses;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c) {
    const Mouvement m{c, avant.m[c].p, apres.m[c].p};
    if (apres.m[c].essais == avant.m[c].essais) continue;  // not practised this time
    (m.apres > m.avant ? montees : baisses).push_back(m);
  }
  // Largest gain first; equal gains keep the order of the catalogue, as the falls do.
  std::stable_sort(montees.begin(), montees.end(),
                   [](const Mouvement& a, const Mouvement& b) { return a.apres - a.avant > b.apres - b.avant; });
  titre_carnet("ENTRAINEMENT");
  indication_carnet("retour au menu : une touche");
  setcolor(14);
  ECRAN(2, 0, montees.empty() ? "Pas de progrès cette fois-ci : on recommence !" : "Les compétences qui ont progressé");
  setcolor(3);
  int large = textwidth("correction du quotient  ");
  const int x_avant = 8 + large, x_apres = x_avant + textwidth("avant  "), x_mot = x_apres + textwidth("maintenant  ");
  outtextxy(x_avant, y_ligne(3), "avant");
  outtextxy(x_apres, y_ligne(3), "maintenant");
  setcolor(15);
  int ligne = PREMIERE_LIGNE;
  // Rows 4 to 10 hold seven skills: with five rises and four falls, the last two falls are not
  // shown.
  for (const Mouvement& m : montees)
    if (ligne <= DERNIERE_LIGNE) ligne_mouvement(ligne++, m, x_avant, x_apres, x_mot);
  for (const Mouvement& m : baisses)
    if (ligne <= DERNIERE_LIGNE) ligne_mouvement(ligne++, m, x_avant, x_apres, x_mot);
  AFFICHE_FLECHE();
  PAUSE();
}
