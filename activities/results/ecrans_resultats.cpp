// The records' screens, drawn like the program's menus with its own line
// grid and fonts: who is at the keyboard, and the results per learner.
#include "activities/results/ecrans_resultats.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/base.h"
#include "platform/graphics.h"
#include "records/carnet.h"
#include "records/code_enseignant.h"
#include "activities/results/ecrans_communs.h"
#include "records/liste_classe.h"
#include "records/noms.h"
#include "records/registre.h"

// ---- Shared by the records' screens (activities/results/ecrans_communs.h)

// The heading a size smaller than the menus', as the lessons' pages have
// it, so that a hint line fits under it on every adapter.
void titre_carnet(const char* texte) {
  PREPARE_ECRAN();
  settextstyle(1, 0, 10 / taille);
  setcolor(9);
  ECRAN(0, 0, texte);
  setcolor(15);
  settextstyle(2, 0, 0);
}

// A hint line under the heading, in the style of the top bar's.
void indication_carnet(const std::string& texte) {
  setcolor(3);
  ECRAN(1, 0, texte.c_str());
  setcolor(15);
}

int y_ligne(int ligne) { return (MAXY - 1) * ligne / 12 + 3; }

// The text cut, a whole character at a time, to what fits in largeur pixels.
std::string tenant_dans(std::string texte, int largeur) {
  while (!texte.empty() && textwidth(texte.c_str()) > largeur) {
    while (((unsigned char)texte.back() & 0xC0) == 0x80) texte.pop_back();
    texte.pop_back();
  }
  return texte;
}

namespace {

const int PAR_PAGE = 9;        // learners on one page of the list
const char* const NOUVEAU = N_("0-   Nouveau nom");

// ---- Who is at the keyboard

std::string indication_liste(const std::vector<records::Eleve>& eleves) {
  return std::string(traduire("sans enregistrer : ESC")) +
         ((int)eleves.size() > PAR_PAGE ? traduire("   autres noms : +  -") : "");
}

void dessine_eleves(const std::vector<records::Eleve>& eleves, int page) {
  titre_carnet(N_("QUI ETES-VOUS ?"));
  for (int n = 0; n < PAR_PAGE && page * PAR_PAGE + n < (int)eleves.size(); ++n)
    ECRAN(2 + n, 1, (std::to_string(n + 1) + "-   " + eleves[page * PAR_PAGE + n].nom).c_str());
  indication_carnet(indication_liste(eleves));
  ECRAN(11, 1, NOUVEAU);
  LIGNE_DE_TEXTE(11, '0');  // a tap there also opens a phone's keyboard for the name
}

// A line typed in place like a free-use entry: Enter confirms, Backspace or
// the Left arrow rubs out, Esc gives up ("" returned). regle goes on the hint
// line; a key refused is told there instead (refus: why a character may not
// come after n others, "" when it may), until the next one is taken. A
// hidden entry (a code) shows a star for each character.
struct Saisie {
  int ligne, code;
  std::string invite, regle;
  const char* (*refus)(uint32_t point, int n);
  int longueur;
  const char* complet;  // told when longueur characters are typed already
  bool cachee;
};

std::string saisir(const Saisie& s) {
  std::string texte, montree = s.regle;
  int caracteres = 0;
  auto montre = [&](int couleur, const std::string& t, int n) {
    setcolor(couleur);
    ECRAN(s.ligne, s.code, (s.invite + (s.cachee ? std::string(n, '*') : t)).c_str());
    setcolor(15);
    LIGNE_DE_TEXTE(s.ligne, -1);  // a tap on the entry opens a phone's keyboard again, and types nothing
  };
  // A key refused is told on the hint line, until the next one is taken.
  auto dire = [&](const std::string& texte, int couleur) {
    if (texte == montree) return;
    setcolor(0);
    ECRAN(1, 0, montree.c_str());
    setcolor(couleur);
    ECRAN(1, 0, texte.c_str());
    setcolor(15);
    montree = texte;
  };
  indication_carnet(s.regle);
  montre(15, texte, caracteres);
  for (;;) {
    // The character typed counts, not the key: a key of the digit row gives
    // what the layout typed there ("é" on the 2 key of a French keyboard),
    // so that a code is the one --hacher-code read at a terminal.
    int c = lire_caractere();
    if (c == TOUCHE_ENTREE) return texte;
    if (c == TOUCHE_ECHAP) return "";
    if (c == CODE_ETENDU && getch() != SCAN_GAUCHE) continue;  // of the extended keys, only Left rubs out
    const std::string avant = texte;
    const int caracteres_avant = caracteres;
    if (c == CODE_ETENDU || c == TOUCHE_EFFACE) {
      if (caracteres == 0) continue;
      while (!texte.empty() && ((unsigned char)texte.back() & 0xC0) == 0x80) texte.pop_back();
      texte.pop_back();
      --caracteres;
    } else {
      const uint32_t p = plat::point_du_code(c);
      const char* raison = caracteres == s.longueur ? s.complet : s.refus(p, caracteres);
      if (*raison) {
        dire(raison, 12);
        continue;
      }
      plat::ajoute_utf8(p, texte);
      ++caracteres;
    }
    dire(s.regle, 3);
    montre(0, avant, caracteres_avant);  // the old entry rubbed out in black
    montre(15, texte, caracteres);
  }
}

// Why a character may not come next in a name; "" when it may.
const char* refus_nom(uint32_t p, int n) {
  if (!records::lettre_de_nom(p)) return N_("des lettres, des blancs, - et ' seulement");
  if (p == ' ' && n == 0) return N_("le nom commence par une lettre");
  return "";
}

// A name typed at ligne after invite, as the learners' screen takes it.
std::string saisir_nom(int ligne, const std::string& invite, const std::string& regle) {
  return saisir({ligne, 1, invite, regle, refus_nom, records::LONGUEUR_NOM, N_("20 lettres au plus : le nom est complet"),
                 false});
}

// A new name typed on line 11. The rule of a name goes on the hint line, so
// that twenty wide letters still fit across the screen.
std::string lire_nom(const std::string& indication_avant) {
  setcolor(0);
  ECRAN(1, 0, indication_avant.c_str());
  ECRAN(11, 1, NOUVEAU);
  return saisir_nom(11, traduire("0-   Nom : "), traduire("votre nom, 20 lettres au plus : ENTREE   retour : ESC"));
}

// ---- The teacher's code

std::string code_hache;  // of the settings; "" when none is set

// A code is typed in plain ASCII, the same on every keyboard.
const char* refus_code(uint32_t p, int) { return p > ' ' && p < 0x7F ? "" : N_("des lettres sans accent, des chiffres, des signes"); }

// ---- Results

std::string pour_cent(int part, int tout) {
  return tout == 0 ? "-" : texte_pour_cent((part * 100 + tout / 2) / tout);
}

}  // namespace

