// The reading rules and the screen model: texts grouped into lines, overlays
// merged, lines said as a teacher says them, sentences put in reading order.
// The rules are plain scans over the line's bytes and the words of one
// language's table (a pattern engine would weigh more than the rest of the
// page's code together).
#include "speech/lecture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "langue/langue.h"

namespace parole {
namespace {

// ---- The words of a language: every word the rules say, in one table, so
// that another language is another table beside this one.

struct Paire {
  const char* de;
  const char* vers;
};

struct Langue {
  std::vector<Paire> operateurs;   // an operator standing alone, or between numbers
  std::vector<Paire> mots;         // whole words said otherwise: key names
  std::vector<Paire> expressions;  // marks said as words, wherever they stand
  std::vector<Paire> accents;      // words of headings written in capitals without their accents
  const char* ordinaux[11];        // 1 to 10
  const char* premiere;            // "1ère"
  std::vector<const char*> suffixes_ordinaux;  // after the figures: "2ème", "2nd"
  const char* mois[12];
  bool mois_d_abord;               // a date written "12/21", the month first
  const char* echap_menu;          // "esc-" at the start of a menu line
  const char* entre_annees;        // "2025 - 2026"
  const char* vide;                // a table cell holding "-"
  std::vector<const char*> petits_mots;    // a heading line ending on one goes on
  std::vector<const char*> articles;       // a heading line starting with one goes on
  std::vector<const char*> prepositions;   // a number after one is no announcement
  std::vector<const char*> liaisons;       // a line starting with one goes on after a number
  const char* rangs[13];
  const char* nombres[16];
  const char* colonne;             // "colonne des"
  const char* colonnes;            // "colonnes des"
  const char* et;
};

const Langue FRANCAIS = {
    {{"+", "plus"}, {"-", "moins"}, {"x", "fois"}, {"/", "divisé par"}, {"=", "égale"}},
    {{"ESC", "Échap"}, {"esc", "Échap"}, {"ENTREE", "Entrée"}, {"ESPACE", "Espace"}},
    {{"''", ""}, {"(o/n)", "tapez o pour oui, n pour non"}, {"prec:p", "précédent : p"}},
    {{"termine", "terminé"},     {"presentation", "présentation"}, {"bientot", "bientôt"},
     {"resultats", "résultats"}, {"a", "à"},                       {"precedent", "précédent"},
     {"etape", "étape"},         {"ecran", "écran"},               {"depart", "départ"},
     {"deplacer", "déplacer"},   {"etes", "êtes"},                 {"eleves", "élèves"},
     {"eleve", "élève"},         {"entree", "entrée"},             {"regles", "règles"}},
    {"", "premier", "deuxième", "troisième", "quatrième", "cinquième", "sixième", "septième",
     "huitième", "neuvième", "dixième"},
    "première",
    {"ème", "e"},
    {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre",
     "novembre", "décembre"},
    false,
    "Échap : ",
    "à",
    "rien",
    {"DU", "DES", "DE", "LA", "LE", "LES", "SUR", "AU", "ET", "A"},
    {"LE", "LA", "LES", "L'", "UN", "UNE"},
    {"par", "de", "à", "sur", "en", "dans", "et", "ou"},
    {"ou", "et", "dans", "en", "à", "de", "du", "des", "sur", "pour", "par", "au", "aux"},
    {"unités", "dizaines", "centaines", "milliers", "dizaines de mille", "centaines de mille",
     "millions", "dizaines de millions", "centaines de millions", "milliards",
     "dizaines de milliards", "centaines de milliards", "billions"},
    {"zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix", "onze",
     "douze", "treize", "quatorze", "quinze"},
    "colonne des",
    "colonnes des",
    "et",
};

// The screens in English: their key names, the answers "(y/n)", English
// ordinals ("1st"), dates written month first.
const Langue ANGLAIS = {
    {{"+", "plus"}, {"-", "minus"}, {"x", "times"}, {"/", "divided by"}, {"=", "equals"}},
    {{"ESC", "Escape"}, {"esc", "Escape"}, {"ENTER", "Enter"}, {"SPACE", "Space"}},
    {{"''", ""}, {"(y/n)", "type y for yes, n for no"}, {"prev:p", "previous: p"}},
    {},
    {"", "first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth", "tenth"},
    "first",
    {"st", "nd", "rd", "th"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    true,
    "Escape : ",
    "to",
    "none",
    {"OF", "THE", "ON", "TO", "A", "AND", "AT", "HOW"},
    {"THE", "A", "AN", "LE"},  // "LE CALCULIN", the tutor's name, goes on a heading too
    {"by", "of", "to", "on", "in", "and", "or", "at"},
    {"or", "and", "in", "of", "on", "for", "by", "at", "to", "from", "with"},
    {"units", "tens", "hundreds", "thousands", "ten thousands", "hundred thousands", "millions",
     "ten millions", "hundred millions", "billions", "ten billions", "hundred billions", "trillions"},
    {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
     "twelve", "thirteen", "fourteen", "fifteen"},
    "Column:",
    "Columns:",
    "and",
};

// The rules of the language of the texts; French for any other.
const Langue& langue() { return langue::courante() == "en" ? ANGLAIS : FRANCAIS; }

// ---- Characters

// The code points of a UTF-8 string, each kept as its bytes.
std::vector<std::string> caracteres(const std::string& s) {
  std::vector<std::string> v;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = (unsigned char)s[i];
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    v.push_back(s.substr(i, n));
    i += n;
  }
  return v;
}

bool est_minuscule(const std::string& s) {
  if (s.empty()) return false;
  unsigned char c = (unsigned char)s[0];
  // The accented small letters of French all start with 0xC3 and sit in
  // 0xA0..0xBF (à to ÿ).
  return std::islower(c) || (c == 0xC3 && s.size() > 1 && (unsigned char)s[1] >= 0xA0);
}

bool commence_minuscule(const std::string& s) { return !s.empty() && est_minuscule(caracteres(s)[0]); }

bool a_minuscule(const std::string& s) {
  for (const auto& c : caracteres(s))
    if (est_minuscule(c)) return true;
  return false;
}

bool a_lettre_ou_chiffre(const std::string& s) {
  for (unsigned char c : s)
    if (std::isalnum(c) || c >= 0x80) return true;
  return false;
}

bool chiffre(char c) { return std::isdigit((unsigned char)c) != 0; }
bool alnum(char c) { return std::isalnum((unsigned char)c) != 0; }
// Letters and digits of words: ASCII and the bytes of accented letters.
bool de_mot(char c) { return alnum(c) || (unsigned char)c >= 0x80; }

std::string rogner(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Runs of blanks as one blank, none at either end.
std::string espaces_simples(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ' || (!r.empty() && r.back() != ' ')) r += c;
  return rogner(r);
}

bool commence_par(const std::string& s, size_t i, const char* m) {
  return s.compare(i, std::strlen(m), m) == 0;
}

bool est_dans(const std::string& mot, const std::vector<const char*>& liste) {
  return std::any_of(liste.begin(), liste.end(), [&](const char* m) { return mot == m; });
}

std::string premier_mot(const std::string& s) { return s.substr(0, s.find(' ')); }
std::string dernier_mot(const std::string& s) {
  size_t i = s.rfind(' ');
  return i == std::string::npos ? s : s.substr(i + 1);
}

const char* operateur_mot(const std::string& s) {
  for (const auto& o : langue().operateurs)
    if (s == o.de) return o.vers;
  return nullptr;
}

bool est_operateur_dit(const std::string& s) {
  return std::any_of(langue().operateurs.begin(), langue().operateurs.end(),
                     [&](const Paire& o) { return s == o.vers; });
}

// ---- One line: each rule a scan that copies the line and rewrites what it
// recognises.

// Marks said as words, wherever they stand.
std::string expressions(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size();) {
    const Paire* p = nullptr;
    for (const auto& e : langue().expressions)
      if (commence_par(s, i, e.de)) p = &e;
    if (p) {
      r += p->vers;
      i += std::strlen(p->de);
    } else {
      r += s[i++];
    }
  }
  return r;
}

// A menu line's marker: "esc- " and "1- " said as the key and a colon.
std::string marque_de_menu(const std::string& s) {
  if (commence_par(s, 0, "esc-")) return langue().echap_menu + rogner(s.substr(4));
  size_t n = 0;
  while (n < s.size() && chiffre(s[n])) ++n;
  if (n > 0 && n + 1 < s.size() && s[n] == '-' && s[n + 1] == ' ')
    return s.substr(0, n) + " : " + rogner(s.substr(n + 1));
  return s;
}

// A line's ordinal written with figures ("1er", "2ème", "3e"), or "".
std::string ordinal(const std::string& mot) {
  if (mot == "1er") return langue().ordinaux[1];
  if (mot == "1ère" || mot == "1st") return langue().premiere;
  size_t n = 0;
  while (n < mot.size() && chiffre(mot[n])) ++n;
  if (n == 0 || n > 2) return "";
  int v = std::stoi(mot.substr(0, n));
  if (v < 2 || v > 10) return "";
  for (const char* suffixe : langue().suffixes_ordinaux)
    if (mot.substr(n) == suffixe) return langue().ordinaux[v];
  return "";
}

// Each whole word given to f, which says what it becomes.
template <class F>
std::string par_mots(const std::string& s, F f) {
  std::string r;
  for (size_t i = 0; i < s.size();) {
    if (!de_mot(s[i])) {
      r += s[i++];
      continue;
    }
    size_t j = i;
    while (j < s.size() && de_mot(s[j])) ++j;
    r += f(s.substr(i, j - i));
    i = j;
  }
  return r;
}

// Key names and ordinals.
std::string mots(const std::string& s) {
  return par_mots(s, [](const std::string& m) {
    for (const auto& p : langue().mots)
      if (m == p.de) return std::string(p.vers);
    std::string o = ordinal(m);
    return o.empty() ? m : o;
  });
}

// A number written in groups of three with blanks is one number.
std::string nombres(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size();) {
    bool debut = chiffre(s[i]) && (i == 0 || !alnum(s[i - 1]));
    size_t j = i;
    while (debut && j < s.size() && chiffre(s[j])) ++j;
    if (!debut || j - i > 3) {
      r.append(s, i, std::max<size_t>(j - i, 1));
      i = std::max(j, i + 1);
      continue;
    }
    size_t fin = j;
    while (fin + 3 < s.size() && s[fin] == ' ' && chiffre(s[fin + 1]) && chiffre(s[fin + 2]) &&
           chiffre(s[fin + 3]) && (fin + 4 == s.size() || !alnum(s[fin + 4])))
      fin += 4;
    for (size_t k = i; k < fin; ++k)
      if (s[k] != ' ') r += s[k];
    i = fin;
  }
  return r;
}

// A day and a month of two figures each, "21/12", said as a date.
std::string dates(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size();) {
    bool date = i + 5 <= s.size() && (i == 0 || !de_mot(s[i - 1])) && chiffre(s[i]) && chiffre(s[i + 1]) &&
                s[i + 2] == '/' && chiffre(s[i + 3]) && chiffre(s[i + 4]) &&
                (i + 5 == s.size() || !de_mot(s[i + 5]));
    int jour = date ? std::stoi(s.substr(i, 2)) : 0, mois = date ? std::stoi(s.substr(i + 3, 2)) : 0;
    if (langue().mois_d_abord) std::swap(jour, mois);
    if (date && jour >= 1 && jour <= 31 && mois >= 1 && mois <= 12) {
      r += (jour == 1 ? std::string(langue().ordinaux[1]) : std::to_string(jour)) + " " +
           langue().mois[mois - 1];
      i += 5;
    } else {
      r += s[i++];
    }
  }
  return r;
}

