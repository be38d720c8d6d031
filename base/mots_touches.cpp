// The words on the screen that stand for keys, and the pointer zones they
// declare: a menu entry's line, a key named in a hint ("ENTREE", "ESC",
// "recommencer : r", "autres noms : +  -", "(o/n)"), the "une touche" of a
// page that takes any key.
#include <cctype>
#include <cstring>
#include <string>

#include "base/base.h"
#include "platform/graphics.h"

namespace {

// Blank-delimited words that name a key, whole, in the language of the
// texts (the texts are drawn translated: their key words are too).
const struct {
  const char* mot;
  int touche;
} MOTS[] = {
    {"ESC", TOUCHE_ECHAP}, {"esc", TOUCHE_ECHAP}, {N_("ENTREE"), TOUCHE_ENTREE}, {N_("ESPACE"), TOUCHE_ESPACE},
    {N_("prec:p"), 'p'}, {"p", 'p'}, {"r", 'r'}, {"c", 'c'},
};
// TRADUCTION: the words that stand for any key on a page, or for a key
// other than Esc at an end prompt; two words each, as in the hints.
const char* const UNE_TOUCHE = N_("une touche");
const char* const AUTRE_TOUCHE = N_("autre touche");
// TRADUCTION: what stands before the key that turns the page in "écran
// suivant : ENTREE".
const char* const SUIVANT = N_("suivant :");

// A word of the text: its byte offset and length.
struct Mot {
  size_t debut, longueur;
};

int largeur_debut(const std::string& s, size_t n) { return textwidth(s.substr(0, n).c_str()); }

// The zone of bytes [debut, fin) of m drawn at (x, y), a little larger than
// the letters so that a finger finds it; coupe_g and coupe_d, when not -1,
// stop it at those columns, where a neighbour's zone begins.
void zone_de(int x, int y, const std::string& m, size_t debut, size_t fin, int touche, bool page,
             int coupe_g = -1, int coupe_d = -1) {
  const int marge = textheight(m.c_str()) / 3 + 2;
  int g = x + largeur_debut(m, debut) - marge, d = x + largeur_debut(m, fin) - 1 + marge;
  if (coupe_g >= 0) g = coupe_g;
  if (coupe_d >= 0) d = coupe_d;
  const int h = y - marge, b = y + textheight(m.c_str()) - 1 + marge;
  if (page) setpagezone(g, h, d, b, touche);
  else setzone(g, h, d, b, &touche, 1);
}

bool est(const std::string& m, const Mot& w, const std::string& mot) {
  return w.longueur == mot.size() && m.compare(w.debut, w.longueur, mot) == 0;
}
bool est(const std::string& m, const Mot& w, char signe) { return w.longueur == 1 && m[w.debut] == signe; }

// The words ZONES_MOTS looks for, in the language of the texts: looked up
// again only when the language changes, not for every word of every text.
struct MotsTraduits {
  std::string langue;                   // the language they are in
  std::string touches[sizeof MOTS / sizeof MOTS[0]];  // MOTS, one for one
  std::string oui_non, entree, suivant;
  // The two words of "une touche" and of "autre touche"; empty when the
  // translation is one word.
  std::string une_touche[2], autre_touche[2];
};

void deux_mots(const char* expression, std::string (&mots)[2]) {
  const std::string e = traduire(expression);
  const size_t blanc = e.find(' ');
  mots[0] = blanc == std::string::npos ? "" : e.substr(0, blanc);
  mots[1] = blanc == std::string::npos ? "" : e.substr(blanc + 1);
}

const MotsTraduits& mots_traduits() {
  static MotsTraduits t;
  if (t.langue == langue::courante()) return t;
  t.langue = langue::courante();
  for (size_t i = 0; i < sizeof MOTS / sizeof MOTS[0]; ++i) t.touches[i] = traduire(MOTS[i].mot);
  t.oui_non = traduire("(o/n)");
  t.entree = traduire("ENTREE");
  t.suivant = traduire(SUIVANT);
  deux_mots(UNE_TOUCHE, t.une_touche);
  deux_mots(AUTRE_TOUCHE, t.autre_touche);
  return t;
}

// The text before word w ends with e, blanks aside.
bool apres(const std::string& m, const Mot& w, const std::string& e) {
  size_t fin = w.debut;
  while (fin > 0 && m[fin - 1] == ' ') --fin;
  return fin >= e.size() && m.compare(fin - e.size(), e.size(), e) == 0;
}

// Words a and b, one after the other, are the two words of an expression.
bool sont(const std::string& m, const Mot& a, const Mot& b, const std::string (&mots)[2]) {
  return a.longueur > 0 && !mots[0].empty() && est(m, a, mots[0]) && est(m, b, mots[1]);
}

}  // namespace

void ZONES_MOTS(int x, int y, const char* texte) {
  if (!texte || getcolor() == 0) return;  // black writing wipes, it names nothing
  const std::string m = traduire(texte);
  const MotsTraduits& t = mots_traduits();
  Mot precedent = {0, 0};
  bool apres_deux_points = false;  // in a hint "quoi : touche", where a sign is a key
  for (size_t i = 0; i < m.size();) {
    if (m[i] == ' ') {
      ++i;
      continue;
    }
    const size_t blanc = m.find(' ', i);
    Mot w = {i, blanc == std::string::npos ? m.size() - i : blanc - i};
    i += w.longueur;
    for (size_t k = 0; k < sizeof MOTS / sizeof MOTS[0]; ++k)
      if (est(m, w, t.touches[k])) zone_de(x, y, m, w.debut, w.debut + w.longueur, MOTS[k].touche, false);
    if (apres_deux_points && (est(m, w, '+') || est(m, w, '-')))
      zone_de(x, y, m, w.debut, w.debut + 1, m[w.debut], false);
    apres_deux_points |= m[w.debut + w.longueur - 1] == ':';  // ":" or a word and its colon
    if (est(m, w, t.oui_non)) {  // each answer on its half, its letter the key, the two meeting in the middle of "/"
      const int milieu = x + (largeur_debut(m, w.debut + 2) + largeur_debut(m, w.debut + 3)) / 2;
      zone_de(x, y, m, w.debut, w.debut + 2, m[w.debut + 1], false, -1, milieu - 1);
      zone_de(x, y, m, w.debut + 3, w.debut + 5, m[w.debut + 3], false, milieu, -1);
    }
    // "une touche": any key turns the page; "autre touche": any key but Esc
    // goes on. Both words are the page's mark: a tap anywhere else is a key.
    if (sont(m, precedent, w, t.une_touche) || sont(m, precedent, w, t.autre_touche))
      zone_de(x, y, m, precedent.debut, w.debut + w.longueur, TOUCHE_ESPACE, true);
    // "écran suivant : ENTREE": the page turns on Enter, which a tap anywhere types.
    if (est(m, w, t.entree) && apres(m, w, t.suivant))
      zone_de(x, y, m, w.debut, w.debut + w.longueur, TOUCHE_ENTREE, true);
    precedent = w;
  }
}

// A menu entry reads "N- ..." or "esc- ...", after blanks.
int TOUCHE_ENTREE_MENU(const char* texte) {
  if (!texte) return -1;
  while (*texte == ' ') ++texte;
  if (texte[0] >= '0' && texte[0] <= '9' && texte[1] == '-') return texte[0];
  if (std::strncmp(texte, "esc-", 4) == 0) return TOUCHE_ECHAP;
  return -1;
}

bool OUI(int touche) {
  const char oui = traduire("(o/n)")[1];
  return touche == oui || touche == std::toupper((unsigned char)oui);
}