// The top of a results page: heading, the learner's name, the way out.
bool vue_enseignant = false;  // the class's pages after the teacher's code: learners managed

void tete_resultats(const std::string& nom, const char* sous_titre) {
  titre_carnet(N_("RESULTATS"));
  indication_carnet(traduire(!vue_enseignant                ? N_("retour au menu : ESC   page suivante : une touche")
                             : records::listes_possibles() ? N_("menu : ESC   effacer : e   renommer : r   liste : l")
                                                           : N_("menu : ESC   effacer : e   renommer : r")));
  setcolor(14);
  const std::string entete = nom + traduire(sous_titre);
  ECRAN(2, 0, entete.c_str());
  // With the school's server, how much of this PC's work it still waits
  // for, at the right of the centred name when there is room.
  const int attente = carnet_a_envoyer();
  const std::string t = attente == 0 ? traduire("tout est envoyé")
                                     : formater(traduire_pluriel("%d à envoyer", "%d à envoyer", attente), attente);
  const int x = MAXX - 8 - textwidth(t.c_str());
  if (attente >= 0 && x > (MAXX + textwidth(entete.c_str())) / 2 + textwidth("  ")) {
    setcolor(3);
    outtextxy(x, y_ligne(2), t.c_str());
  }
  setcolor(15);
}

// The key that leaves a results page: Esc, in the teacher's view "e", "r"
// or "l" as typed (the layout's letter), else 0 for the next page.
int touche_de_page() {
  int tape = 0;
  const int k = CLAVIER_ET_CARACTERE(tape);
  if (k == TOUCHE_ECHAP) return TOUCHE_ECHAP;
  const bool liste = tape == 'l' && records::listes_possibles();
  return vue_enseignant && (tape == 'e' || tape == 'r' || liste) ? tape : 0;
}