bool annee(const std::string& s, size_t i) {
  return i + 4 <= s.size() && (commence_par(s, i, "19") || commence_par(s, i, "20")) && chiffre(s[i + 2]) &&
         chiffre(s[i + 3]) && (i == 0 || !de_mot(s[i - 1])) && (i + 4 == s.size() || !de_mot(s[i + 4]));
}

// Years apart are a span of time, not a subtraction.
std::string annees(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size();) {
    if (annee(s, i) && commence_par(s, i + 4, " - ") && annee(s, i + 7)) {
      r += s.substr(i, 4) + " " + langue().entre_annees + " " + s.substr(i + 7, 4);
      i += 11;
    } else {
      r += s[i++];
    }
  }
  return r;
}

// How an operator stands between its operands: blanks about it or not.
enum class Blancs { libres, requis, aucun };

// Each signe between a character that gauche accepts before it and one that
// droite accepts after it, said as its word.
std::string operateur(const std::string& s, char signe, bool (*gauche)(char), bool (*droite)(char),
                      Blancs blancs) {
  std::string r;
  const char* mot = operateur_mot(std::string(1, signe));
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == signe) {
      bool avant = i > 0 && s[i - 1] == ' ', apres = i + 1 < s.size() && s[i + 1] == ' ';
      bool places = blancs == Blancs::libres || (blancs == Blancs::requis ? avant && apres : !avant && !apres);
      size_t g = avant ? i - 1 : i, d = apres ? i + 2 : i + 1;
      if (places && g > 0 && d < s.size() && gauche(s[g - 1]) && droite(s[d])) {
        if (avant) r.pop_back();
        r += std::string(" ") + mot + " ";
        if (apres) ++i;
        continue;
      }
    }
    r += s[i];
  }
  return r;
}

