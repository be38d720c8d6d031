// The records' screens of the abacus skills: what a training series moved,
// and the results' pages of each learner's skills.
#include <algorithm>
#include <string>
#include <vector>

#include "base/base.h"
#include "langue/langue.h"
#include "platform/graphics.h"
#include "activities/results/ecrans_resultats.h"
#include "activities/results/ecrans_communs.h"
#include "records/maitrise.h"

namespace {

std::string en_pour_cent(double p) { return texte_pour_cent((int)(p * 100 + 0.5)); }

struct Mouvement {
  int competence;
  double avant, apres;
  bool nouvelle;  // never practised before
};

// The lines of the screen: a skill, its mastery before and after.
const int PREMIERE_LIGNE = 4, DERNIERE_LIGNE = 10;

void ligne_mouvement(int ligne, const Mouvement& m, int x_avant, int x_apres, int x_mot) {
  const int y = y_ligne(ligne);
  ECRAN(ligne, 2, traduire(nom_competence(m.competence)));
  outtextxy(x_avant, y, m.nouvelle ? "-" : en_pour_cent(m.avant).c_str());
  outtextxy(x_apres, y, en_pour_cent(m.apres).c_str());
  const bool acquise = m.apres >= records::SEUIL_TENUE && m.avant < records::SEUIL_TENUE;
  const bool a_revoir = m.apres < m.avant;
  if (!acquise && !a_revoir) return;
  setcolor(acquise ? 14 : 12);
  outtextxy(x_mot, y, acquise ? N_("acquise !") : N_("à revoir"));
  setcolor(15);
}

}  // namespace

void BILAN_ENTRAINEMENT(const records::Maitrises& avant, const records::Maitrises& apres) {
  std::vector<Mouvement> montees, baisses;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c) {
    const Mouvement m{c, avant.m[c].p, apres.m[c].p, avant.m[c].essais == 0};
    if (apres.m[c].essais == avant.m[c].essais) continue;  // not practised this time
    (m.apres > m.avant ? montees : baisses).push_back(m);
  }
  // Biggest rise first; between equals, the catalogue's order.
  std::sort(montees.begin(), montees.end(), [](const Mouvement& a, const Mouvement& b) {
    const double da = a.apres - a.avant, db = b.apres - b.avant;
    return da != db ? da > db : a.competence < b.competence;
  });
  titre_carnet(N_("ENTRAINEMENT"));
  indication_carnet(N_("retour au menu : une touche"));
  setcolor(14);
  ECRAN(2, 0, montees.empty() ? N_("Pas de progrès cette fois-ci : on recommence !")
                              : N_("Les compétences qui ont progressé"));
  setcolor(3);
  // The columns past the widest name, as the language writes them.
  int large = 0;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c) large = std::max(large, textwidth(traduire(nom_competence(c))));
  // Each column of figures as wide as its heading or "100 %" (as the language writes it).
  const int blanc = textwidth("  "), cent = textwidth(texte_pour_cent(100).c_str());
  const int x_avant = 8 + large + blanc;
  const int x_apres = x_avant + std::max(cent, textwidth(traduire("avant"))) + blanc;
  const int x_mot = x_apres + std::max(cent, textwidth(traduire("maintenant"))) + blanc;
  outtextxy(x_avant, y_ligne(3), "avant");
  outtextxy(x_apres, y_ligne(3), "maintenant");
  setcolor(15);
  int ligne = PREMIERE_LIGNE, caches = 0;
  for (const std::vector<Mouvement>* liste : {&montees, &baisses})
    for (const Mouvement& m : *liste) {
      if (ligne <= DERNIERE_LIGNE) ligne_mouvement(ligne++, m, x_avant, x_apres, x_mot);
      else ++caches;
    }
  if (caches > 0) {  // a first series moves many skills: the results' pages show them all
    setcolor(3);
    ECRAN(11, 2, formater(traduire_pluriel("et %d autre, dans les résultats", "et %d autres, dans les résultats", caches),
                          caches)
                     .c_str());
    setcolor(15);
  }
  AFFICHE_FLECHE();
  PAUSE();
}

// ---- The results' pages of the skills

namespace {

const int LIGNES_PAGE = 8;  // lines 3 to 10, in two columns

// One skill: its name cut to its column, then its bar, a frame the whole
// width, filled to the mastery; once held, full, and yellow where the
// adapter has colours.
void barre_competence(int colonne, int ligne, int c, const records::Maitrise& m, int longueur) {
  const int largeur = MAXX / 2, x = 8 + colonne * largeur, y = y_ligne(ligne);
  const int x_barre = x + largeur - longueur - 16;
  const int haut = y + 2, bas = y + textheight("0");
  outtextxy(x, y, tenant_dans(traduire(nom_competence(c)), x_barre - x - 6).c_str());
  setcolor(9);
  rectangle(x_barre, haut, x_barre + longueur, bas);
  const int plein = records::tenue(m) ? longueur : (int)(longueur * m.p + 0.5);
  setcolor(records::tenue(m) ? 14 : 15);  // bar() fills with white only
  for (int ligne_barre = haut; plein > 0 && ligne_barre <= bas; ++ligne_barre) {
    moveto(x_barre, ligne_barre);
    linerel(plein, 0);
  }
  setcolor(15);
}

// The bars' length: short enough for the widest name in the language
// shown, within a sixth and three tenths of a column.
int longueur_barres() {
  int large = 0;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c) large = std::max(large, textwidth(traduire(nom_competence(c))));
  const int largeur = MAXX / 2;
  return std::max(largeur / 6, std::min(largeur * 3 / 10, largeur - 22 - large));
}

}  // namespace

int PAGES_COMPETENCES(const std::string& nom, const records::Maitrises& m) {
  std::vector<int> travaillees;
  for (int c = 0; c < NOMBRE_COMPETENCES; ++c)
    if (m.m[c].essais > 0) travaillees.push_back(c);
  const int par_page = 2 * LIGNES_PAGE;
  const int longueur = longueur_barres();
  const int pages = travaillees.empty() ? 1 : ((int)travaillees.size() + par_page - 1) / par_page;
  for (int page = 0; page < pages; ++page) {
    const std::string titre = pages > 1 ? formater(traduire(" : les compétences (%d/%d)"), page + 1, pages)
                                        : std::string(N_(" : les compétences"));
    tete_resultats(nom, titre.c_str());
    if (travaillees.empty()) ECRAN(6, 0, "Pas encore de compétence travaillée.");
    for (int n = 0; n < par_page && page * par_page + n < (int)travaillees.size(); ++n) {
      const int c = travaillees[page * par_page + n];
      barre_competence(n / LIGNES_PAGE, 3 + n % LIGNES_PAGE, c, m.m[c], longueur);
    }
    setcolor(3);
    if (!travaillees.empty()) ECRAN(11, 0, "barre : la maîtrise   pleine : acquise");
    setcolor(15);
    AFFICHE_FLECHE();
    if (const int k = touche_de_page()) return k;
  }
  return 0;
}