namespace {


// The eight series: exercises done, share with "Bravo !!!", the kind of
// step most often wrong, cut to its column (on the last line, before the
// arrow). A series is named by its operation and level
// ("Multiplication 2"): with "niveau" written out the columns would not
// fit across the screen.
void page_series(const records::Bilan& b) {
  tete_resultats(b.eleve.nom, "");
  static const char* const SERIES[] = {N_("Addition 1"),       N_("Addition 2"),       N_("Soustraction 1"),
                                       N_("Soustraction 2"),   N_("Multiplication 1"), N_("Multiplication 2"),
                                       N_("Division 1"),       N_("Division 2")};
  // Each column starts past the widest text of the one before it.
  int large = 0;
  for (const char* serie : SERIES) large = std::max(large, textwidth(serie));
  const int blanc = textwidth("  ");
  const int x_faits = 8 + large + blanc, x_bravo = x_faits + textwidth("faits") + blanc;
  // A column's heading may be its widest text, in another language.
  const int x_faux = x_bravo + std::max(textwidth(texte_pour_cent(100).c_str()), textwidth("Bravo")) + blanc;
  const int large_faux = MAXX - 4 - x_faux;
  const int large_sous_fleche = (int)(MAXX * 9.28 / 10) - blanc / 2 - x_faux;  // the last line
  setcolor(3);
  outtextxy(8, y_ligne(3), "série");
  outtextxy(x_faits, y_ligne(3), "faits");
  outtextxy(x_bravo, y_ligne(3), "Bravo");
  outtextxy(x_faux, y_ligne(3), tenant_dans(traduire("étape souvent fausse"), large_faux).c_str());
  setcolor(15);
  for (int n = 0; n < records::NOMBRE_SERIES; ++n) {
    const records::BilanSerie& s = b.series[n];
    ECRAN(4 + n, 2, SERIES[n]);
    outtextxy(x_faits, y_ligne(4 + n), std::to_string(s.exercices).c_str());
    outtextxy(x_bravo, y_ligne(4 + n), pour_cent(s.bravos, s.exercices).c_str());
    const int place = 4 + n == 11 ? large_sous_fleche : large_faux;
    const std::string faux = s.genre_faux.empty() ? "-" : tenant_dans(traduire(s.genre_faux.c_str()), place);
    outtextxy(x_faux, y_ligne(4 + n), faux.c_str());
  }
}

// The last days of practice, one bar a day: its frame the exercises done,
// filled up to the part with "Bravo !!!".
void page_jours(const records::Bilan& b) {
  tete_resultats(b.eleve.nom, N_(" : les derniers jours"));
  if (b.jours.empty()) {
    ECRAN(6, 0, "Pas encore d'exercice.");
    return;
  }
  int plus = 1;
  for (const records::Jour& j : b.jours) plus = std::max(plus, j.exercices);
  const int haut = y_ligne(4), bas = y_ligne(10) - 4, pas = MAXX * 7 / 10 / 7;
  const int x0 = MAXX * 15 / 100, largeur = pas * 6 / 10;
  moveto(x0 - pas / 4, bas + 1);
  linerel(pas * 7, 0);
  for (size_t n = 0; n < b.jours.size(); ++n) {
    const records::Jour& j = b.jours[n];
    const int x = x0 + (int)n * pas;
    const int h = (bas - haut) * j.exercices / plus, hb = (bas - haut) * j.bravos / plus;
    setcolor(9);
    rectangle(x, bas - h, x + largeur, bas);
    setcolor(15);
    if (hb > 0) bar(x, bas - hb, x + largeur, bas);
    const std::string nombre = std::to_string(j.exercices);
    outtextxy(x + (largeur - textwidth(nombre.c_str())) / 2, bas - h - textheight("0") - 3, nombre.c_str());
    // TRADUCTION: a day under its bar: %1$s the day, %2$s the month, in figures.
    const std::string date = j.date.size() >= 10 ? formater(traduire("%1$s/%2$s"), j.date.substr(8, 2).c_str(),
                                                            j.date.substr(5, 2).c_str())
                                                 : j.date;
    outtextxy(x + (largeur - textwidth(date.c_str())) / 2, y_ligne(10), date.c_str());
  }
  setcolor(3);
  ECRAN(11, 0, "cadre : exercices faits   plein : avec Bravo !!!");
  setcolor(15);
}

// A learner's pages (series, days, skills): the key that left them
// (touche_de_page), 0 after the last.
int pages_de(const records::Bilan& b) {
  page_series(b);
  AFFICHE_FLECHE();
  if (const int k = touche_de_page()) return k;
  page_jours(b);
  AFFICHE_FLECHE();
  if (const int k = touche_de_page()) return k;
  return PAGES_COMPETENCES(b.eleve.nom, carnet_maitrises_de(b.eleve));
}

// A line in light red under a question: what went wrong. The fonts have
// no French quotation marks: the records' messages quote with '"' here.
std::string sans_guillemets(std::string texte) {
  for (const char* guillemet : {"« ", " »"})
    for (size_t i; (i = texte.find(guillemet)) != std::string::npos;) texte.replace(i, std::strlen(guillemet), "\"");
  return texte;
}

// The text cut after its last whole word that fits in largeur pixels.
std::string mots_tenant_dans(const std::string& texte, int largeur) {
  std::string t = tenant_dans(texte, largeur);
  if (t.size() < texte.size() && t.rfind(' ') != std::string::npos) t.erase(t.rfind(' '));
  while (!t.empty() && (t.back() == ' ' || t.back() == ':' || t.back() == '(')) t.pop_back();
  return t;
}

// At ligne, from the left edge when the text is long (code 2).
void refus(const std::string& texte, int ligne = 8, int code = 1) {
  setcolor(12);
  ECRAN(ligne, code, mots_tenant_dans(sans_guillemets(texte), code == 1 ? MAXX * 4 / 5 - 8 : MAXX - 16).c_str());
  setcolor(15);
}

// ---- The class list, imported once by the teacher

const size_t LISTES_MONTREES = 8;  // lines 2 to 9, line 10 for what went wrong
const int LONGUEUR_CHEMIN = 60;

// A path typed: any printable character.
const char* refus_chemin(uint32_t p, int) { return p >= ' ' && p != 0x7F ? "" : N_("un caractère qui n'a pas sa place dans un chemin"); }

// What the import did: the summary, then as many remarks as fit, in light
// red (the rest are counted); a key goes back.
void montre_import(const std::string& nom, const records::BilanImport& b) {
  titre_carnet(N_("LISTE DE LA CLASSE"));
  indication_carnet(traduire(N_("retour : une touche")));
  setcolor(14);
  ECRAN(3, 1, tenant_dans(nom, MAXX - 16).c_str());
  setcolor(15);
  ECRAN(5, 1, (records::bilan_en_clair(b) + ".").c_str());
  const size_t place = b.erreur.empty() ? 4 : 3;  // lines 7 to 10
  for (size_t n = 0; n < b.remarques.size() && n < place; ++n)
    refus(formater(traduire("ligne %d : %s"), b.remarques[n].ligne, b.remarques[n].texte.c_str()), 7 + (int)n, 2);
  if (!b.erreur.empty()) refus(b.erreur, 7 + (int)place, 2);
  if (b.remarques.size() > place) {
    const int autres = (int)(b.remarques.size() - place);
    setcolor(12);
    ECRAN(11, 2, formater(traduire_pluriel("et %d autre ligne (boulier --importer-classe les dit toutes)",
                                           "et %d autres lignes (boulier --importer-classe les dit toutes)", autres),
                          autres).c_str());
    setcolor(15);
  }
  AFFICHE_FLECHE();
  CLAVIER();
}

// The lists found in the teacher's folders, a digit each, or a path typed.
// Returns the hint shown.
std::string dessine_listes(const std::vector<records::ListeProposee>& listes) {
  titre_carnet(N_("LISTE DE LA CLASSE"));
  const std::string indication = traduire(listes.empty() ? N_("autre fichier : 0   retour : ESC")
                                                         : N_("une liste : 1-8   autre : 0   retour : ESC"));
  indication_carnet(indication);
  if (listes.empty()) ECRAN(3, 1, "Pas de liste (.txt ou .csv) dans vos dossiers.");
  for (size_t n = 0; n < listes.size(); ++n)
    ECRAN(2 + (int)n, 1,
          tenant_dans(std::to_string(n + 1) + "-   " + listes[n].nom + "   (" +
                          (listes[n].dossier.empty() ? std::string(traduire("dossier personnel")) : listes[n].dossier) + ")",
                      MAXX * 4 / 5 - 8)
              .c_str());
  ECRAN(11, 1, N_("0-   Autre fichier"));
  return indication;
}

// "~/..." is the home folder's.
std::string chemin_tape(std::string chemin) {
  const char* maison = std::getenv("HOME");
  if (chemin.rfind("~/", 0) == 0 && maison) chemin = maison + chemin.substr(1);
  return chemin;
}

// "e" in the teacher's view: the learner and all their records removed,
// once confirmed. The learner at the keyboard stays, since this run records
// for them.
void effacer_eleve(records::Registre& base, const std::string& nom) {
  titre_carnet(N_("EFFACER UN ELEVE"));
  indication_carnet(traduire("oui : o   non : n"));
  setcolor(14);
  ECRAN(3, 1, nom.c_str());
  setcolor(15);
  // With the school's server the learner is the class's, on every PC: the
  // teacher's role removes them there (this PC's role cannot).
  const char* pourquoi_pas = carnet_actif() && carnet_eleve() == nom ? N_("C'est l'élève de cette séance : il reste.")
                             : carnet_relie() ? N_("Élève du serveur : boulier --supprimer-eleve l'efface.")
                                              : nullptr;
  if (pourquoi_pas) {
    refus(traduire(pourquoi_pas), 8, 2);
    AFFICHE_FLECHE();
    CLAVIER();
    return;
  }
  ECRAN(5, 1, "L'effacer, avec ses résultats ? (o/n)");
  int tape = 0;
  CLAVIER_ET_CARACTERE(tape);
  if (tape != 'o' && tape != 'O') return;
  if (!base.supprimer_eleve(nom)) {
    refus(base.erreur());
    AFFICHE_FLECHE();
    CLAVIER();
  }
}

// "r" in the teacher's view: a new name typed as on "QUI ETES-VOUS ?".
void renommer_eleve(records::Registre& base, const std::string& nom) {
  if (carnet_relie()) {  // the server's names are the class's, which no PC changes
    titre_carnet(N_("RENOMMER UN ELEVE"));
    setcolor(14);
    ECRAN(3, 1, nom.c_str());
    setcolor(15);
    refus(traduire("Élève du serveur : son nom ne change pas ici."), 8, 2);
    AFFICHE_FLECHE();
    CLAVIER();
    return;
  }
  for (std::string raison;;) {
    titre_carnet(N_("RENOMMER UN ELEVE"));
    setcolor(14);
    ECRAN(3, 1, nom.c_str());
    setcolor(15);
    if (!raison.empty()) refus(formater(traduire("Refusé : %s."), raison.c_str()));
    const std::string nouveau = saisir_nom(6, traduire("Nouveau nom : "), traduire("nouveau nom : ENTREE   retour : ESC"));
    if (nouveau.empty()) return;
    if (base.renommer_eleve(nom, nouveau)) {
      if (carnet_actif() && carnet_eleve() == nom) carnet_choisir(nouveau);  // the corner shows the new name
      return;
    }
    raison = base.erreur();
  }
}

}  // namespace