bool lettre_ou_chiffre(char c) { return alnum(c); }
bool operande_egale(char c) { return alnum(c) || c == ')'; }

std::string operateurs(std::string s) {
  s = annees(s);
  s = operateur(s, '-', chiffre, chiffre, Blancs::libres);
  s = operateur(s, 'x', chiffre, chiffre, Blancs::libres);
  s = operateur(s, '+', lettre_ou_chiffre, lettre_ou_chiffre, Blancs::libres);
  s = operateur(s, '/', lettre_ou_chiffre, lettre_ou_chiffre, Blancs::requis);
  s = dates(s);
  s = operateur(s, '/', chiffre, chiffre, Blancs::aucun);
  s = operateur(s, '=', operande_egale, lettre_ou_chiffre, Blancs::requis);
  return espaces_simples(s);
}

// No blank inside parentheses: "( quotient et reste )".
std::string parentheses(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == ' ' && ((!r.empty() && r.back() == '(') || (i + 1 < s.size() && (s[i + 1] == ')' || s[i + 1] == ' '))))
      continue;
    r += s[i];
  }
  return r;
}

// A key quoted alone, "'p'" or "' p '", is the key itself.
std::string touches_citees(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size();) {
    size_t j = i + 1;
    if (s[i] == '\'' && (i == 0 || s[i - 1] == ' ')) {
      while (j < s.size() && s[j] == ' ') ++j;
      size_t k = j + 1;
      while (k < s.size() && s[k] == ' ') ++k;
      if (j < s.size() && s[j] != ' ' && s[j] != '\'' && k < s.size() && s[k] == '\'' &&
          (k + 1 == s.size() || !de_mot(s[k + 1]))) {
        r += s[j];
        i = k + 1;
        continue;
      }
    }
    r += s[i++];
  }
  return r;
}

