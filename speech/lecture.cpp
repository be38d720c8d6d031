// The reading rules and the screen model: texts grouped into lines, overlays
// merged, lines said as a teacher says them, sentences put in reading order.
#include "speech/lecture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

namespace parole {
namespace {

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

std::string rogner(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// ---- One line

// Operators standing alone: the operation shown on three lines.
const struct { const char* signe; const char* mot; } OPERATEURS[] = {
    {"+", "plus"}, {"-", "moins"}, {"x", "fois"}, {"/", "divisé par"}, {"=", "égale"}};

// Words of the headings, written in capitals without their accents.
const struct { const char* sans; const char* avec; } ACCENTS[] = {
    {"termine", "terminé"},         {"presentation", "présentation"}, {"bientot", "bientôt"},
    {"resultats", "résultats"},     {"a", "à"},                       {"precedent", "précédent"},
    {"etape", "étape"},             {"ecran", "écran"},                {"depart", "départ"},
    {"deplacer", "déplacer"},
};

const char* const ORDINAUX[] = {"",         "premier",   "deuxième", "troisième", "quatrième",
                                "cinquième", "sixième",  "septième", "huitième",  "neuvième",
                                "dixième"};

// Each match of motif in s replaced by what remplacement appends to r.
template <class Remplacement>
std::string remplacer(const std::string& s, const std::regex& motif, Remplacement remplacement) {
  std::string r;
  auto debut = s.cbegin();
  std::smatch m;
  while (std::regex_search(debut, s.cend(), m, motif)) {
    r.append(debut, m[0].first);
    remplacement(m, r);
    debut = m[0].second;
  }
  r.append(debut, s.cend());
  return r;
}

// Ordinals written with figures: 1er, 1ère, 2ème, 2e, 3ème ...
std::string ordinaux(std::string s) {
  static const std::regex premiere(R"(\b1ère\b)"), premier(R"(\b1er\b)");
  static const std::regex autres(R"(\b([2-9]|10)(ème|e)\b)");
  s = std::regex_replace(std::regex_replace(s, premiere, "première"), premier, "premier");
  return remplacer(s, autres, [](const std::smatch& m, std::string& r) { r += ORDINAUX[std::stoi(m[1].str())]; });
}

// A number written in groups of three with blanks is one number.
std::string nombres(const std::string& s) {
  static const std::regex groupes(R"(\b\d{1,3}(?: \d{3})+\b)");
  return remplacer(s, groupes, [](const std::smatch& m, std::string& r) {
    for (char c : m.str())
      if (c != ' ') r += c;
  });
}

// A heading in capitals reads as a sentence: small letters, the accents put
// back, a capital first letter.
std::string titre(const std::string& s) {
  std::string bas;
  for (unsigned char c : s) bas += (char)std::tolower(c);
  static const std::regex mot(R"([a-z]+)");
  std::string r = remplacer(bas, mot, [](const std::smatch& m, std::string& r) {
    std::string w = m.str();
    for (const auto& a : ACCENTS)
      if (w == a.sans) w = a.avec;
    r += w;
  });
  if (!r.empty()) r[0] = (char)std::toupper((unsigned char)r[0]);
  return r;
}

// Words in capitals within a line ("original : LE CALCULIN") read as words.
std::string mots_en_capitales(const std::string& s) {
  static const std::regex mot(R"(\b[A-Z]{2,}\b)");
  return remplacer(s, mot, [](const std::smatch& m, std::string& r) {
    r += titre(m.str());
    r[r.size() - m.length()] = (char)std::tolower((unsigned char)r[r.size() - m.length()]);
  });
}

bool en_capitales(const std::string& s) {
  int lettres = 0;
  for (unsigned char c : s) lettres += std::isupper(c) ? 1 : 0;
  return lettres >= 2 && !a_minuscule(s);
}

// The rules of a line, in the order they apply.
struct Regle {
  std::regex motif;
  const char* par;
};
const std::vector<Regle>& regles_avant() {
  static const std::vector<Regle> r = {
      {std::regex("''"), ""},
      {std::regex(R"(\(o/n\))"), "tapez o pour oui, n pour non"},
      {std::regex(R"(\bprec:p\b)"), "précédent : p"},
      {std::regex(R"(^esc- *)"), "Échap : "},
      {std::regex(R"(^(\d+)- +)"), "$1 : "},
      {std::regex(R"(\b(ESC|esc)\b)"), "Échap"},
      {std::regex(R"(\bENTREE\b)"), "Entrée"},
      {std::regex(R"(\bESPACE\b)"), "Espace"},
  };
  return r;
}
const std::vector<Regle>& regles_operateurs() {
  static const std::vector<Regle> r = {
      // Years apart are a span of time, other numbers a subtraction.
      {std::regex(R"(\b((?:19|20)\d\d) - ((?:19|20)\d\d)\b)"), "$1 à $2"},
      {std::regex(R"((\d) ?- ?(\d))"), "$1 moins $2"},
      {std::regex(R"((\d) ?x ?(\d))"), "$1 fois $2"},
      {std::regex(R"(([A-Za-z\d]) ?\+ ?([A-Za-z\d]))"), "$1 plus $2"},
      {std::regex(R"(([A-Za-z\d]) / ([A-Za-z\d]))"), "$1 divisé par $2"},
      {std::regex(R"((\d)/(\d))"), "$1 divisé par $2"},
  };
  return r;
}

std::string appliquer(std::string s, const std::vector<Regle>& regles) {
  for (const Regle& r : regles) s = std::regex_replace(s, r.motif, r.par);
  return s;
}

std::string espaces_simples(const std::string& s) {
  static const std::regex blancs(" +");
  return rogner(std::regex_replace(s, blancs, " "));
}

}  // namespace

std::string dire_ligne(const std::string& ligne) {
  std::string s = espaces_simples(ligne);
  for (const auto& o : OPERATEURS)
    if (s == o.signe) return o.mot;
  s = appliquer(s, regles_avant());
  s = nombres(ordinaux(s));
  s = appliquer(s, regles_operateurs());
  if (en_capitales(s)) return rogner(titre(s));
  return rogner(mots_en_capitales(s));
}

namespace {

// ---- Screens

enum class Zone { barre, page, texte };

bool decoration(const Texte& t) {
  std::string s = rogner(t.s);
  for (const auto& o : OPERATEURS)
    if (s == o.signe) return false;
  return !a_lettre_ou_chiffre(s);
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

std::vector<Ligne> lignes(const std::vector<Texte>& textes, int hauteur) {
  std::vector<Ligne> ls;
  for (const Texte& t : textes) {
    if (t.color == 0 || decoration(t)) continue;
    Zone z = zone(t, hauteur);
    bool grand = t.font != 2;
    // Texts on one row far apart (a prompt and the entry it echoes) are
    // cells of their own; texts laid over one another make one line.
    double marge = 3.0 * t.w / std::max<size_t>(1, caracteres(t.s).size());
    auto meme = std::find_if(ls.begin(), ls.end(), [&](const Ligne& l) {
      if (l.zone != z || l.grand != grand || std::abs(l.y - t.y) > 2) return false;
      return std::any_of(l.textes.begin(), l.textes.end(), [&](const Texte* a) {
        return t.x <= a->x + a->w + marge && t.x + t.w + marge >= a->x;
      });
    });
    if (meme == ls.end()) ls.push_back({z, grand, t.y, t.x, {&t}, ""});
    else meme->textes.push_back(&t);
  }
  // Cells of one row may stand a pixel or two apart: they take the row's height.
  for (size_t i = 0; i < ls.size(); ++i) {
    ls[i].brut = fusionner(ls[i].textes);
    for (size_t j = 0; j < i; ++j)
      if (ls[j].zone == ls[i].zone && std::abs(ls[j].y - ls[i].y) <= 2) {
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

bool finit_phrase(const std::string& s) {
  return !s.empty() && std::string(".!?:;,").find(s.back()) != std::string::npos;
}

const char* const PETITS_MOTS[] = {"DU", "DES", "DE", "LA", "LE", "LES", "SUR", "AU", "ET", "A"};

// Heading lines on one title page continue one another when the first is a
// single word or ends on a small word, or when the next starts small.
bool titre_continue(const std::string& avant, const std::string& apres) {
  if (apres.empty()) return false;
  if (!avant.empty() && avant.back() == ':') return true;
  unsigned char c = (unsigned char)apres[0];
  bool nombre_seul = std::isdigit(c) && apres.find(' ') == std::string::npos;
  if (nombre_seul || est_minuscule(caracteres(apres)[0])) return true;
  if (!en_capitales(avant) || !en_capitales(apres)) return false;
  if (avant.find(' ') == std::string::npos) return true;
  std::string dernier = avant.substr(avant.rfind(' ') + 1);
  for (const char* m : PETITS_MOTS)
    if (dernier == m) return true;
  return false;
}

// A sentence, and where on the screen its first line stands.
struct Phrase {
  std::string s;
  bool question;
  int lieu;
};

int lieu(const Ligne& l) { return (int)l.zone * 100000 + l.y; }

// A sentence starts with a capital, as said aloud after a stop.
std::string capitale(std::string s) {
  if (s.rfind("é", 0) == 0) return "É" + s.substr(2);
  if (!s.empty()) s[0] = (char)std::toupper((unsigned char)s[0]);
  return s;
}

void clore(std::vector<Phrase>& ps, std::string& s, bool& question, int ou) {
  s = capitale(rogner(s));
  if (s.empty()) return;
  if (!finit_phrase(s)) s += '.';
  if (s.back() == ',' || s.back() == ':' || s.back() == ';') s.back() = '.';
  ps.push_back({s, question, ou});
  s.clear();
  question = false;
}

// Lines of the page and of the text area: a word cut at the end of a line
// joins its end on the next; a line that starts with a capital after a line
// without a stop starts a sentence; each menu entry is a sentence, and so is
// each cell of a row; a number alone under words is what they announce.
std::vector<Phrase> corps(const std::vector<Ligne>& ls) {
  static const std::regex entree(R"(^\s*(\d+|esc)- )");
  std::vector<Phrase> ps;
  std::string s;
  bool question = false;
  const Ligne* precedente = nullptr;
  bool apres_operateur = false;
  int ou = 0;
  for (const Ligne& l : ls) {
    if (l.zone == Zone::barre || l.grand) continue;
    std::string dit = dire_ligne(l.brut);
    if (dit.empty()) continue;
    bool meme_rang = precedente && precedente->zone == l.zone && std::abs(precedente->y - l.y) <= 2;
    precedente = &l;
    bool nombre_seul = dit.find_first_not_of("0123456789") == std::string::npos;
    unsigned char fin = s.empty() ? 0 : (unsigned char)s.back();
    if (meme_rang) clore(ps, s, question, ou);
    else if (nombre_seul && !apres_operateur && (std::isalpha(fin) || fin >= 0x80)) s += " :";
    apres_operateur = std::any_of(std::begin(OPERATEURS), std::end(OPERATEURS),
                                  [&](const auto& o) { return dit == o.mot; });
    unsigned char avant_tiret = s.size() >= 2 ? (unsigned char)s[s.size() - 2] : 0;
    bool coupe = s.size() >= 2 && s.back() == '-' && (std::isalpha(avant_tiret) || avant_tiret >= 0x80) &&
                 est_minuscule(caracteres(dit)[0]);
    bool nouvelle = std::regex_search(l.brut, entree) ||
                    (!s.empty() && !finit_phrase(s) && !est_minuscule(caracteres(dit)[0]) &&
                     !std::isdigit((unsigned char)dit[0]) && dit.find(' ') != std::string::npos);
    if (coupe) {
      s.pop_back();
      s += dit;
    } else {
      if (nouvelle || (finit_phrase(s) && std::string(".!?").find(s.back()) != std::string::npos))
        clore(ps, s, question, ou);
      if (s.empty()) ou = lieu(l);
      s += (s.empty() ? "" : " ") + dit;
    }
    if (l.brut.find('?') != std::string::npos || l.brut.find("(o/n)") != std::string::npos ||
        l.brut.find("Tapez") != std::string::npos)
      question = true;
  }
  clore(ps, s, question, ou);
  return ps;
}

std::vector<Phrase> titres(const std::vector<Ligne>& ls) {
  std::vector<Phrase> faites;
  std::string s, avant;
  bool q = false;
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
      clore(faites, s, q, ou);
      s = dit;
      ou = lieu(l);
    }
    avant = brut;
  }
  clore(faites, s, q, ou);
  return faites;
}

std::vector<Phrase> barre(const std::vector<Ligne>& ls) {
  std::vector<Phrase> ps;
  for (const Ligne& l : ls) {
    if (l.zone != Zone::barre || l.grand) continue;
    static const std::regex groupes("   +");
    std::string s = dire_ligne(std::regex_replace(l.brut, groupes, ", "));
    bool q = false;
    clore(ps, s, q, lieu(l));
  }
  return ps;
}

// The screen's sentences in reading order, each said once.
std::vector<Phrase> lecture(const std::vector<Texte>& textes, int hauteur) {
  std::vector<Ligne> ls = lignes(textes, hauteur);
  std::vector<Phrase> r;
  auto ajouter = [&](const Phrase& p) {
    if (std::none_of(r.begin(), r.end(), [&](const Phrase& q) { return q.s == p.s; })) r.push_back(p);
  };
  for (const auto& t : titres(ls)) ajouter(t);
  std::vector<Phrase> c = corps(ls);
  for (const auto& p : c)
    if (!p.question) ajouter(p);
  for (const auto& b : barre(ls)) ajouter(b);
  for (const auto& p : c)
    if (p.question) ajouter(p);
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
  static const char* const RANGS[] = {
      "unités",           "dizaines",         "centaines",           "milliers",
      "dizaines de mille", "centaines de mille", "millions",          "dizaines de millions",
      "centaines de millions", "milliards",   "dizaines de milliards", "centaines de milliards",
      "billions"};
  static const char* const NOMBRES[] = {"zéro", "un",   "deux",   "trois",    "quatre", "cinq",
                                        "six",  "sept", "huit",   "neuf",     "dix",    "onze",
                                        "douze", "treize", "quatorze", "quinze"};
  if (rang < 0 || rang > 12 || valeur < 0 || valeur > 15) return "";
  return std::string(RANGS[rang]) + " : " + NOMBRES[valeur];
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
}

// A text drawn in black wipes the same text drawn there before.
void Lecteur::texte(const Texte& t) {
  auto meme = [&](const Texte& a) { return meme_texte(a, t); };
  affiches_.erase(std::remove_if(affiches_.begin(), affiches_.end(), meme), affiches_.end());
  if (t.color != 0) affiches_.push_back(t);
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
// said again, a prompt whose echo changed is not.
std::string Lecteur::attente() {
  std::vector<std::string> dites, cles;
  std::string avant[3];
  for (const Phrase& p : lecture(affiches_, hauteur_)) {
    std::string& precedente = avant[p.lieu / 100000];
    std::string cle = std::to_string(p.lieu) + "|" + precedente + "|" + p.s;
    precedente = p.s;
    if (ecran_neuf_ || std::find(dernieres_.begin(), dernieres_.end(), cle) == dernieres_.end())
      dites.push_back(p.s);
    cles.push_back(cle);
  }
  dernieres_ = cles;
  ecran_neuf_ = false;
  lus_ = affiches_;
  non_lues_.clear();
  return joindre(dites);
}

}  // namespace parole