void code_enseignant_fixer(const std::string& hache) { code_hache = hache; }

bool code_enseignant_demande() { return !code_hache.empty(); }

bool DEMANDE_CODE(const char* pour) {
  if (code_hache.empty()) return true;
  for (bool faux = false;;) {
    titre_carnet(N_("CODE DE L'ENSEIGNANT"));
    setcolor(14);
    ECRAN(3, 1, pour);
    setcolor(15);
    if (faux) {
      setcolor(12);
      ECRAN(8, 1, "Ce n'est pas le code. Essayez encore.");
      setcolor(15);
    }
    const std::string code = saisir({6, 1, traduire("Code : "), traduire("le code, puis : ENTREE   retour : ESC"), refus_code,
                                     records::CODE_MAX, N_("le code est complet"), true});
    if (code.empty()) return false;
    if (records::code_juste(code, code_hache)) return true;
    faux = true;
  }
}

void LISTE_DE_LA_CLASSE(records::Registre& base) {
  const std::vector<records::ListeProposee> listes = records::listes_proposees(LISTES_MONTREES);
  for (std::string raison;;) {
    const std::string indication = dessine_listes(listes);
    if (!raison.empty()) refus(raison, 10, 2);
    const int k = CLAVIER();
    if (k == TOUCHE_ECHAP) return;
    const int n = CHIFFRE_CHOISI(k);
    std::string chemin, nom;
    if (n >= 1 && n <= (int)listes.size()) {
      chemin = listes[n - 1].chemin;
      nom = listes[n - 1].nom;
    } else if (k == '0' || k == SCAN_INSER) {
      setcolor(0);  // the hint and the entry's line give way to the typed path
      ECRAN(1, 0, indication.c_str());
      ECRAN(11, 1, N_("0-   Autre fichier"));
      setcolor(15);
      nom = chemin = chemin_tape(saisir({11, 1, traduire("Fichier : "), traduire("le fichier : ENTREE   retour : ESC"),
                                          refus_chemin, LONGUEUR_CHEMIN, N_("le chemin est complet"), false}));
      if (chemin.empty()) continue;
    } else {
      continue;
    }
    records::ListeClasse liste;
    if (!records::lire_fichier_liste(chemin, liste, raison)) continue;
    montre_import(nom, records::importer_classe(base, liste));
    return;
  }
}