// A heading in capitals reads as a sentence: small letters, the accents put
// back, a capital first letter.
std::string titre(const std::string& s) {
  std::string bas;
  for (unsigned char c : s) bas += (char)std::tolower(c);
  std::string r = par_mots(bas, [](const std::string& m) {
    for (const auto& a : langue().accents)
      if (m == a.de) return std::string(a.vers);
    return m;
  });
  if (!r.empty()) r[0] = (char)std::toupper((unsigned char)r[0]);
  return r;
}

bool en_capitales(const std::string& s) {
  int lettres = 0;
  for (unsigned char c : s) lettres += std::isupper(c) ? 1 : 0;
  return lettres >= 2 && !a_minuscule(s);
}

// Words in capitals within a line ("original : LE CALCULIN") read as words.
std::string mots_en_capitales(const std::string& s) {
  return par_mots(s, [](const std::string& m) {
    bool capitales = m.size() >= 2 && std::all_of(m.begin(), m.end(), [](char c) { return std::isupper((unsigned char)c); });
    if (!capitales) return m;
    std::string t = titre(m);
    t[0] = (char)std::tolower((unsigned char)t[0]);
    return t;
  });
}

}  // namespace

std::string dire_ligne(const std::string& ligne) {
  std::string s = espaces_simples(ligne);
  if (const char* mot = operateur_mot(s)) return mot;
  s = marque_de_menu(espaces_simples(expressions(s)));
  s = nombres(mots(touches_citees(parentheses(s))));
  s = operateurs(s);
  if (en_capitales(s)) return rogner(titre(s));
  return rogner(mots_en_capitales(s));
}

