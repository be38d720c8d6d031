// The catalogues built into the program and their lookup. A .mo file holds
// its message ids sorted (msgfmt sorts them), so a lookup is a binary search
// over the ids; a context is written "contexte\4id", plural ids
// "singulier\0pluriel" and their translations one form after another.
#include "langue/langue.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "langue/catalogues.h"

namespace langue {
namespace {

const CatalogueIntegre* actif = nullptr;  // nullptr: French
std::string code_actif = "fr";

uint32_t mot(const CatalogueIntegre& c, uint32_t decalage) {
  uint32_t v = 0;
  if (decalage + 4 <= c.taille) std::memcpy(&v, c.octets + decalage, 4);
  return v;
}

// The string of entry i of the table at decalage, nullptr if it lies outside.
const char* chaine(const CatalogueIntegre& c, uint32_t table, uint32_t i, uint32_t* longueur = nullptr) {
  const uint32_t l = mot(c, table + 8 * i), o = mot(c, table + 8 * i + 4);
  if (o >= c.taille || l >= c.taille - o) return nullptr;
  if (longueur) *longueur = l;
  return reinterpret_cast<const char*>(c.octets + o);
}

// The translation of a key, or nullptr; *present tells whether the key is
// there at all (translated or not).
const char* chercher(const char* cle, uint32_t* longueur = nullptr, bool* present = nullptr) {
  if (present) *present = false;
  if (!actif || !*cle) return nullptr;
  const CatalogueIntegre& c = *actif;
  uint32_t bas = 0, haut = mot(c, 8);
  const uint32_t ids = mot(c, 12), traductions = mot(c, 16);
  while (bas < haut) {
    const uint32_t milieu = (bas + haut) / 2;
    const char* id = chaine(c, ids, milieu);
    if (!id) return nullptr;
    const int ordre = std::strcmp(cle, id);
    if (ordre == 0) {
      if (present) *present = true;
      const char* t = chaine(c, traductions, milieu, longueur);
      return t && *t ? t : nullptr;
    }
    if (ordre < 0) haut = milieu;
    else bas = milieu + 1;
  }
  return nullptr;
}

// ---- The header's plural rule: "plural=EXPR;", EXPR in C's syntax over n.
struct Regle {
  const char* p;
  unsigned long n;
  bool faute = false;

