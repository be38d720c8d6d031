// The exercise menu and the frame of a series: title page, operation display,
// tested steps, verdict, end prompt, the loop over the exercises, the
// closing screen.
#include "activities/exercises/cadre_exo.h"

#include "abacus/abacus.h"
#include "activities/activities.h"
#include "base/base.h"
#include "interaction/interaction.h"
#include "platform/graphics.h"
#include "records/carnet.h"

// SERIE_EXO and SERIE_IMPOSEE fill this state, then EXERCICE_ET_INVITE runs the exercises one by
// one. Each procedure goes through AFFICHE_OPERATION and ETAPE_TESTEE, which leave the last key in
// k and raise erreurs for the verdict.
EtatExo exo;
void (*AVANT_TOUR_EXO)(uint32_t attendu, int code, Competences competences) = nullptr;

const char* const BARRE_DEPLACEMENT = N_("déplacement : ESPACE   fin d'étape : ENTREE");
const char* const BARRE_SUIVANT_EXO = "écran suivant : une touche";

// ---- The menu

static void (*const SERIES[4])(int niveau) = {EX_ADDITION, EX_SOUSTRACTION, EX_MULTIPLICATION,
                                               EX_DIVISION};

static void DESSINE_MENU_EXO() {
  PREPARE_ECRAN();
  settextstyle(1, 0, 12 / taille);
  setcolor(9);
  ECRAN(0, 0, "EXERCICES");
  setcolor(15);
  // The x passed is the right end of the centred title: with MAXX 639 and a width of 239 it is
  // 439. textwidth measures in the current font, so the title's font must still be selected.
  coin_eleve((MAXX + textwidth("EXERCICES")) / 2);
  LISTE_OPERATIONS();
  ECRAN(11, 1, "esc- Retour au menu principal");
}

void MENU_EXO() {
  signed char touche = 0;  // codes above 127 match no entry
  for (;;) {
    // The key is acted on at the top of the next pass, so the menu is drawn again when a series
    // returns; a key that names no choice just redraws it.
    LANCE_CHOIX(touche, SERIES);
    DESSINE_MENU_EXO();
    touche = (signed char)CLAVIER();
    if (touche == TOUCHE_ECHAP) return;
  }
}

void FIN_EXO() {
  PREPARE_ECRAN();
  settextstyle(1, 0, 14 / taille);
  ECRAN(4, 0, "FIN DES");
  ECRAN(6, 0, "EXERCICES");
  settextstyle(2, 0, 0);
  ATTENDRE(12);
}

// ---- Small pieces

int16_t HASARD(int16_t n) { return (int16_t)((int32_t)n * pc_rand() / 32767); }

// Looks at the last key stored, wherever it was read: an "r" typed at the operation display or
// after a correct step also counts when the next step starts.
bool RECOMMENCER_DEMANDE() { return exo.k == 'r' || exo.k == 'R'; }

void REDESSINE_GAUCHE(int16_t nombre) {
  BARRE_MENU(BARRE_DEPLACEMENT);
  AFFICHE_NOMBRE_GAUCHE(nombre);
}

// A single try without retry: the error is recorded, the flag is raised and the right result is
// put on the abacus for the display that follows.
void ENLEVE_GAUCHE(GenreEtape genre, const char* consigne, int16_t gauche, const char* barre, uint32_t resultat) {
  TEXTE(nullptr, consigne, DECIMAL((uint32_t)gauche).ch);
  BARRE_MENU(barre);
  if (AVANT_TOUR_EXO) AVANT_TOUR_EXO(0, CODE_GAUCHE_VIDE, bit_competence(DIRECT_MOINS));
  JEU(0, 7);
  DECODE_BOULIER();
  const bool vide = VALEUR_TIGES(0, 2) == 0;
  // The records take 1 for a failed check, the same value as TEST's verdict.
  note_controle(genre, vide ? 0 : 1);
  note_competences(bit_competence(DIRECT_MOINS));
  if (vide) return;
  exo.erreurs = 1;
  TEXTE(nullptr, N_("Vous avez fait des erreurs..."));
  BARRE_MENU(BARRE_SUIVANT_EXO);
  PAUSE();
  VIDER_BOULIER();
  AFFICHE_NOMBRE(resultat);
}

// ---- The frame of a series

static void TITRE_SERIE(const char* titre1, const char* titre2, const char* ligne6, const char* ligne8) {
  PREPARE_ECRAN();
  settextstyle(1, 0, 14 / taille);
  ECRAN(1, 0, titre1);
  ECRAN(3, 0, titre2);
  ECRAN(6, 0, ligne6);
  ECRAN(8, 0, ligne8);
  ATTENDRE(9);
}

