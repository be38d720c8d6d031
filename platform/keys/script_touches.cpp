// Key scripts. A script is a list of tokens separated by
// white space: one printable character as typed, a key name in angle brackets
// (<Enter>, <F1>, <KP5> ...), a digit-row key with the character its layout
// types (<2:é>, the 2 key of a French keyboard), a tap <Tap X Y> at a point
// of the screen, or @N before a key to type it N ms after the previous read.
// '#' starts a comment that runs to the end of the line.
#include "platform/keys/touches.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <stdexcept>

#include "langue/langue.h"
#include "platform/keys/codes_touches.h"
#include "platform/run/sortie.h"
#include "platform/core/utf8.h"

namespace plat {

namespace {

struct Nom {
  const char* nom;
  int code;   // a character code
  int scan;   // or, when code is CODE_ETENDU, an extended key's scan code
};

// Keypad keys are those of Num Lock off: the navigation keys' scan codes.
const Nom NOMS[] = {
    {"enter", TOUCHE_ENTREE, 0},
    {"esc", TOUCHE_ECHAP, 0},
    {"space", TOUCHE_ESPACE, 0},
    {"sp", TOUCHE_ESPACE, 0},
    {"backspace", TOUCHE_EFFACE, 0},
    {"tab", TOUCHE_TAB, 0},
    {"lt", '<', 0},
    {"gt", '>', 0},
    {"hash", '#', 0},
    {"at", '@', 0},
    {"up", CODE_ETENDU, SCAN_HAUT},
    {"down", CODE_ETENDU, SCAN_BAS},
    {"left", CODE_ETENDU, SCAN_GAUCHE},
    {"right", CODE_ETENDU, SCAN_DROITE},
    {"home", CODE_ETENDU, SCAN_ORIGINE},
    {"end", CODE_ETENDU, SCAN_FIN},
    {"pgup", CODE_ETENDU, SCAN_PAGE_HAUT},
    {"pgdn", CODE_ETENDU, SCAN_PAGE_BAS},
    {"ins", CODE_ETENDU, SCAN_INSER},
    {"del", CODE_ETENDU, SCAN_SUPPR},
    {"f1", CODE_ETENDU, SCAN_F1},     {"f2", CODE_ETENDU, SCAN_F1 + 1}, {"f3", CODE_ETENDU, SCAN_F1 + 2},
    {"f4", CODE_ETENDU, SCAN_F1 + 3}, {"f5", CODE_ETENDU, SCAN_F1 + 4}, {"f6", CODE_ETENDU, SCAN_F1 + 5},
    {"f7", CODE_ETENDU, SCAN_F1 + 6}, {"f8", CODE_ETENDU, SCAN_F1 + 7}, {"f9", CODE_ETENDU, SCAN_F1 + 8},
    {"f10", CODE_ETENDU, SCAN_F10},
    {"kp0", CODE_ETENDU, SCAN_INSER},
    {"kp1", CODE_ETENDU, SCAN_FIN},
    {"kp2", CODE_ETENDU, SCAN_BAS},
    {"kp3", CODE_ETENDU, SCAN_PAGE_BAS},
    {"kp4", CODE_ETENDU, SCAN_GAUCHE},
    {"kp5", CODE_ETENDU, SCAN_CENTRE},
    {"kp6", CODE_ETENDU, SCAN_DROITE},
    {"kp7", CODE_ETENDU, SCAN_ORIGINE},
    {"kp8", CODE_ETENDU, SCAN_HAUT},
    {"kp9", CODE_ETENDU, SCAN_PAGE_HAUT},
};

// The characters of a script, one at a time: a text in memory or a file.
// (Plain C files rather than the C++ streams, whose locale machinery would
// weigh some 200 KB in the page.)
class Source {
 public:
  virtual ~Source() = default;
  virtual int lire() = 0;  // the next byte, EOF at the end
};

class SourceTexte : public Source {
 public:
  explicit SourceTexte(const std::string& s) : s_(s) {}
  int lire() override { return i_ < s_.size() ? (unsigned char)s_[i_++] : EOF; }

