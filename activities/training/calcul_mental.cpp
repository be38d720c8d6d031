// Mental calculation, as abacus schools practise it once the beads are
// known: numbers appear one after another on the abacus (set, shown for a
// moment, cleared), or as digits only at the higher levels, and the
// learner types their total. The level follows the answers.
#include <algorithm>
#include <cstring>

#include "abacus/abacus.h"
#include "activities/common/pages.h"
#include "activities/free_use/saisie.h"
#include "activities/training/entrainement.h"
#include "base/base.h"
#include "langue/langue.h"
#include "platform/graphics.h"
#include "records/carnet.h"

const NiveauMental NIVEAUX[NIVEAUX_MENTAL] = {
    {1, 2, 2000, true},  {1, 3, 1800, true},  {1, 4, 1500, true},  {2, 2, 2000, true},
    {2, 3, 1600, true},  {1, 5, 1000, false}, {2, 3, 1200, false}, {2, 4, 1000, false},
    {3, 3, 1200, false}, {3, 5, 900, false},
};

void (*AVANT_REPONSE_MENTALE)(uint32_t total) = nullptr;

int ProgressionMentale::repondre(bool juste) {
  justes = juste ? justes + 1 : 0;
  fautes = juste ? 0 : fautes + 1;
  const int avant = niveau;
  if (justes == 3 && niveau < NIVEAUX_MENTAL) ++niveau;
  if (fautes == 2 && niveau > 1) --niveau;
  if (niveau != avant) justes = fautes = 0;
  return niveau - avant;
}

void MONTRE_NOMBRE_MENTAL(uint32_t nombre, bool boulier) {
  if (boulier) {
    AFFICHE_NOMBRE(nombre);
    return;
  }
  PREPARE_AFFICHE();
  settextstyle(1, 0, 14 / taille);
  AFFICHE(0, DECIMAL(nombre).ch);
  settextstyle(2, 0, 0);
}

namespace {

const int PLUS_DE_NOMBRES = 5;
const unsigned ENTRE_DEUX_MS = 400;  // the abacus or the area left empty between two numbers

// A number of n digits, its first one not 0.
uint32_t tirage(int chiffres) {
  const uint32_t bas = PUISSANCE10(chiffres - 1);
  return bas + (uint32_t)HASARD((int16_t)(9 * bas - 1));
}

std::string phrase_niveau(int niveau) {
  const NiveauMental& n = NIVEAUX[niveau - 1];
  return formater(n.boulier ? traduire_pluriel("Niveau %d : %d nombres de %d chiffre, sur le boulier",
                                               "Niveau %d : %d nombres de %d chiffres, sur le boulier", n.chiffres)
                            : traduire_pluriel("Niveau %d : %d nombres de %d chiffre",
                                               "Niveau %d : %d nombres de %d chiffres", n.chiffres),
                  niveau, n.nombres, n.chiffres);
}

// A voice says the screen when a key is awaited: what comes and goes
// meanwhile is said as it comes, and stays until it is said.
const unsigned PAROLE_AU_PLUS_MS = 5000;

// One number shown and taken away again.
void montre(uint32_t nombre, const NiveauMental& n) {
  MONTRE_NOMBRE_MENTAL(nombre, n.boulier);
  annonce_ligne(DECIMAL(nombre).ch);
  delay(n.duree_ms);
  attendre_parole(PAROLE_AU_PLUS_MS);
  if (n.boulier) VIDER_BOULIER();
  else PREPARE_AFFICHE();
  delay(ENTRE_DEUX_MS);
}

void explication() {
  INITIALISATION_BOULIER();
  BARRE_TITRE(N_("CALCUL MENTAL"));
  TEXTE(N_("Des nombres vont apparaître l'un après l'autre."), N_("Faites leur total de tête,"),
        N_("puis tapez-le et validez par ENTREE."));
  AFFICHE_FLECHE();
  PAUSE();
}

// One round: false when the learner leaves with Esc.
bool manche(ProgressionMentale& p) {
  const NiveauMental& n = NIVEAUX[p.niveau - 1];
  uint32_t nombres[PLUS_DE_NOMBRES];
  uint32_t total = 0;
  for (int i = 0; i < n.nombres; ++i) total += nombres[i] = tirage(n.chiffres);
  BARRE_TITRE(N_("CALCUL MENTAL"));
  const std::string niveau = phrase_niveau(p.niveau);
  TEXTE(niveau.c_str(), N_("Regardez bien..."));
  annonce_ligne((niveau + ". " + traduire("Regardez bien...")).c_str());
  delay(1500);
  attendre_parole(PAROLE_AU_PLUS_MS);
  PREPARE_AFFICHE();
  for (int i = 0; i < n.nombres; ++i) montre(nombres[i], n);
  while (kbhit()) getch();  // keys typed during the show are dropped
  BARRE_MENU("le total puis ENTREE   quitter : ESC");
  TEXTE(N_("Quel est le total ?"));
  if (AVANT_REPONSE_MENTALE) AVANT_REPONSE_MENTALE(total);
  char saisie[LONGUEUR_SAISIE + 1];
  bool echappe = false;
  LIRE_SAISIE(1, saisie, &echappe);
  if (echappe) return false;
  const uint32_t reponse = VALEUR_SAISIE(saisie).nombre;
  note_calcul_mental(p.niveau, nombres, n.nombres, reponse);
  const bool juste = reponse == total;
  const int pas = p.repondre(juste);

  std::string calcul;
  for (int i = 0; i < n.nombres; ++i) calcul += (i ? " + " : "") + std::to_string(nombres[i]);
  calcul += " = " + std::to_string(total);
  PREPARE_AFFICHE();
  if (juste) setcolor(14);
  AFFICHE(0, juste ? N_("Résultat exact !") : N_("Ce n'est pas le bon total :"));
  setcolor(15);
  AFFICHE(1, calcul.c_str());
  if (!juste && pas == 0) AFFICHE(2, formater(traduire("et non %u."), reponse).c_str());
  if (pas != 0) {
    setcolor(2);
    AFFICHE(2, formater(pas > 0 ? traduire("Trois de suite : niveau %d !") : traduire("On revient au niveau %d."),
                        p.niveau)
                   .c_str());
    setcolor(15);
  }
  BARRE_MENU("écran suivant : une touche   quitter : ESC");
  return CLAVIER() != TOUCHE_ECHAP;
}

}  // namespace

// A learner takes up the level they last played at.
void CALCUL_MENTAL() {
  explication();
  ProgressionMentale p;
  p.niveau = std::min(std::max(carnet_niveau_mental(), 1), NIVEAUX_MENTAL);
  while (manche(p)) {
  }
  BARRE_MENU("");
}