namespace {
bool liste_au_debut = false;  // --liste-classe
}  // namespace

void liste_classe_au_debut(bool oui) { liste_au_debut = oui; }

void QUI_ETES_VOUS() {
  records::Registre* base = carnet_base();
  if (base && liste_au_debut && DEMANDE_CODE(N_("Pour importer la liste de la classe"))) LISTE_DE_LA_CLASSE(*base);
  liste_au_debut = false;
  if (!base || carnet_actif()) return;
  for (int page = 0;;) {
    const std::vector<records::Eleve> eleves = carnet_eleves();
    if (eleves.empty()) return;
    const int pages = ((int)eleves.size() + PAR_PAGE - 1) / PAR_PAGE;
    page = std::min(page, pages - 1);
    dessine_eleves(eleves, page);
    int tape = 0;
    const int k = CLAVIER_ET_CARACTERE(tape);
    if (k == TOUCHE_ECHAP) return;  // on without records
    // The page keys are the signs typed: on a French keyboard "-" is on
    // the 6 key, and must not choose the sixth learner.
    if (tape == '+' || tape == '-') {
      if (tape == '+' && page + 1 < pages) ++page;
      if (tape == '-' && page > 0) --page;
      continue;
    }
    const int n = CHIFFRE_CHOISI(k);
    if (n > 0 && page * PAR_PAGE + n - 1 < (int)eleves.size()) {
      carnet_choisir(eleves[page * PAR_PAGE + n - 1].nom);
      return;
    }
    if (k == '0' || k == SCAN_INSER) {  // the keypad's 0 with Num Lock off
      const std::string nom = lire_nom(indication_liste(eleves));
      if (!nom.empty()) {
        carnet_choisir(nom);
        return;
      }
    }
  }
}

