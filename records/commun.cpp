// What every store of the records shares, on disk or in the page: the
// words stored for genres, outcomes and series, the rules of a learner's
// name and of adding one, the date, the default place of the database.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

#include "langue/langue.h"
#include "platform/graphics.h"
#include "records/noms_egaux.h"
#include "records/registre.h"

namespace records {

namespace {

// Words stored; the HTML report shows the operations' through the catalogue.
const char* const OPERATIONS[] = {N_("addition"), N_("soustraction"), N_("multiplication"), N_("division")};
const char* const GENRES[] = {"exercice", "lecon", "calcul", "guide", "presentation"};
const char* const SUITES[] = {"suivant", "recommence", "solution"};

// The place of a word in its list; 0 when it is not there.
template <size_t N>
int place(const char* const (&liste)[N], const std::string& mot) {
  for (size_t i = 0; i < N; ++i)
    if (mot == liste[i]) return (int)i;
  return 0;
}

}  // namespace

const char* nom_genre(Genre g) { return GENRES[(int)g]; }
const char* nom_suite(Suite s) { return SUITES[(int)s]; }
Genre genre_nomme(const std::string& mot) { return (Genre)place(GENRES, mot); }
Suite suite_nommee(const std::string& mot) { return (Suite)place(SUITES, mot); }

int operation_nommee(const std::string& mot) {
  for (int i = 0; i < 4; ++i)
    if (mot == OPERATIONS[i]) return i;
  return -1;
}

const char* nom_operation(int operation) {
  return operation >= 0 && operation < 4 ? OPERATIONS[operation] : "";
}

std::string nom_serie(int serie) {
  if (serie < 1 || serie > NOMBRE_SERIES) return "";
  return std::string(OPERATIONS[(serie - 1) / 2]) + " niveau " + std::to_string((serie - 1) % 2 + 1);
}

namespace {

// Why the text cannot be a name (not UTF-8, a control character), or "";
// its characters counted into caracteres.
std::string refus_du_texte(const std::string& nom, int& caracteres) {
  const unsigned char* p = (const unsigned char*)nom.data();
  size_t i = 0;
  caracteres = 0;
  while (i < nom.size()) {
    uint32_t point = 0;
    int n = plat::decode_utf8(p + i, nom.size() - i, point);
    if (n == 0) return traduire("le nom n'est pas un texte UTF-8 valide");
    if (point < 0x20 || (point >= 0x7F && point < 0xA0)) return traduire("le nom contient un caractère de contrôle");
    i += (size_t)n;
    ++caracteres;
  }
  return "";
}

}  // namespace

std::string verifier_nom(std::string& nom) {
  size_t debut = nom.find_first_not_of(' '), fin = nom.find_last_not_of(' ');
  nom = debut == std::string::npos ? std::string() : nom.substr(debut, fin - debut + 1);
  if (nom.empty()) return traduire("le nom est vide");
  int caracteres = 0;
  const std::string refus = refus_du_texte(nom, caracteres);
  if (!refus.empty()) return refus;
  nom = nom_compose(nom);  // an e followed by its accent is one é
  refus_du_texte(nom, caracteres);
  if (caracteres > 20) return traduire("le nom a plus de 20 caractères");
  return "";
}

std::string nom_enregistre(Registre& registre, const std::string& nom) {
  const std::string cle = cle_de_nom(nom);
  for (const Eleve& e : registre.eleves())
    if (cle_de_nom(e.nom) == cle) return e.nom;
  return nom;
}

// The same rules whatever the store: a bad name is refused, a known one
// found again, whatever its case or the form of its accents, only a new one
// stored.
int64_t Registre::ajouter_eleve(std::string nom) {
  std::string refus = verifier_nom(nom);
  if (!refus.empty()) {
    erreur_ = refus;
    return 0;
  }
  if (int64_t id = trouver_eleve(nom_enregistre(*this, nom))) return id;
  return inserer_eleve(nom);
}

bool Registre::renommer_eleve(const std::string& nom, std::string nouveau) {
  const int64_t id = trouver_eleve(nom_enregistre(*this, nom));
  if (!id) {
    erreur_ = "aucun élève ne s'appelle « " + nom + " »";
    return false;
  }
  const std::string refus = verifier_nom(nouveau);
  if (!refus.empty()) {
    erreur_ = refus;
    return false;
  }
  const int64_t autre = trouver_eleve(nom_enregistre(*this, nouveau));
  if (autre && autre != id) {
    erreur_ = "« " + nom_enregistre(*this, nouveau) + " » est déjà le nom d'un élève";
    return false;
  }
  return changer_nom(id, nouveau);
}

std::vector<ActiviteEnregistree> Registre::toutes_activites() {
  std::vector<ActiviteEnregistree> liste;
  for (const Eleve& e : eleves())
    for (Activite& a : activites(e)) liste.push_back(ActiviteEnregistree{e, std::move(a)});
  return liste;
}

std::string nouvel_uuid() {
  static std::random_device hasard;  // the system's entropy: two PCs never draw alike
  uint8_t o[16];
  for (int i = 0; i < 16; i += 4) {
    const uint32_t n = hasard();
    for (int k = 0; k < 4; ++k) o[i + k] = (uint8_t)(n >> (8 * k));
  }
  o[6] = (uint8_t)((o[6] & 0x0F) | 0x40);  // version 4
  o[8] = (uint8_t)((o[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static const char* const HEX = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += HEX[o[i] >> 4];
    s += HEX[o[i] & 15];
  }
  return s;
}

std::unique_ptr<Registre> Registre::ouvrir_pour_commande(const std::string& chemin, bool creer_dossier) {
  std::string erreur;
  auto registre = ouvrir(chemin, erreur, creer_dossier);
  if (!registre) std::fprintf(stderr, "boulier: %s\n", erreur.c_str());
  return registre;
}

std::string maintenant_iso() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // The offset from UTC as ISO 8601 writes it, +01:00. Written out rather
  // than by strftime, whose runtime weighs some 7 KB of script in the page.
  const int decalage = (int)(local.tm_gmtoff / 60), minutes = decalage < 0 ? -decalage : decalage;
  char texte[96];
  std::snprintf(texte, sizeof texte, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, decalage < 0 ? '-' : '+',
                minutes / 60, minutes % 60);
  return texte;
}

std::string chemin_par_defaut() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string dossier;
  if (xdg && xdg[0] == '/') {
    dossier = xdg;  // a relative XDG_DATA_HOME is to be ignored
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) return "";
    dossier = std::string(home) + "/.local/share";
  }
  return dossier + "/boulier/resultats.sqlite";
}

Maitrises maitrises_rejouees(const std::vector<Activite>& activites) {
  Maitrises m;
  for (const Activite& a : activites)
    for (const Etape& t : a.etapes) observer(m, t.competences, t.juste, a.debut.substr(0, 10));
  return m;
}

Maitrises Registre::maitrises(const Eleve& e) { return maitrises_rejouees(activites(e)); }

}  // namespace records