// Returns the constant itself, not a copy, because SERIE_IMPOSEE keeps its address in exo.serie.
const SerieExo& SERIE_DE(OperationExo operation) {
  switch (operation) {
    case OperationExo::soustraction: return SERIE_SOUSTRACTION;
    case OperationExo::multiplication: return SERIE_MULTIPLICATION;
    case OperationExo::division: return SERIE_DIVISION;
    default: return SERIE_ADDITION;
  }
}

static void OUVRE_COURS() {
  // The enum value is the index, so OperationExo and LECONS must keep the same order: division, 3,
  // opens the fourth lesson.
  LECONS[(int)exo.serie->operation](exo.niveau);
  // The subtraction series draws the abacus before it clears the top bar.
  if (exo.serie->operation == OperationExo::soustraction) {
    INITIALISATION_BOULIER();
    BARRE_MENU("");
  } else {
    BARRE_MENU("");
    INITIALISATION_BOULIER();
  }
}

void AFFICHE_OPERATION(uint32_t nb1, uint32_t nb2) {
  PREPARE_AFFICHE();
  AFFICHE(0, DECIMAL(nb1).ch);
  AFFICHE(1, exo.serie->signe);
  AFFICHE(2, DECIMAL(nb2).ch);
  BARRE_MENU("écran suivant : une touche   cours : c");
  VIDER_BOULIER();
  // Recorded before the key is read, so the operands are noted ahead of any visit to the lesson.
  note_operandes(nb1, nb2);
  exo.k = (int16_t)CLAVIER();
  if (exo.k == 'c' || exo.k == 'C') {
    note_cours();
    OUVRE_COURS();
  }
}

static void UN_EXERCICE() {
  switch (exo.serie->operation) {
    case OperationExo::addition: EXERCICE_ADDITION(); break;
    case OperationExo::soustraction: EXERCICE_SOUSTRACTION(); break;
    case OperationExo::multiplication: EXERCICE_MULTIPLICATION(); break;
    case OperationExo::division: EXERCICE_DIVISION(); break;
  }
}

static void BRAVO() {
  PREPARE_AFFICHE();
  setcolor(14);
  AFFICHE(0, "Bravo !!!");
  setcolor(15);
  AFFICHE(1, "Vous n'avez fait aucune erreur");
  AFFICHE(2, "dans cet exercice !");
  AFFICHE_FLECHE();
  PAUSE();
}

// One exercise of the running series, its verdict and its end prompt;
// false when the series ends there: Esc, or fini() says it was the last,
// asked once the exercise is recorded.
static bool EXERCICE_ET_INVITE(const std::function<bool()>& fini) {
  // Checks only ever raise this flag, so it must be cleared before each exercise.
  exo.erreurs = 0;
  note_exercice((int)exo.serie->operation, exo.niveau);
  UN_EXERCICE();
  note_fin_exercice(exo.erreurs == 0);
  if (exo.erreurs == 0) BRAVO();
  INVITE_FIN(N_("Fin de l'exercice."));
  // Counted before fini() is asked: after the eighth exercise i goes from 7 to 8, the series stops
  // there, and the prompt just drawn waits for no key.
  exo.i++;
  if (fini()) return false;
  exo.k = (int16_t)CLAVIER();
  return exo.k != TOUCHE_ECHAP;
}

void SERIE_EXO(const SerieExo& serie, int niveau) {
  // The members left out take their defaults, so impose is null and the procedures draw their own
  // operands.
  exo = EtatExo{&serie, (int16_t)niveau, 0, 0, 0};
  TITRE_SERIE(serie.titre1, serie.titre2, N_("niveau"), DECIMAL((uint32_t)niveau).ch);
  INITIALISATION_BOULIER();  // stays on screen until the series ends
  while (EXERCICE_ET_INVITE([] { return exo.i == 8; })) {
  }
  FIN_EXO();
}

int SERIE_IMPOSEE(const char* titre1, const char* titre2, const char* ligne6, const char* ligne8,
                  const std::function<bool(ExerciceImpose&)>& suivant) {
  exo = EtatExo{};
  TITRE_SERIE(titre1, titre2, ligne6, ligne8);
  INITIALISATION_BOULIER();
  // e is the exercise running and prochain the one after it. suivant is asked for prochain once e
  // is recorded but before the prompt's key, so on Esc it has already given an exercise that will
  // not run.
  ExerciceImpose e{}, prochain{};
  for (bool encore = suivant(e); encore;) {
    exo.serie = &SERIE_DE(e.operation);
    exo.niveau = e.niveau;
    exo.impose = &e;
    encore = EXERCICE_ET_INVITE([&] { return !suivant(prochain); });
    e = prochain;
  }
  FIN_EXO();
  // Includes the exercise whose prompt got Esc; 0 when suivant had nothing to give, the title and
  // closing pages being shown all the same.
  return exo.i;
}

// ---- Tested steps