namespace {

// ---- Screens

enum class Zone { barre, page, texte };

bool decoration(const Texte& t) {
  std::string s = rogner(t.s);
  return !operateur_mot(s) && !a_lettre_ou_chiffre(s);
}

// The top bar is a band at the top of the screen; the text area stands under
// the abacus; anything else is drawn on the whole screen.
Zone zone(const Texte& t, int hauteur) {
  if (t.vp[1] <= 0 && t.vp[3] < hauteur / 5) return Zone::barre;
  if (t.vp[1] > hauteur / 2) return Zone::texte;
  return Zone::page;
}

// One line of the screen: the texts at the same height in one zone, merged.
struct Ligne {
  Zone zone;
  bool grand;       // the stroked triplex font: a heading
  int y, x;
  std::vector<const Texte*> textes;
  std::string brut;  // as shown, overlays merged
  bool touche = false;  // words of another colour laid over its gaps: a key and what it does
  bool date = false;                 // a bar chart's column: a date,
  std::vector<std::string> valeurs;  // and the numbers standing above it
};

// Texts of the fixed-pitch font laid over one another (a white line and the
// light-red words that fill its gaps) merge column by column; others follow
// one another from left to right.
std::string fusionner(std::vector<const Texte*> textes) {
  std::sort(textes.begin(), textes.end(), [](const Texte* a, const Texte* b) { return a->x < b->x; });
  const Texte& premier = *textes[0];
  size_t n0 = caracteres(premier.s).size();
  double pas = n0 ? (double)premier.w / (double)n0 : 0;
  if (premier.font != 2 || pas <= 0) {
    std::string r;
    for (const Texte* t : textes) r += (r.empty() ? "" : " ") + t->s;
    return r;
  }
  std::vector<std::string> colonnes;
  for (const Texte* t : textes) {
    long debut = std::lround((t->x - premier.x) / pas);
    auto cs = caracteres(t->s);
    if (debut < 0) debut = 0;
    if (colonnes.size() < (size_t)debut + cs.size()) colonnes.resize((size_t)debut + cs.size(), " ");
    for (size_t i = 0; i < cs.size(); ++i)
      if (cs[i] != " ") colonnes[(size_t)debut + i] = cs[i];
  }
  std::string r;
  for (const auto& c : colonnes) r += c;
  return r;
}

// Texts on one row: their boxes overlap by more than half their height (an
// entry's echo stands a few pixels above the prompt it answers).
bool meme_hauteur(int y1, int y2, int h) { return std::abs(y1 - y2) <= std::max(2, h / 2); }

std::vector<Ligne> lignes(const std::vector<Texte>& textes, int hauteur) {
  std::vector<Ligne> ls;
  for (const Texte& t : textes) {
    if (t.color == 0 || decoration(t)) continue;
    Zone z = zone(t, hauteur);
    bool grand = t.font != 2;
    // Texts on one row apart (a prompt and the entry it echoes, the dates
    // under a chart's bars, a table's cells) are cells of their own; texts
    // laid over one another or touching make one line.
    double marge = 0.5 * t.w / std::max<size_t>(1, caracteres(t.s).size());
    auto meme = std::find_if(ls.begin(), ls.end(), [&](const Ligne& l) {
      if (l.zone != z || l.grand != grand || std::abs(l.y - t.y) > 2) return false;
      return std::any_of(l.textes.begin(), l.textes.end(), [&](const Texte* a) {
        return t.x <= a->x + a->w + marge && t.x + t.w + marge >= a->x;
      });
    });
    if (meme == ls.end()) ls.push_back({z, grand, t.y, t.x, {&t}, "", false, false, {}});
    else meme->textes.push_back(&t);
  }
  // Cells of one row may stand a few pixels apart: they take the row's height.
  for (size_t i = 0; i < ls.size(); ++i) {
    ls[i].brut = fusionner(ls[i].textes);
    ls[i].touche = std::any_of(ls[i].textes.begin(), ls[i].textes.end(),
                               [&](const Texte* t) { return t->color != ls[i].textes[0]->color; });
    for (size_t j = 0; j < i; ++j)
      if (ls[j].zone == ls[i].zone && ls[j].grand == ls[i].grand &&
          meme_hauteur(ls[j].y, ls[i].y, ls[i].textes[0]->h)) {
        ls[i].y = ls[j].y;
        break;
      }
  }
  std::stable_sort(ls.begin(), ls.end(), [](const Ligne& a, const Ligne& b) {
    if (a.zone != b.zone) return a.zone == Zone::page;  // the page above the text area
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return ls;
}

bool nombre_seul(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// A bar chart: the numbers over the dates under it go with their date.
void graphiques(std::vector<Ligne>& ls) {
  for (Ligne& d : ls) {
    std::string s = espaces_simples(d.brut);
    bool date = s.size() == 5 && dates(s) != s;
    if (!date || d.grand) continue;
    d.date = true;
    const Texte& td = *d.textes[0];
    for (Ligne& n : ls) {
      const Texte& tn = *n.textes[0];
      if (&n == &d || n.zone != d.zone || n.y >= d.y || !nombre_seul(rogner(n.brut)) ||
          tn.x >= td.x + td.w || td.x >= tn.x + tn.w)
        continue;
      d.valeurs.push_back(rogner(n.brut));
      n.brut.clear();
    }
  }
  ls.erase(std::remove_if(ls.begin(), ls.end(), [](const Ligne& l) { return l.brut.empty(); }), ls.end());
}

bool finit_phrase(const std::string& s) {
  return !s.empty() && std::string(".!?:;,").find(s.back()) != std::string::npos;
}

// Heading lines on one title page continue one another when the first is a
// single word or ends on a small word, or when the next starts small or
// with an article.
bool titre_continue(const std::string& avant, const std::string& apres) {
  if (apres.empty() || apres == avant) return false;
  if (!avant.empty() && avant.back() == ':') return true;
  if ((chiffre(apres[0]) && apres.find(' ') == std::string::npos) || commence_minuscule(apres)) return true;
  if (!en_capitales(avant) || !en_capitales(apres)) return false;
  if (avant.find(' ') == std::string::npos || est_dans(dernier_mot(avant), langue().petits_mots)) return true;
  std::string debut = premier_mot(apres);
  bool article = est_dans(debut, langue().articles) ||
                 (debut.size() > 2 && debut[1] == '\'' && est_dans(debut.substr(0, 2), langue().articles));
  return article && !finit_phrase(avant) && avant.back() != '.';
}

// A sentence, and where on the screen its first line stands.
struct Phrase {
  std::string s;
  int lieu;
  bool touches = false;  // the top bar's keys
};

int lieu(const Ligne& l) { return (int)l.zone * 100000 + l.y; }

// A sentence starts with a capital, as said aloud after a stop.
std::string capitale(std::string s) {
  if (s.rfind("é", 0) == 0) return "É" + s.substr(2);
  if (!s.empty()) s[0] = (char)std::toupper((unsigned char)s[0]);
  return s;
}

void clore(std::vector<Phrase>& ps, std::string& s, int ou) {
  s = capitale(rogner(s));
  if (s.empty()) return;
  if (!finit_phrase(s)) s += '.';
  if (s.back() == ',' || s.back() == ':' || s.back() == ';') s.back() = '.';
  ps.push_back({s, ou});
  s.clear();
}

// Parts of a line set apart by wide gaps ("retour : ESC   suite : une
// touche") are said apart; a menu line's marker keeps its own gap.
std::string groupes(const std::string& brut) {
  std::string s = rogner(brut), r;
  size_t debut = 0;
  while (debut < s.size() && (chiffre(s[debut]) || commence_par(s, debut, "esc"))) debut += chiffre(s[debut]) ? 1 : 3;
  if (debut < s.size() && s[debut] == '-') ++debut;
  else debut = 0;
  r = s.substr(0, debut);
  for (size_t i = debut; i < s.size();) {
    size_t j = i;
    while (j < s.size() && s[j] == ' ') ++j;
    if (j - i >= 3 && i > debut) r += ", ";
    else r.append(s, i, std::max<size_t>(j - i, 1));
    i = std::max(j, i + 1);
  }
  return r;
}

// A table: a row of headings over rows of cells standing under them. Each
// row is said with each value after its heading.
struct Tableau {
  const Ligne* tetes = nullptr;  // the first heading cell of the row
  std::vector<const Ligne*> colonnes;
};

bool meme_rang(const Ligne& a, const Ligne& b) { return a.zone == b.zone && a.y == b.y; }

std::vector<const Ligne*> rang_de(const std::vector<Ligne>& ls, size_t i) {
  std::vector<const Ligne*> r;
  for (const Ligne& l : ls)
    if (!l.grand && meme_rang(l, ls[i])) r.push_back(&l);
  return r;
}

// The heading under which a cell stands, or null.
const Ligne* tete_de(const std::vector<const Ligne*>& tetes, const Ligne& cellule) {
  for (const Ligne* t : tetes)
    if (std::abs(t->x - cellule.x) <= 2) return t;
  return nullptr;
}

// The sentences of the rows of a table whose headings are the row at
// ls[i], and the index of the first line past it; nothing when ls[i] heads
// no table.
size_t lire_tableau(const std::vector<Ligne>& ls, size_t i, std::vector<Phrase>& ps) {
  std::vector<const Ligne*> tetes = rang_de(ls, i);
  if (tetes.size() < 3 || ls[i].x != tetes[0]->x) return i;
  size_t j = i + tetes.size();
  std::vector<Phrase> rangs;
  while (j < ls.size()) {
    std::vector<const Ligne*> rang = rang_de(ls, j);
    if (rang.size() < 2 || !std::all_of(rang.begin(), rang.end(), [&](const Ligne* c) { return tete_de(tetes, *c); }))
      break;
    std::string s;
    for (const Ligne* c : rang) {
      std::string valeur = rogner(c->brut) == "-" ? langue().vide : dire_ligne(c->brut);
      s += (s.empty() ? "" : ", ") + dire_ligne(tete_de(tetes, *c)->brut) + " : " + valeur;
    }
    clore(rangs, s, lieu(*rang[0]));
    j += rang.size();
  }
  if (rangs.empty()) return i;
  ps = rangs;
  return j;
}

// Lines of the page and of the text area: a word cut at the end of a line
// joins its end on the next; a line that starts with a capital after a line
// without a stop starts a sentence, and so does a line that starts small
// after an operation or a number; each menu entry is a sentence, and so is
// each cell of a row and each row of a table; a number alone under words is
// what they announce.
std::vector<Phrase> corps(const std::vector<Ligne>& ls) {
  std::vector<Phrase> ps;
  std::string s;
  const Ligne* precedente = nullptr;
  bool apres_operateur = false;
  int precedente_couleur = -1;
  int ou = 0;
  for (size_t i = 0; i < ls.size(); ++i) {
    const Ligne& l = ls[i];
    if (l.zone == Zone::barre || l.grand) continue;
    std::vector<Phrase> rangs;
    size_t apres = lire_tableau(ls, i, rangs);
    if (apres != i) {
      clore(ps, s, ou);
      ps.insert(ps.end(), rangs.begin(), rangs.end());
      i = apres - 1;
      precedente = nullptr;
      continue;
    }
    std::string dit = dire_ligne(groupes(l.brut));
    if (dit.empty()) continue;
    for (size_t v = 0; v < l.valeurs.size(); ++v) dit += (v ? ", " : " : ") + l.valeurs[v];
    bool meme = precedente && meme_rang(*precedente, l);
    bool touches = precedente && precedente->touche && l.touche;
    precedente = &l;
    unsigned char fin = s.empty() ? 0 : (unsigned char)s.back();
    bool annonce = nombre_seul(dit) && !apres_operateur && (std::isalpha(fin) || fin >= 0x80 || fin == ')') &&
                   !est_dans(dernier_mot(s), langue().prepositions);
    if (meme) clore(ps, s, ou);
    else if (annonce) s += " :";
    bool operateur_seul = est_operateur_dit(dit);
    unsigned char avant_tiret = s.size() >= 2 ? (unsigned char)s[s.size() - 2] : 0;
    bool coupe = s.size() >= 2 && s.back() == '-' && (std::isalpha(avant_tiret) || avant_tiret >= 0x80) &&
                 commence_minuscule(dit);
    std::string brut = rogner(l.brut);
    bool entree = marque_de_menu(brut) != brut || commence_par(brut, 0, "esc-");
    bool apres_nombre = !s.empty() && chiffre(s.back()) && commence_minuscule(dit) && !operateur_seul &&
                        !est_dans(premier_mot(dit), langue().liaisons);
    apres_operateur = operateur_seul;
    // A line of another colour (a name under a hint) says something else.
    bool autre_couleur = precedente_couleur >= 0 && precedente_couleur != l.textes[0]->color && !nombre_seul(dit);
    precedente_couleur = l.textes[0]->color;
    bool nouvelle = entree || l.date || apres_nombre || autre_couleur ||
                    (!s.empty() && !finit_phrase(s) && !commence_minuscule(dit) && !chiffre(dit[0]) &&
                     dit.find(' ') != std::string::npos);
    if (coupe) {
      s.pop_back();
      s += dit;
      continue;
    }
    if (nouvelle || (finit_phrase(s) && std::string(".!?").find(s.back()) != std::string::npos)) clore(ps, s, ou);
    if (s.empty()) ou = lieu(l);
    // Two lines each naming a key say two choices.
    bool choix = touches && !s.empty() && !finit_phrase(s) && !est_dans(premier_mot(dit), langue().liaisons);
    // Numbers on lines of their own, one under the other, are a list.
    bool liste = nombre_seul(dit) && !s.empty() && chiffre(s.back()) && !apres_operateur;
    s += (s.empty() ? "" : choix || liste ? ", " : " ") + dit;
  }
  clore(ps, s, ou);
  return ps;
}

std::vector<Phrase> titres(const std::vector<Ligne>& ls) {
  std::vector<Phrase> faites;
  std::string s, avant;
  int ou = 0;
  for (const Ligne& l : ls) {
    if (!l.grand) continue;
    std::string brut = espaces_simples(l.brut);
    std::string dit = dire_ligne(brut);
    if (dit.empty()) continue;
    if (!s.empty() && titre_continue(avant, brut)) {
      std::string suite = dit;
      if (en_capitales(brut) && !suite.empty()) suite[0] = (char)std::tolower((unsigned char)suite[0]);
      s += " " + suite;
    } else {
      clore(faites, s, ou);
      s = dit;
      ou = lieu(l);
    }
    avant = brut;
  }
  clore(faites, s, ou);
  return faites;
}

std::vector<Phrase> barre(const std::vector<Ligne>& ls) {
  std::vector<Phrase> ps;
  for (const Ligne& l : ls) {
    if (l.zone != Zone::barre || l.grand) continue;
    std::string s = dire_ligne(groupes(l.brut));
    clore(ps, s, lieu(l));
    if (!ps.empty()) ps.back().touches = true;
  }
  return ps;
}

// The screen's sentences in reading order, each said once: the headings,
// the page and the text area from top to bottom, then the top bar's keys.
std::vector<Phrase> lecture(const std::vector<Texte>& textes, int hauteur) {
  std::vector<Ligne> ls = lignes(textes, hauteur);
  graphiques(ls);
  std::vector<Phrase> r;
  auto ajouter = [&](const Phrase& p) {
    if (std::none_of(r.begin(), r.end(), [&](const Phrase& q) { return q.s == p.s; })) r.push_back(p);
  };
  for (const auto& t : titres(ls)) ajouter(t);
  for (const auto& p : corps(ls)) ajouter(p);
  for (const auto& b : barre(ls)) ajouter(b);
  return r;
}

void ajouter(std::vector<std::string>& v, const std::string& s) {
  if (!s.empty() && std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}

}  // namespace

std::vector<std::string> lire_ecran(const std::vector<Texte>& textes, int, int hauteur) {
  std::vector<std::string> r;
  for (const Phrase& p : lecture(textes, hauteur)) r.push_back(p.s);
  return r;
}

std::string joindre(const std::vector<std::string>& phrases) {
  std::string r;
  for (const auto& p : phrases) r += (r.empty() ? "" : " ") + p;
  return r;
}

std::string dire_tige(int rang, int valeur) {
  if (rang < 0 || rang > 12 || valeur < 0 || valeur > 15) return "";
  return std::string(langue().rangs[rang]) + " : " + langue().nombres[valeur];
}

std::string dire_colonnes(const std::vector<int>& rangs) {
  std::string r;
  for (size_t i = 0; i < rangs.size(); ++i) {
    if (rangs[i] < 0 || rangs[i] > 12) return "";
    r += std::string(i == 0 ? "" : i + 1 == rangs.size() ? std::string(" ") + langue().et + " " : ", ") +
         langue().rangs[rangs[i]];
  }
  if (r.empty()) return "";
  return capitale(std::string(rangs.size() > 1 ? langue().colonnes : langue().colonne) + " " + r + ".");
}

// ---- The screen model

namespace {
bool meme_texte(const Texte& a, const Texte& b) { return a.x == b.x && a.y == b.y && a.s == b.s; }
}  // namespace

void Lecteur::ouvrir(int largeur, int hauteur) {
  largeur_ = largeur;
  hauteur_ = hauteur;
  affiches_.clear();
  non_lues_.clear();
  dernieres_.clear();
  ecran_neuf_ = true;
  lus_.clear();
  signes_.clear();
  signes_dits_.clear();
}

// A text drawn in black wipes the same text drawn there before.
void Lecteur::texte(const Texte& t) {
  auto meme = [&](const Texte& a) { return meme_texte(a, t); };
  affiches_.erase(std::remove_if(affiches_.begin(), affiches_.end(), meme), affiches_.end());
  if (t.color != 0) affiches_.push_back(t);
}

void Lecteur::signe(int rang) {
  if (std::find(signes_.begin(), signes_.end(), rang) == signes_.end()) signes_.push_back(rang);
}

std::string Lecteur::effacer(int g, int h, int d, int b) {
  bool tout = g <= 0 && h <= 0 && d >= largeur_ - 1 && b >= hauteur_ - 1;
  if (!tout) {
    auto dedans = [&](const Texte& t) { return t.x >= g && t.x <= d && t.y >= h && t.y <= b; };
    affiches_.erase(std::remove_if(affiches_.begin(), affiches_.end(), dedans), affiches_.end());
    return "";
  }
  bool bordure = std::any_of(affiches_.begin(), affiches_.end(),
                             [](const Texte& t) { return t.font == 2 && rogner(t.s) == "."; });
  std::vector<Texte> non_lus;
  for (const Texte& t : affiches_)
    if (std::none_of(lus_.begin(), lus_.end(), [&](const Texte& l) { return meme_texte(l, t); }))
      non_lus.push_back(t);
  if (!non_lus.empty()) non_lues_.push_back(non_lus);
  lus_.clear();
  if (non_lues_.size() > 12) non_lues_.erase(non_lues_.begin());
  affiches_.clear();
  ecran_neuf_ = true;
  signes_dits_.clear();
  if (!bordure) return "";
  std::vector<std::string> phrases;
  for (const auto& page : non_lues_)
    for (const auto& p : lire_ecran(page, largeur_, hauteur_)) ajouter(phrases, p);
  non_lues_.clear();
  dernieres_.clear();
  return joindre(phrases);
}

// A sentence is known by its words, the place of its first line and the
// sentence before it in its area: the same words after a new question are
// said again, a prompt whose echo changed is not. Whenever something new
// is said of the page, the top bar's keys follow it, so that every step
// ends on the keys that go on.
std::string Lecteur::attente() {
  std::vector<std::string> dites, cles;
  std::string avant[3];
  std::vector<Phrase> phrases = lecture(affiches_, hauteur_);
  bool nouveau = false;
  for (const Phrase& p : phrases) {
    std::string& precedente = avant[p.lieu / 100000];
    std::string cle = std::to_string(p.lieu) + "|" + precedente + "|" + p.s;
    precedente = p.s;
    bool neuve = ecran_neuf_ || std::find(dernieres_.begin(), dernieres_.end(), cle) == dernieres_.end();
    if (!p.touches) nouveau = nouveau || neuve;
    if (neuve || (p.touches && nouveau)) dites.push_back(p.s);
    cles.push_back(cle);
  }
  if (!signes_.empty() && signes_ != signes_dits_) {
    dites.insert(dites.begin(), dire_colonnes(signes_));
    signes_dits_ = signes_;
  }
  signes_.clear();
  dernieres_ = cles;
  ecran_neuf_ = false;
  lus_ = affiches_;
  non_lues_.clear();
  return joindre(dites);
}

}  // namespace parole