bool RESULTATS_DISPONIBLES() { return carnet_a_des_resultats(); }

// The page's report buttons, for as long as the whole class's results are
// shown, however the screen is left: with a teacher's code, only once it is
// given (the reports and the export hold every learner's results).
namespace {
struct Rapports {
  Rapports() { records::offrir_rapports(true); }
  ~Rapports() { records::offrir_rapports(false); }
};
}  // namespace

// The class's pages for the teacher, learner after learner; "e" and "r"
// remove or rename the learner shown.
void RESULTATS_DE_LA_CLASSE(records::Registre& base) {
  struct Vue {
    Vue() { vue_enseignant = true; }
    ~Vue() { vue_enseignant = false; }
  } vue;
  const Rapports rapports;
  for (size_t i = 0;;) {
    const std::vector<records::Eleve> eleves = base.eleves();
    if (eleves.empty()) return;
    i %= eleves.size();
    const int k = pages_de(carnet_bilan(eleves[i]));
    if (k == TOUCHE_ECHAP) return;
    if (k == 'e') effacer_eleve(base, eleves[i].nom);  // the next one takes its place
    else if (k == 'r') renommer_eleve(base, eleves[i].nom);
    else if (k == 'l') LISTE_DE_LA_CLASSE(base);
    else ++i;
  }
}

void RESULTATS() {
  records::Registre* base = carnet_base();
  if (!base) return;
  const std::vector<records::Eleve> eleves = base->eleves();
  if (eleves.empty()) return;
  size_t i = 0;  // the learner at the keyboard first
  for (size_t n = 0; n < eleves.size(); ++n)
    if (eleves[n].nom == carnet_eleve()) i = n;
  // With a teacher's code, a learner sees their own results, and the class
  // only with the code.
  if (code_enseignant_demande()) {
    if (carnet_actif() && pages_de(carnet_bilan(eleves[i])) == TOUCHE_ECHAP) return;
    if (!DEMANDE_CODE(N_("Pour voir les résultats de toute la classe"))) return;
    RESULTATS_DE_LA_CLASSE(*base);
    return;
  }
  const Rapports rapports;
  for (;; i = (i + 1) % eleves.size())
    if (pages_de(carnet_bilan(eleves[i])) == TOUCHE_ECHAP) return;
}
