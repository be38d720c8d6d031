// The tutor in another language: the choice of language, the catalogues'
// rules, and whole runs in English checked as a learner sees them (every
// text inside the screen, none over another but the overlays that fill a
// text's blanks, no French left).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "abacus/abacus.h"
#include "activities/results/ecrans_resultats.h"
#include "activities/training/entrainement.h"
#include "base/base.h"
#include "langue/langue.h"
#include "platform/run/machine.h"
#include "records/carnet.h"
#include "records/rapport.h"
#include "records/stores/memoire/registre_memoire.h"
#include "tests/records/activites_essai.h"
#include "shell/shell.h"
#include "tests/outils.h"
#include "tests/robot_eleve.h"

namespace {

// ---- The language the environment asks for

struct Environnement {
  const char *language, *lc_all, *lc_messages, *lang;
  const char* attendue;  // "" for none
};

void poser(const char* nom, const char* valeur) {
  if (valeur) setenv(nom, valeur, 1);
  else unsetenv(nom);
}

TEST(Langue, ChoisieParLEnvironnementCommeLesProgrammesGettext) {
  const Environnement CAS[] = {
      {nullptr, nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, nullptr, "C.UTF-8", ""},
      {nullptr, nullptr, nullptr, "en_GB.UTF-8", "en"},
      {nullptr, nullptr, nullptr, "fr_FR@euro", "fr"},
      {"de:en_US:fr", nullptr, nullptr, "fr_FR.UTF-8", "en"},  // the first of the list it speaks
      {"de", nullptr, nullptr, "en_US.UTF-8", "en"},            // none in the list: the locale's
      {"", "fr_CA.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "fr"},  // LC_ALL wins over the others
      {nullptr, "", "en_AU", "fr_FR", "en"},                    // an empty one does not count
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", ""},
  };
  const char* NOMS[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::string avant[4];
  bool avait[4];
  for (int i = 0; i < 4; ++i) {
    const char* v = std::getenv(NOMS[i]);
    avait[i] = v != nullptr;
    avant[i] = v ? v : "";
  }
  for (const Environnement& c : CAS) {
    poser("LANGUAGE", c.language), poser("LC_ALL", c.lc_all);
    poser("LC_MESSAGES", c.lc_messages), poser("LANG", c.lang);
    EXPECT_EQ(langue::de_l_environnement(), c.attendue)
        << (c.language ? c.language : "-") << " " << (c.lc_all ? c.lc_all : "-") << " "
        << (c.lc_messages ? c.lc_messages : "-") << " " << (c.lang ? c.lang : "-");
  }
  for (int i = 0; i < 4; ++i) poser(NOMS[i], avait[i] ? avant[i].c_str() : nullptr);
}

// The program itself: --language, the environment, a bad value.
std::string sortie_de(const std::string& commande, int* statut) {
  std::string s;
  FILE* p = popen((commande + " 2>&1").c_str(), "r");
  char tampon[4096];
  for (size_t n; p && (n = fread(tampon, 1, sizeof tampon, p)) > 0;) s.append(tampon, n);
  *statut = p ? pclose(p) : -1;
  return s;
}

// The program beside the tests.
std::string programme() {
  char chemin[4096];
  const ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
  std::string dossier = n > 0 ? std::string(chemin, (size_t)n) : "./boulier_tests";
  return dossier.substr(0, dossier.rfind('/') + 1) + "boulier";
}

TEST(Langue, AideEtMessagesDansLaLangueChoisie) {
  const std::string prog = programme();
  const struct {
    const char* commande;
    int statut;
    const char* attendu;
  } CAS[] = {
      {"env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C %s --help", 0, "usage : boulier [options]"},
      {"env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 %s --help", 0, "usage: boulier [options]"},
      {"env LANGUAGE=en %s --language=fr --help", 0, "  --mute                 sans son"},
      {"env LANGUAGE=fr %s --help --language=en", 0, "  --mute                 no sound"},
      {"env LANGUAGE=fr %s --help --langue=en", 0, "  --mute                 no sound"},
      {"env LANGUAGE=fr %s --language=de", 2, "boulier: valeur invalide pour --language : de"},
      {"env LANGUAGE=fr %s --language=en --volume=200", 2, "boulier: invalid value for --volume: 200"},
      {"env LANGUAGE=fr %s --language=en --keys=/nulle/part", 2, "boulier: cannot read the key file: /nulle/part"},
  };
  for (const auto& c : CAS) {
    char commande[512];
    std::snprintf(commande, sizeof commande, c.commande, prog.c_str());
    int statut = 0;
    const std::string s = sortie_de(commande, &statut);
    EXPECT_EQ(WEXITSTATUS(statut), c.statut) << commande;
    EXPECT_NE(s.find(c.attendu), std::string::npos) << commande << "\n" << s;
  }
}

// The records', the class lists' and the school server's messages in
// English too: a file that is no database, a name refused in a class list,
// a server's address holding a password.
TEST(Langue, MessagesDesResultatsEnAnglais) {
  DossierTemporaire d;
  { std::ofstream(d / "pas_une_base.sqlite") << "hello\n"; }
  { std::ofstream(d / "classe.txt") << "Léa\nA<b\n"; }
  const std::string prog = programme();
  const struct {
    std::string options;
    const char* attendu;
  } CAS[] = {
      {"--base=" + d / "pas_une_base.sqlite" + " --eleves", "is damaged or is not a database"},
      {"--base=" + d / "r.sqlite" + " --importer-classe=" + d / "classe.txt",
       "line 2: “A<b” refused: the name holds “<”: only letters"},
      {"--base=" + d / "r.sqlite" + " --importer-classe=" + d / "classe.txt", "List "},
      {"--serveur=postgresql://u:secret@h/db --classe=A --eleves", "must not hold a password"},
  };
  for (const auto& c : CAS) {
    const std::string commande = "env LANGUAGE=fr " + prog + " --language=en " + c.options;
    int statut = 0;
    const std::string s = sortie_de(commande, &statut);
    EXPECT_NE(s.find(c.attendu), std::string::npos) << commande << "\n" << s;
    EXPECT_FALSE(en_francais(s)) << commande << "\n" << s;
  }
}

// A learner's language is kept when --language gives it, and comes back with
// the learner in a run without --language; another learner keeps the run's.
TEST(Langue, RetenuePourChaqueEleve) {
  DossierTemporaire d;
  const std::string base = d / "r.sqlite", script = d / "touches.txt";
  { std::ofstream(script) << "<Esc> x x\n"; }  // the title skipped, the two pages to the menu
  const struct {
    const char* options;
    const char* vu;
  } RUNS[] = {
      {"--eleve=Ana --language=en", "MAIN MENU"},
      {"--eleve=Ana", "MAIN MENU"},
      {"--eleve=Bruno", "MENU PRINCIPAL"},
      {"--eleve=Ana --language=fr", "MENU PRINCIPAL"},
      {"--eleve=Ana", "MENU PRINCIPAL"},
  };
  for (const auto& r : RUNS) {
    int statut = 0;
    const std::string s = sortie_de("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C " + programme() +
                                        " --headless --speed=0 --trace=- --base=" + base + " --keys=" + script +
                                        " " + r.options,
                                    &statut);
    EXPECT_EQ(WEXITSTATUS(statut), 0) << r.options << "\n" << s;
    EXPECT_NE(s.find("\"s\":\"" + std::string(r.vu) + "\""), std::string::npos) << r.options;
  }
}

// ---- The catalogue's rules

TEST(Langue, PlurielsContextesEtRetourAuFrancais) {
  langue::choisir("en");
  EXPECT_STREQ(traduire("MENU PRINCIPAL"), "MAIN MENU");
  EXPECT_STREQ(traduire("un texte que le catalogue n'a pas"), "un texte que le catalogue n'a pas");
  EXPECT_STREQ(traduire(""), "");  // the header is no text
  EXPECT_STREQ(traduire(C_("titre", "PRESENTATION")), "MEET");  // a title line, not a heading
  EXPECT_STREQ(traduire("PRESENTATION"), "ABOUT THE ABACUS");
  const struct {
    unsigned long n;
    const char *fr, *en;
  } FORMES[] = {{0, "%s (%d fois)", "%s (%d times)"}, {1, "%s (%d fois)", "%s (%d time)"},
                {2, "%s (%d fois)", "%s (%d times)"}};
  for (const auto& f : FORMES) EXPECT_STREQ(traduire_pluriel(f.fr, f.fr, f.n), f.en) << f.n;
  EXPECT_FALSE(langue::choisir("de"));
  EXPECT_EQ(langue::courante(), "fr");
  for (const auto& f : FORMES) EXPECT_STREQ(traduire_pluriel(f.fr, f.fr, f.n), f.fr) << f.n;
  EXPECT_STREQ(traduire("MENU PRINCIPAL"), "MENU PRINCIPAL");
  EXPECT_STREQ(traduire(C_("titre", "PRESENTATION")), "PRESENTATION");
}

// The letters the hints name are the keys the program reads, in every
// language: retry, course and previous keep r, c and p, and the answers of
// "(o/n)" are two other letters, the language's yes and no.
TEST(Langue, ToucheNommeeToucheLue) {
  const struct {
    const char* indication;
    char touche;
  } INDICATIONS[] = {
      {"solution : une touche   recommencer : r", 'r'},
      {"écran suivant : une touche   cours : c", 'c'},
      {"écran suivant : une touche   précédent : p", 'p'},
      {"écran suivant : ENTREE   précédent : p", 'p'},
      {"prec:p", 'p'},
  };
  for (const std::string& code : langue::connues()) {
    SCOPED_TRACE(code);
    langue::choisir(code);
    std::set<char> lettres;
    for (const auto& i : INDICATIONS) {
      const std::string t = traduire(i.indication);
      EXPECT_EQ(t.back(), i.touche) << t;
      EXPECT_EQ(t[t.size() - 2], t.find(':') == t.size() - 2 ? ':' : ' ') << t;  // the letter stands alone
      lettres.insert(i.touche);
    }
    const std::string question = traduire("(o/n)");
    ASSERT_EQ(question.size(), 5u) << question;
    const char oui = question[1], non = question[3];
    EXPECT_TRUE(OUI(oui) && OUI(std::toupper(oui)) && !OUI(non)) << question;
    EXPECT_EQ(lettres.count(oui) + lettres.count(non), 0u) << question;  // no answer is another key
    EXPECT_NE(oui, non);
  }
  langue::choisir("fr");
}

// The teacher's HTML report in each language: its language declared, every
// word between the tags the catalogue's, the kind of a wrong step and the
// days in the language's forms; the CSV stays the same data in every
// language (its fields are words stored, for a spreadsheet).
TEST(Langue, RapportDansLaLangue) {
  records::RegistreMemoire base;
  const int64_t ana = base.ajouter_eleve("Ana");
  ASSERT_TRUE(base.enregistrer(ana, essai::exercice()));
  ASSERT_TRUE(base.enregistrer(ana, essai::exercice(3, 2, true, "2026-12-22T10:00:00+01:00")));
  const std::string csv = records::rapport_csv(base);
  for (const std::string& code : langue::connues()) {
    if (code == "fr") continue;
    SCOPED_TRACE(code);
    langue::choisir(code);
    const std::string html = records::rapport_html(base);
    EXPECT_NE(html.find("<html lang=\"" + code + "\">"), std::string::npos);
    // The words between the tags, a text a piece (the style sheet aside).
    std::string mots = html.substr(html.find("</style>"));
    for (size_t debut; (debut = mots.find('<')) != std::string::npos;) {
      const size_t fin = mots.find('>', debut);
      mots.replace(debut, fin - debut + 1, "\n");
    }
    std::istringstream lignes(mots);
    for (std::string l; std::getline(lignes, l);) {
      if (!l.empty() && l != "Ana") {
        EXPECT_FALSE(en_francais(l)) << l;
      }
    }
    EXPECT_NE(html.find(traduire("ajout du second nombre")), std::string::npos);
    EXPECT_NE(html.find(formater(traduire("%1$s/%2$s"), "22", "12")), std::string::npos);
    EXPECT_EQ(records::rapport_csv(base), csv);
  }
  langue::choisir("fr");
}

// ---- Whole runs as the learner sees them

// A text on the screen as the trace gave it.
struct Vu {
  Evenement e;
  size_t indice;  // its place in the trace
};

// What the screen shows, followed through the trace and the clears: a text
// drawn again in place and colour replaces the older, a text in black rubs
// out what stands there.
class Ecran {
 public:
  void absorber() {
    const std::vector<Evenement>& t = machine_trace();
    // A trace cleared since (a robot learner clears it each turn) starts again.
    if (t.size() < lus_ || (lus_ > 0 && (t[lus_ - 1].t != dernier_.t || t[lus_ - 1].ev != dernier_.ev))) lus_ = 0;
    for (; lus_ < t.size(); ++lus_) {
      const Evenement& e = dernier_ = t[lus_];
      if (e.ev != "text") continue;
      oter([&](const Evenement& a) {
        return a.x == e.x && a.y == e.y && (e.color == 0 || e.color == a.color);  // an overlay has a colour of its own
      });
      if (e.color != 0 && !e.s.empty()) vus_.push_back({e, lus_});
    }
  }
  void effacer(int g, int h, int d, int b) {
    absorber();
    oter([&](const Evenement& a) {
      const int cx = a.x + a.w / 2, cy = a.y + a.h / 2;
      return cx >= g && cx <= d && cy >= h && cy <= b;
    });
  }
  const std::vector<Vu>& vus() const { return vus_; }

 private:
  template <class F>
  void oter(F f) {
    std::vector<Vu> restent;
    for (const Vu& v : vus_)
      if (!f(v.e)) restent.push_back(v);
    vus_.swap(restent);
  }
  std::vector<Vu> vus_;
  size_t lus_ = 0;
  Evenement dernier_;  // the last event read
};

Ecran ecran;
std::set<std::string> fautes;  // each fault once
int attentes_vues = 0;
std::set<std::string> vus_aux_attentes;  // every text on a screen checked

// Drawings rather than words: arrows, the caret, the dots of a border.
bool dessin(const std::string& s) { return s.find_first_not_of("-<>^. ") == std::string::npos; }

size_t caracteres(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Two texts at one place whose words fall each into the other's blanks:
// an overlay, as the design writes a key in its hint's gap. The small font
// gives every character the same width.
bool surimpression(const Evenement& a, const Evenement& b) {
  if (a.x != b.x || a.w != b.w || caracteres(a.s) != caracteres(b.s)) return false;
  std::vector<bool> plein(caracteres(a.s), false);
  for (const std::string* s : {&a.s, &b.s}) {
    size_t i = 0;
    for (size_t k = 0; k < s->size(); ++k) {
      const unsigned char c = (unsigned char)(*s)[k];
      if ((c & 0xC0) == 0x80) continue;
      if (c != ' ') {
        if (plein[i]) return false;
        plein[i] = true;
      }
      ++i;
    }
  }
  return true;
}

// The screen at a key wait: every text within its viewport and the screen,
// none over another on its line but an overlay; French left untranslated.
void verifier_ecran() {
  ecran.absorber();
  ++attentes_vues;
  const std::vector<Vu>& vus = ecran.vus();
  for (const Vu& v : vus) {
    const Evenement& e = v.e;
    vus_aux_attentes.insert(e.s);
    if (dessin(e.s)) continue;  // the dotted border runs along the edges
    if (e.x < 0 || e.x + e.w > MAXX || e.y < 0 || e.y >= MAXY || e.x < e.vp[0] || e.x + e.w - 1 > e.vp[2])
      fautes.insert("hors de l'écran : « " + e.s + " »");
    if (langue::courante() != "fr" && en_francais(e.s)) fautes.insert("en français : « " + e.s + " »");
    for (const Vu& w : vus) {
      const Evenement& f = w.e;
      if (w.indice <= v.indice || dessin(f.s)) continue;
      const bool meme_ligne = std::min(e.y + e.h, f.y + f.h) - std::max(e.y, f.y) > std::min(e.h, f.h) / 2;
      const bool croises = e.x < f.x + f.w && f.x < e.x + e.w;
      if (meme_ligne && croises && !surimpression(e, f))
        fautes.insert("« " + f.s + " » sur « " + e.s + " »");
    }
  }
}

struct Parcours {
  const char* nom;
  const char* touches;  // a script of bench/parcours, or keys
  Adaptateur adaptateur;
};

std::string lire(const std::string& chemin) {
  std::ifstream f(chemin);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Every screen checked at its key wait from now on (oui), or no longer.
void observer(bool oui) {
  ecran = Ecran{};
  if (oui) fautes.clear(), vus_aux_attentes.clear(), attentes_vues = 0;
  machine_quand_effacer(oui ? [](int g, int h, int d, int b) { ecran.effacer(g, h, d, b); }
                            : static_cast<void (*)(int, int, int, int)>(nullptr));
  machine_observer_attentes(oui ? verifier_ecran : nullptr);
}

// A whole run of the program in the language, checked at every key wait;
// returns the texts drawn.
std::vector<std::string> parcourir(const Parcours& p, const char* code) {
  Options o;
  o.adapter = p.adaptateur;
  o.headless = true;
  o.speed = 0;
  o.has_seed = true;
  o.seed = 1;
  o.language = code;
  machine_demarrer(o);
  LIBERE_IMAGES();
  BX = BY = 0;
  const std::string script = std::string(BOULIER_SOURCES) + "/bench/parcours/" + p.touches + ".txt";
  std::string touches = access(script.c_str(), R_OK) == 0 ? lire(script) : p.touches;
  const size_t oui = touches.find("OUI");  // the answer yes of the language
  if (oui != std::string::npos) touches.replace(oui, 3, std::string(1, traduire("(o/n)")[1]));
  machine_ajouter_touches(touches);
  observer(true);
  try {
    PROGRAMME();
  } catch (const FinDeSession&) {
  }
  observer(false);
  std::vector<std::string> t = textes();
  machine_arreter("exit");
  return t;
}

const char* nom(Adaptateur a) { return a == Adaptateur::vga ? "vga" : a == Adaptateur::ega ? "ega" : "cga"; }

void PrintTo(const Parcours& p, std::ostream* o) { *o << p.nom << " " << nom(p.adaptateur); }

class Langues : public ::testing::TestWithParam<Parcours> {};

// The presentation, the usage guide with its trial, free use with a checked
// sum, and the farewell.
const char* const VISITE =
    "x x 1 x x x 2 x x x x x x x x <Enter> <Esc> x 5 n OUI x 1 2 <Enter> + <Enter> 7 <Enter> <Enter> x <Esc> <Esc>";

TEST_P(Langues, TextesDansLEcranEtSansFrancais) {
  for (const std::string& langue : langue::connues()) {  // French first, then each catalogue's
    const char* code = langue.c_str();
    const std::vector<std::string> t = parcourir(GetParam(), code);
    EXPECT_GT(attentes_vues, 30) << code;
    for (const std::string& f : fautes) ADD_FAILURE() << code << " : " << f;
    // Each run goes to its end: the last lesson, series, or the farewell.
    langue::choisir(code);
    const char* fin = std::string(GetParam().nom) == "cours" ? "FIN DU COURS"
                      : std::string(GetParam().nom) == "exercices" ? "FIN DES" : "ET A BIENTOT ...";
    EXPECT_NE(std::find(t.begin(), t.end(), traduire(fin)), t.end()) << code << " : " << traduire(fin);
    langue::choisir("fr");
  }
}

INSTANTIATE_TEST_SUITE_P(
    ParcoursEntiers, Langues,
    ::testing::Values(Parcours{"cours", "cours", Adaptateur::vga}, Parcours{"cours", "cours", Adaptateur::ega},
                      Parcours{"cours", "cours", Adaptateur::cga},
                      Parcours{"exercices", "exercices", Adaptateur::vga},
                      Parcours{"exercices", "exercices", Adaptateur::ega},
                      Parcours{"exercices", "exercices", Adaptateur::cga}, Parcours{"visite", VISITE, Adaptateur::vga},
                      Parcours{"visite", VISITE, Adaptateur::ega}, Parcours{"visite", VISITE, Adaptateur::cga}),
    [](const ::testing::TestParamInfo<Parcours>& i) { return std::string(i.param.nom) + "_" + nom(i.param.adaptateur); });

// The screens a learner with records reaches, in every language but French
// and on the three adapters: a training series played to its closing screen
// by a robot learner, a round of mental arithmetic answered wrong, and the
// results' pages with the skills practised.
TEST(Langues, EntrainementCalculMentalEtCompetences) {
  for (const std::string& code : langue::connues()) {
    if (code == "fr") continue;
    for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga}) {
      SCOPED_TRACE(code + " " + nom(a));
      DossierTemporaire d;
      demarrer(a, 0, 5);
      langue::choisir(code);
      ASSERT_TRUE(carnet_ouvrir(d / "r.sqlite", false));
      ASSERT_TRUE(carnet_choisir("Ana"));
      machine_effacer_trace();
      observer(true);
      {
        RobotEleve robot;
        EXPECT_TRUE(jouer("", ENTRAINEMENT));
      }
      EXPECT_TRUE(jouer("x 1 2 <Enter> x <Esc>", CALCUL_MENTAL));
      EXPECT_TRUE(jouer("x x x x x x x x <Esc>", RESULTATS));
      observer(false);
      EXPECT_GT(attentes_vues, 20);
      for (const std::string& f : fautes) ADD_FAILURE() << f;
      // Each screen was met: the training's closing one, a wrong total, the skills' pages.
      for (const std::string& t : {std::string(traduire("ENTRAINEMENT")), std::string(traduire("Ce n'est pas le bon total :")),
                                   "Ana" + formater(traduire(" : les compétences (%d/%d)"), 1, 2)})
        EXPECT_EQ(vus_aux_attentes.count(t), 1u) << t;
      carnet_fermer();
      langue::choisir("fr");
    }
  }
}

}  // namespace
