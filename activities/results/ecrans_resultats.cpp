// The records' screens, drawn like the program's menus with its own line
// grid and fonts: who is at the keyboard, and the results per learner.
#include "activities/results/ecrans_resultats.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/base.h"
#include "platform/graphics.h"
#include "records/carnet.h"
#include "activities/results/ecrans_communs.h"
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

// A new name typed on line 11 like a free-use entry: Enter confirms,
// Backspace or the Left arrow rubs out, Esc gives up ("" returned). The
// rule of a name goes on the hint line, so that twenty wide letters still
// fit across the screen.
std::string lire_nom(const std::string& indication_avant) {
  const std::string invite = traduire("0-   Nom : ");
  const std::string regle = traduire("votre nom, 20 lettres au plus : ENTREE   retour : ESC");
  std::string nom, montree = regle;
  int caracteres = 0;
  auto montre = [&](int couleur) {
    setcolor(couleur);
    ECRAN(11, 1, (invite + nom).c_str());
    setcolor(15);
    LIGNE_DE_TEXTE(11, -1);  // a tap on the name opens a phone's keyboard again, and types nothing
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
  setcolor(0);
  ECRAN(1, 0, indication_avant.c_str());
  ECRAN(11, 1, NOUVEAU);
  indication_carnet(regle);
  montre(15);
  for (;;) {
    // A name is text: a key of the digit row gives what the layout typed
    // there ("é" on the 2 key of a French keyboard), not its digit.
    int c = lire_caractere();
    if (c == TOUCHE_ENTREE) return nom;
    if (c == TOUCHE_ECHAP) return "";
    if (c == CODE_ETENDU && getch() != SCAN_GAUCHE) continue;  // of the extended keys, only Left rubs out
    std::string avant = nom;
    if (c == CODE_ETENDU || c == TOUCHE_EFFACE) {
      if (caracteres == 0) continue;
      while (!nom.empty() && ((unsigned char)nom.back() & 0xC0) == 0x80) nom.pop_back();
      nom.pop_back();
      --caracteres;
    } else {
      const uint32_t p = plat::point_du_code(c);
      if (caracteres == records::LONGUEUR_NOM) {
        dire(N_("20 lettres au plus : le nom est complet"), 12);
        continue;
      }
      if (!records::lettre_de_nom(p)) {
        dire(N_("des lettres, des blancs, - et ' seulement"), 12);
        continue;
      }
      if (p == ' ' && caracteres == 0) {
        dire(N_("le nom commence par une lettre"), 12);
        continue;
      }
      plat::ajoute_utf8(p, nom);
      ++caracteres;
    }
    dire(regle, 3);
    std::swap(avant, nom);
    montre(0);  // the old entry rubbed out in black
    std::swap(avant, nom);
    montre(15);
  }
}

// ---- Results

std::string pour_cent(int part, int tout) {
  return tout == 0 ? "-" : texte_pour_cent((part * 100 + tout / 2) / tout);
}

}  // namespace

// The top of a results page: heading, the learner's name, the way out.
void tete_resultats(const std::string& nom, const char* sous_titre) {
  titre_carnet(N_("RESULTATS"));
  indication_carnet(N_("retour au menu : ESC   page suivante : une touche"));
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

}  // namespace

void QUI_ETES_VOUS() {
  records::Registre* base = carnet_base();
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

void RESULTATS() {
  records::Registre* base = carnet_base();
  if (!base) return;
  const std::vector<records::Eleve> eleves = base->eleves();
  if (eleves.empty()) return;
  // The page's report buttons stay for as long as the results are shown,
  // however the screen is left.
  struct Rapports {
    Rapports() { records::offrir_rapports(true); }
    ~Rapports() { records::offrir_rapports(false); }
  } rapports;
  size_t i = 0;  // the learner at the keyboard first
  for (size_t n = 0; n < eleves.size(); ++n)
    if (eleves[n].nom == carnet_eleve()) i = n;
  for (;; i = (i + 1) % eleves.size()) {
    const records::Bilan b = carnet_bilan(eleves[i]);
    page_series(b);
    AFFICHE_FLECHE();
    if (CLAVIER() == TOUCHE_ECHAP) return;
    page_jours(b);
    AFFICHE_FLECHE();
    if (CLAVIER() == TOUCHE_ECHAP) return;
    if (!PAGES_COMPETENCES(b.eleve.nom, carnet_maitrises_de(b.eleve))) return;
  }
}