 private:
  const std::string& s_;
  size_t i_ = 0;
};

class SourceFichier : public Source {
 public:
  explicit SourceFichier(std::FILE* f = nullptr) : f_(f) {}
  int lire() override { return f_ ? std::getc(f_) : EOF; }
  std::FILE* f_;
};

std::deque<Frappe> script;  // keys read and not yet typed: a line's worth when a file is the source
bool depuis_entree = false;
bool (*fin_demandee)() = nullptr;  // standard input: a signal ends the script when it says so
SourceFichier source;       // the script file, read a line at a time as keys are needed
bool depuis_fichier = false;

std::string minuscules(std::string s) {
  for (char& c : s) c = (char)std::tolower((unsigned char)c);
  return s;
}

// Decodes one UTF-8 character filling the whole token; false otherwise.
bool un_caractere(const std::string& t, uint32_t& point) {
  const int n = decode_utf8((const unsigned char*)t.data(), t.size(), point);
  return n > 0 && (size_t)n == t.size();
}

int code_du_caractere(const std::string& t, const std::string& jeton) {
  uint32_t point = 0;
  int code = un_caractere(t, point) ? code_caractere(point) : -1;
  if (code < 0) throw std::invalid_argument(formater(traduire("touche invalide : %s"), jeton.c_str()));
  return code;
}

// <D:C>: the digit-row key D typing the character C.
bool touche_de_rangee(const std::string& nom, const std::string& jeton, Frappe& f) {
  if (nom.size() < 3 || nom[1] != ':' || !std::isdigit((unsigned char)nom[0])) return false;
  f.codes = {nom[0]};
  f.caractere = code_du_caractere(nom.substr(2), jeton);
  return true;
}

void lire_jeton(const std::string& t, Frappe& f) {
  if (t.size() > 2 && t.front() == '<' && t.back() == '>') {
    std::string nom = t.substr(1, t.size() - 2);
    if (touche_de_rangee(nom, t, f)) return;
    nom = minuscules(nom);
    for (const Nom& n : NOMS)
      if (nom == n.nom) {
        f.codes = n.code != CODE_ETENDU ? std::vector<int>{n.code} : std::vector<int>{CODE_ETENDU, n.scan};
        return;
      }
    throw std::invalid_argument(formater(traduire("touche inconnue : %s"), t.c_str()));
  }
  f.codes = {code_du_caractere(t, t)};
}

bool jeton_suivant(Source& in, std::string& t);

// A coordinate of a tap: 0 to 9999.
bool coordonnee(const std::string& t, int& v) {
  if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos) return false;
  v = std::atoi(t.c_str());
  return true;
}

// "<Tap X Y>" spans three tokens; t is the first, the two others follow in in.
void lire_tap(const std::string& t, Source& in, Frappe& f) {
  std::string x, y;
  jeton_suivant(in, x);
  jeton_suivant(in, y);
  if (y.size() < 2 || y.back() != '>' || !coordonnee(x, f.tap_x) ||
      !coordonnee(y.substr(0, y.size() - 1), f.tap_y))
    throw std::invalid_argument(formater(traduire("touche invalide : %s"), (t + " " + x + " " + y).c_str()));
}

// One token: a key appended to sortie, or an @N that the next key takes
// (attente keeps it, to name it if no key follows). A tap reads its point
// from in.
void analyser_jeton(std::string t, Source& in, std::vector<Frappe>& sortie, double& apres,
                    std::string& attente) {
  if (t.size() > 1 && t[0] == '@') {
    size_t k = 1;
    while (k < t.size() && std::isdigit((unsigned char)t[k])) ++k;
    if (k == 1) throw std::invalid_argument(formater(traduire("touche invalide : %s"), t.c_str()));
    apres = std::strtod(t.substr(1, k - 1).c_str(), nullptr);
    attente = t;
    if (k == t.size()) return;  // the key follows as the next token
    t = t.substr(k);
  }
  Frappe f;
  if (minuscules(t) == "<tap") lire_tap(t, in, f);
  else lire_jeton(t, f);
  f.apres = apres;
  apres = -1;
  attente.clear();
  sortie.push_back(f);
}

// The next token of a script, comments skipped; false at its end.
bool jeton_suivant(Source& in, std::string& t) {
  t.clear();
  for (int c = in.lire(); c != EOF; c = in.lire()) {
    if (c == '#') {
      while (c != EOF && c != '\n') c = in.lire();
      if (!t.empty()) return true;
      if (c == EOF) break;
    } else if (std::isspace(c)) {
      if (!t.empty()) return true;
    } else {
      t += (char)c;
    }
  }
  return !t.empty();
}

// Tokens of in, up to and with the next key.
bool analyser_jusqu_a_une_touche(Source& in, std::vector<Frappe>& sortie, double& apres,
                                 std::string& attente) {
  std::string t;
  const size_t avant = sortie.size();
  while (sortie.size() == avant && jeton_suivant(in, t)) analyser_jeton(t, in, sortie, apres, attente);
  return sortie.size() > avant;
}

void analyser_ligne(const std::string& ligne, std::vector<Frappe>& sortie, double& apres,
                    std::string& attente) {
  SourceTexte in(ligne);
  while (analyser_jusqu_a_une_touche(in, sortie, apres, attente)) {
  }
}

// Reads the script file up to the next key or its end: the file was checked
// whole before the run, and memory holds one key, however long the run.
bool lire_source() {
  double apres = -1;
  std::string attente;
  std::vector<Frappe> frappes;
  for (;;) {
    try {
      if (!analyser_jusqu_a_une_touche(source, frappes, apres, attente)) return false;
      script.insert(script.end(), frappes.begin(), frappes.end());
      return true;
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "boulier: %s\n", e.what());
    }
  }
}