PartieExo PARTIE_EXO(GenreEtape genre, const char* l0, const char* l1, const char* l2) {
  return PartieExo{{l0, l1, l2}, -1, 0, {-1, -1}, 0, genre};
}

PartieExo PARTIE_NOMBRE(GenreEtape genre, const char* l0, const char* l1, const char* l2, int16_t ligne_nombre,
                        uint32_t nombre, uint32_t attendu) {
  return PartieExo{{l0, l1, l2}, ligne_nombre, nombre, {-1, -1}, attendu, genre};
}

EtapeExo ETAPE_EXO(const PartieExo& partie, uint32_t attendu) {
  EtapeExo e{};
  e.parties[0] = partie;
  // Replaces the value held by the check, which is why callers can pass 0 to PARTIE_NOMBRE. A
  // second check added by hand must bring its own.
  e.parties[0].attendu = attendu;
  e.nb_parties = 1;
  e.depart = 12;
  e.code = 0;
  e.ajout = 0;
  e.remise = nullptr;
  e.quand = MomentRemise::avant_consigne;
  e.toujours = false;
  e.premiere_sans_remise = false;
  return e;
}

static void REMISE_SI(const EtapeExo& e, MomentRemise moment, bool premiere) {
  if (e.remise == nullptr || e.quand != moment) return;
  // toujours wins over premiere_sans_remise. Otherwise a first start resets only if the previous
  // key was "r" and the step allows it; a retry meets the condition by itself, since "r" caused
  // it.
  if (e.toujours || (RECOMMENCER_DEMANDE() && !(premiere && e.premiere_sans_remise))) e.remise();
}

// The instruction of one check; the reset belongs to the first check only.
static void CONSIGNE(const EtapeExo& e, const PartieExo& p, bool avec_remise, bool premiere) {
  // The three calls mark the possible moments; quand matches one of them, so the reset runs at
  // most once per instruction.
  if (avec_remise) REMISE_SI(e, MomentRemise::avant_consigne, premiere);
  PREPARE_AFFICHE();
  Decimal nombre = DECIMAL(p.nombre);
  for (int ligne = 0; ligne < 3; ++ligne) {
    if (p.lignes[ligne]) AFFICHE(ligne, p.lignes[ligne]);
    if (p.ligne_nombre == ligne) AFFICHE(ligne, nombre.ch);
  }
  for (int16_t marque : p.marques)
    if (marque >= 0) AFFICHE_SIGNE(marque);
  if (avec_remise) REMISE_SI(e, MomentRemise::avant_barre, premiere);
  BARRE_MENU(BARRE_DEPLACEMENT);
  if (avec_remise) REMISE_SI(e, MomentRemise::apres_barre, premiere);
}

// A left-hand number is set on empty rods; a right-hand check goes from
// the rods the learner finds, or from the value the check before expected.
Competences COMPETENCES_PARTIE(const EtapeExo& e, int n) {
  const PartieExo& p = e.parties[n];
  // 0 stands for "not given", so a check cannot use it to declare that it needs no skill.
  if (p.competences != 0) return p.competences;
  if (e.code != 0 && e.code != 1) return p.attendu != 0 ? bit_competence(DIRECT_PLUS) : 0;
  // With 43 on rods 3 to 12 and 58 expected, the skills are those of the move from 43 to 58.
  const uint64_t avant = n > 0 ? e.parties[n - 1].attendu : VALEUR_TIGES(3, 12);
  return competences_nombre(avant, geste_entre(avant, p.attendu));
}

// All the checks run before the key is read, and a retry takes them all up again from the first.
int ETAPE_TESTEE(const EtapeExo& e) {
  for (bool premiere = true;; premiere = false) {
    for (int n = 0; n < e.nb_parties; ++n) {
      CONSIGNE(e, e.parties[n], n == 0, premiere);
      // Worked out before JEU, because the learner's turn changes the rods it reads.
      const Competences competences = COMPETENCES_PARTIE(e, n);
      if (AVANT_TOUR_EXO) AVANT_TOUR_EXO(e.parties[n].attendu, e.code, competences);
      JEU(e.depart, 7);
      // A later success does not lower the flag: an exercise passed on a retry still gets no
      // "Bravo".
      if (TEST(e.parties[n].attendu, e.code) == 1) exo.erreurs = 1;
      note_etape(e.parties[n].genre, test);
      note_competences(competences);
    }
    exo.k = (int16_t)CLAVIER();
    // test holds the verdict of the last check run, so in a step of two checks the second decides
    // whether "r" is followed.
    const bool recommence = RECOMMENCER_DEMANDE() && test == 1;
    note_suite(test, recommence);
    if (!recommence) break;
  }
  TEST_FIN(e.parties[e.nb_parties - 1].attendu, e.code, e.ajout);
  return test;
}