  void blancs() { while (*p == ' ' || *p == '\t' || *p == '\n') ++p; }
  bool lire(const char* jeton) {
    blancs();
    const size_t l = std::strlen(jeton);
    if (std::strncmp(p, jeton, l) != 0) return false;
    if (l == 1 && (p[1] == '=' || p[1] == jeton[0]) && std::strchr("<>!=&|", jeton[0])) return false;
    p += l;
    return true;
  }
  unsigned long primaire() {
    blancs();
    if (lire("(")) {
      const unsigned long v = condition();
      if (!lire(")")) faute = true;
      return v;
    }
    if (lire("!")) return !primaire();
    if (*p == 'n') return ++p, n;
    if (*p >= '0' && *p <= '9') return std::strtoul(p, const_cast<char**>(&p), 10);
    faute = true;
    return 0;
  }
  // Binary operators by precedence, loosest first.
  unsigned long binaire(int niveau) {
    static const char* const NIVEAUX[][4] = {{"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"},
                                             {"+", "-"}, {"*", "/", "%"}};
    if (niveau == 6) return primaire();
    unsigned long v = binaire(niveau + 1);
    for (;;) {
      const char* op = nullptr;
      for (const char* o : NIVEAUX[niveau])
        if (o && lire(o)) { op = o; break; }
      if (!op) return v;
      const unsigned long w = binaire(niveau + 1);
      v = appliquer(op, v, w);
    }
  }
  unsigned long appliquer(const std::string& op, unsigned long v, unsigned long w) {
    if (op == "||") return v || w;
    if (op == "&&") return v && w;
    if (op == "==") return v == w;
    if (op == "!=") return v != w;
    if (op == "<=") return v <= w;
    if (op == ">=") return v >= w;
    if (op == "<") return v < w;
    if (op == ">") return v > w;
    if (op == "+") return v + w;
    if (op == "-") return v - w;
    if (op == "*") return v * w;
    if (w == 0) return faute = true, 0;  // "/" and "%"
    return op == "/" ? v / w : v % w;
  }
  unsigned long condition() {
    const unsigned long c = binaire(0);
    if (!lire("?")) return c;
    const unsigned long oui = condition();
    if (!lire(":")) faute = true;
    const unsigned long non = condition();
    return c ? oui : non;
  }
};

const char* chercher_entete() {
  if (!actif) return nullptr;
  // The header is the translation of the empty id, the table's first.
  return chaine(*actif, mot(*actif, 16), 0);
}

// The form for n by the active catalogue's rule; French's without one.
unsigned long forme(unsigned long n) {
  const char* entete = chercher_entete();
  const char* regle = entete ? std::strstr(entete, "plural=") : nullptr;
  if (!regle) return n > 1;
  Regle r{regle + 7, n};
  const unsigned long f = r.condition();
  return r.faute ? (n != 1) : f;
}

}  // namespace

bool choisir(const std::string& code) {
  for (int i = 0; i < NOMBRE_CATALOGUES; ++i)
    if (code == CATALOGUES[i].code && mot(CATALOGUES[i], 0) == 0x950412de) {
      actif = &CATALOGUES[i];
      code_actif = code;
      return true;
    }
  actif = nullptr;
  code_actif = "fr";
  return code == "fr";
}

const std::string& courante() { return code_actif; }

bool non_traduit(const char* s) {
  bool present = false;
  const char* t = chercher(s, nullptr, &present);
  return present && (!t || std::strcmp(t, s) != 0);
}

std::vector<std::string> connues() {
  std::vector<std::string> l = {"fr"};
  for (int i = 0; i < NOMBRE_CATALOGUES; ++i) l.push_back(CATALOGUES[i].code);
  return l;
}

std::string reconnaitre(const std::string& valeur) {
  // language[_territory][.codeset][@modifier]: the language alone, then
  // with its territory when a catalogue has it.
  const std::string sans = valeur.substr(0, valeur.find_first_of(".@"));
  const std::string seule = sans.substr(0, sans.find('_'));
  for (const std::string& c : connues())
    if (c == sans) return c;
  for (const std::string& c : connues())
    if (c == seule) return c;
  return "";
}

std::string de_l_environnement() {
  if (const char* l = std::getenv("LANGUAGE")) {
    const std::string liste = l;
    for (size_t debut = 0; debut <= liste.size();) {
      size_t fin = liste.find(':', debut);
      if (fin == std::string::npos) fin = liste.size();
      const std::string c = reconnaitre(liste.substr(debut, fin - debut));
      if (!c.empty()) return c;
      debut = fin + 1;
    }
  }
  for (const char* nom : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(nom);
    if (v && *v) return reconnaitre(v);
  }
  return "";
}

}  // namespace langue

const char* traduire(const char* msgid) {
  if (!msgid) return msgid;
  const char* t = langue::chercher(msgid);
  if (t) return t;
  const char* contexte = std::strchr(msgid, '\4');  // a text marked with C_
  return contexte ? contexte + 1 : msgid;
}

const char* traduire_contexte(const char* contexte, const char* msgid) {
  if (!langue::actif) return msgid;
  const std::string cle = std::string(contexte) + '\4' + msgid;
  const char* t = langue::chercher(cle.c_str());
  return t ? t : msgid;
}

const char* traduire_pluriel(const char* un, const char* plusieurs, unsigned long n) {
  uint32_t longueur = 0;
  const char* t = langue::chercher(un, &longueur);
  if (!t) return n > 1 ? plusieurs : un;
  // The forms follow one another, each ended by its NUL.
  const char* f = t;
  for (unsigned long i = langue::forme(n); i > 0; --i) {
    const char* suivante = f + std::strlen(f) + 1;
    if (suivante >= t + longueur) break;
    f = suivante;
  }
  return f;
}

std::string texte_pour_cent(int n) {
  // TRADUCTION: a percentage; %d the number (French puts a blank before the sign).
  return formater(traduire("%d %%"), n);
}

std::string formater(const char* format, ...) {
  va_list a, b;
  va_start(a, format);
  va_copy(b, a);
  const int n = std::vsnprintf(nullptr, 0, format, a);
  va_end(a);
  std::string s(n > 0 ? (size_t)n : 0, '\0');
  if (n > 0) std::vsnprintf(&s[0], s.size() + 1, format, b);
  va_end(b);
  return s;
}