// Reads standard input up to the next key or its end; a bad token there is
// reported and skipped, since the keys already read have been typed.
bool lire_entree() {
  std::string ligne;
  char c;
  double apres = -1;
  std::string attente;
  for (;;) {
    ssize_t n = read(0, &c, 1);
    if (n < 0 && errno == EINTR) {
      if (fin_demandee && fin_demandee()) return false;
      continue;
    }
    if (n < 0) lecture_echec("-", errno);  // not its end: the keys still to come are lost
    if (n <= 0 && ligne.empty()) return false;
    if (n > 0 && c != '\n') { ligne += c; continue; }
    std::vector<Frappe> frappes;
    try {
      analyser_ligne(ligne, frappes, apres, attente);
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "boulier: %s\n", e.what());
    }
    ligne.clear();
    script.insert(script.end(), frappes.begin(), frappes.end());
    if (!frappes.empty()) return true;
    if (n <= 0) return false;
  }
}

}  // namespace

// Every line of a script, its keys appended to sortie (or dropped when
// garder is false, to check a file of any length in little memory).
static void analyser_flux(Source& in, std::vector<Frappe>& sortie, bool garder) {
  double apres = -1;
  std::string attente;
  while (analyser_jusqu_a_une_touche(in, sortie, apres, attente))
    if (!garder) sortie.clear();
  if (!attente.empty()) throw std::invalid_argument(formater(traduire("aucune touche après %s"), attente.c_str()));
}

std::vector<Frappe> analyser_touches(const std::string& texte) {
  SourceTexte in(texte);
  std::vector<Frappe> sortie;
  analyser_flux(in, sortie, true);
  return sortie;
}

void verifier_touches(std::FILE* f) {
  SourceFichier in(f);
  std::vector<Frappe> lues;
  analyser_flux(in, lues, false);
}

void script_vider() {
  script.clear();
  depuis_entree = false;
  depuis_fichier = false;
  if (source.f_) std::fclose(source.f_);
  source.f_ = nullptr;
}
void script_ajouter(const std::vector<Frappe>& f) { script.insert(script.end(), f.begin(), f.end()); }
void script_depuis_entree(bool oui, bool (*fin)()) {
  depuis_entree = oui;
  fin_demandee = fin;
}

bool script_depuis_fichier(const std::string& chemin) {
  if (source.f_) std::fclose(source.f_);
  source.f_ = std::fopen(chemin.c_str(), "rb");
  depuis_fichier = source.f_ != nullptr;
  return depuis_fichier;
}

// A file never blocks: it is read whenever the keys read so far are typed.
const Frappe* script_prochaine(bool lire) {
  if (script.empty() && depuis_fichier && !lire_source()) depuis_fichier = false;
  if (lire && script.empty() && depuis_entree && !lire_entree()) depuis_entree = false;
  return script.empty() ? nullptr : &script.front();
}

bool script_suivante(Frappe& f) {
  if (!script_prochaine(true)) return false;
  f = script.front();
  script.pop_front();
  return true;
}

bool script_epuise() {
  script_prochaine(false);
  return script.empty() && !depuis_entree && !depuis_fichier;
}

}  // namespace plat
