// The records' screens driven by keys: choosing a learner on the list or
// typing a new name, going on without records, and the results pages with
// their figures and bars.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "activities/activities.h"
#include "activities/common/pages.h"
#include "activities/exercises/cadre_exo.h"
#include "langue/langue.h"
#include "records/registre.h"
#include "records/stores/sqlite/registre_sqlite.h"
#include "records/carnet.h"
#include "activities/results/ecrans_resultats.h"
#include "base/base.h"
#include "platform/graphics.h"
#include "shell/shell.h"
#include "tests/outils.h"

namespace {

// A database in a fresh folder, open for the run, with the given learners.
struct CarnetEssai {
  DossierTemporaire dossier;
  CarnetEssai(std::initializer_list<const char*> noms, Adaptateur a = Adaptateur::vga) {
    demarrer(a);
    EXPECT_TRUE(carnet_ouvrir(dossier / "r.sqlite", false));
    for (const char* n : noms) EXPECT_NE(carnet_base()->ajouter_eleve(n), 0);
    machine_effacer_trace();
  }
  ~CarnetEssai() {
    carnet_fermer();
  }
};

records::Activite exercice(int operation, int niveau, bool bravo, const std::string& jour) {
  records::Activite a;
  a.debut = jour + "T10:00:00+01:00";
  a.operation = operation;
  a.niveau = niveau;
  a.bravo = bravo;
  records::Etape e;
  e.genre = "emprunt";
  e.juste = bravo;
  a.etapes.push_back(e);
  return a;
}

}  // namespace

TEST(EcranEleves, SansBaseNiEleveRienNeSAffiche) {
  demarrer(Adaptateur::vga);
  carnet_fermer();
  machine_effacer_trace();
  EXPECT_TRUE(jouer("", QUI_ETES_VOUS));
  EXPECT_EQ(attentes(), 0);
  CarnetEssai vide({});
  EXPECT_TRUE(jouer("", QUI_ETES_VOUS));
  EXPECT_EQ(attentes(), 0);
  EXPECT_FALSE(RESULTATS_DISPONIBLES());
}

TEST(EcranEleves, ChoixParChiffrePaveEtPages) {
  struct Cas {
    const char* touches;
    const char* eleve;  // "" : no records
  };
  const Cas cas[] = {
      {"2", "Bruno"},   {"<KP3>", "Chloé"}, {"+ 1", "Jade"},  {"+ - 1", "Ana"},
      {"+ 3 - 3", "Chloé"},  // page 2 has two names: 3 is no one there
      // A French keyboard: "-" on the 6 key turns the page back and chooses
      // no one; the other keys of its row still give their digits.
      {"+ <6:-> 1", "Ana"},  {"<6:-> <Esc>", ""},  {"<2:é>", "Bruno"},
      {"<Esc>", ""},    {"<Enter> <Space> <Esc>", ""},
  };
  for (const Cas& c : cas) {
    CarnetEssai carnet({"Ana", "Bruno", "Chloé", "Dora", "Emma", "Félix", "Gaël", "Hugo", "Inès", "Jade", "Kim"});
    EXPECT_TRUE(jouer(c.touches, QUI_ETES_VOUS)) << c.touches;
    EXPECT_EQ(carnet_eleve(), c.eleve) << c.touches;
    EXPECT_EQ(carnet_actif(), std::string(c.eleve) != "") << c.touches;
    EXPECT_TRUE(texte_vu("QUI ETES-VOUS ?"));
    EXPECT_TRUE(texte_vu("0-   Nouveau nom"));
    EXPECT_TRUE(texte_vu("sans enregistrer : ESC   autres noms : +  -"));
  }
}

TEST(EcranEleves, NouveauNomTapeAvecAccentsEtLimites) {
  struct Cas {
    const char* touches;
    const char* eleve;
  };
  const Cas cas[] = {
      {"0 L é a <Enter>", "Léa"},
      {"0 <Space> J 1 o é : <Backspace> l <Left> l e <Enter>", "Jole"},  // no digit or sign, no blank first
      {"0 M a r i e - A n n e <Space> d ' O r <Enter>", "Marie-Anne d'Or"},
      // The digit row of a French keyboard types letters and signs in a name.
      {"0 Z o <2:é> <6:-> A n a ï s <Enter>", "Zoé-Anaïs"},
      {"0 <7:è> <9:ç> <0:à> <4:'> <Enter>", "èçà'"},
      {"0 a b c d e f g h i j k l m n o p q r s t u v w <Enter>", "abcdefghijklmnopqrst"},
      {"0 <Enter> 1", "Ana"},      // an empty name goes back to the list
      {"0 Z o <Esc> 1", "Ana"},    // so does Esc
  };
  for (const Cas& c : cas) {
    CarnetEssai carnet({"Ana"});
    EXPECT_TRUE(jouer(c.touches, QUI_ETES_VOUS)) << c.touches;
    EXPECT_EQ(carnet_eleve(), c.eleve) << c.touches;
    EXPECT_NE(carnet_base()->trouver_eleve(c.eleve), 0) << c.touches;
  }
}

// A key a name refuses is told on the hint line, in light red, until the
// next key is taken: the rule is then back.
TEST(EcranEleves, UneToucheRefuseeEstDite) {
  const std::string regle = "votre nom, 20 lettres au plus : ENTREE   retour : ESC";
  const struct {
    const char* touches;
    const char* dit;  // the last hint drawn in colour
  } cas[] = {
      {"0 L 7", "des lettres, des blancs, - et ' seulement"},
      {"0 L :", "des lettres, des blancs, - et ' seulement"},
      {"0 <Space>", "le nom commence par une lettre"},
      {"0 a b c d e f g h i j k l m n o p q r s t u", "20 lettres au plus : le nom est complet"},
      {"0 L 7 e", "votre nom, 20 lettres au plus : ENTREE   retour : ESC"},
      {"0 a b c d e f g h i j k l m n o p q r s t u <Backspace>", "votre nom, 20 lettres au plus : ENTREE   retour : ESC"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.touches);
    CarnetEssai carnet({"Ana"});
    machine_effacer_trace();
    EXPECT_FALSE(jouer(c.touches, QUI_ETES_VOUS));
    std::string dit;
    int couleur = -1;
    for (const Evenement& e : machine_trace())
      if (e.ev == "text" && e.color != 0 && (e.s == regle || e.s.find("lettre") != std::string::npos))
        dit = e.s, couleur = e.color;
    EXPECT_EQ(dit, c.dit);
    EXPECT_EQ(couleur, dit == regle ? 3 : 12);
  }
}

// A known name typed again in other capitals is the same learner, named as
// stored on the screen and in the records.
TEST(EcranEleves, NomRetapeAutrementEstLeMemeEleve) {
  CarnetEssai carnet({"Léa"});
  EXPECT_TRUE(jouer("0 l <2:é> a <Enter>", QUI_ETES_VOUS));
  EXPECT_EQ(carnet_eleve(), "Léa");
  EXPECT_EQ(carnet_base()->eleves().size(), 1u);
}

// The learner recorded for is named in a top corner of the menus, and of the
// top bar where its hint leaves room, never over another text, always in the
// small font (a title bar's own is the triplex), the font of the text after
// it unchanged; without records no name is drawn.
TEST(EcranEleves, LeNomEnregistreEnCoinSansCouvrirDeTexte) {
  struct Ecran {
    const char* quoi;
    void (*dessin)();
    bool toujours;  // a short name fits whatever it holds
  };
  const Ecran ecrans[] = {
      {"menu principal", MENU_PRINCIPAL, true},
      {"menu des exercices", MENU_EXO, true},
      {"menu des cours", [] { MENU_COURS(1); }, true},
      {"barre courte", [] { BARRE_MENU(BARRE_SUIVANT_EXO); }, true},
      {"barre longue", [] { BARRE_MENU(BARRE_DEPLACEMENT); }, false},
      {"barre de titre", [] { BARRE_TITRE("UTILISATION LIBRE DU BOULIER"); }, true},
      {"barre dans la police du titre", [] {
         settextstyle(1, 0, 3);
         BARRE_MENU("RESULTATS");
         outtextxy(0, 100, "après la barre");
       }, true},
  };
  auto chevauche = [](const Evenement& a, const Evenement& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga})
    for (const char* nom : {"Léa", "François-Léa d'Aèç"})
      for (const Ecran& e : ecrans) {
        CarnetEssai carnet({}, a);
        ASSERT_TRUE(carnet_choisir(nom));
        machine_effacer_trace();
        settextstyle(2, 0, 0);
        jouer("", e.dessin);
        std::vector<Evenement> noms, autres;
        for (const Evenement& t : machine_trace())
          if (t.ev == "text") (t.s == nom ? noms : autres).push_back(t);
        const std::string cas = std::string(e.quoi) + ", " + nom + ", adaptateur " + std::to_string((int)a);
        EXPECT_LE(noms.size(), 1u) << cas;
        if (e.toujours && std::string(nom) == "Léa") {
          EXPECT_EQ(noms.size(), 1u) << cas;
        }
        for (const Evenement& n : noms) {
          EXPECT_EQ(n.font, 2) << cas;
          EXPECT_GE(n.x, 0) << cas;
          EXPECT_LE(n.x + n.w, machine_largeur()) << cas;
          for (const Evenement& t : autres) EXPECT_FALSE(chevauche(n, t)) << cas << " : " << t.s;
        }
        for (const Evenement& t : autres) {
          if (t.s == "après la barre") {
            EXPECT_EQ(t.font, 1) << cas;
          }
        }
        carnet_fermer();
        machine_effacer_trace();
        jouer("", e.dessin);
        EXPECT_FALSE(texte_vu(nom)) << cas << ", sans carnet";
      }
}

TEST(EcranResultats, ChiffresDesSeriesPuisBarresDesJours) {
  CarnetEssai carnet({"Ana", "Bruno"}, Adaptateur::ega);
  records::Registre& base = *carnet_base();
  const int64_t ana = base.trouver_eleve("Ana");
  EXPECT_FALSE(RESULTATS_DISPONIBLES());
  for (int n = 0; n < 3; ++n) base.enregistrer(ana, exercice(1, 2, n == 0, "2026-12-20"));
  for (int n = 0; n < 3; ++n) base.enregistrer(ana, exercice(1, 2, true, "2026-12-21"));
  EXPECT_TRUE(RESULTATS_DISPONIBLES());
  EXPECT_FALSE(jouer("a", RESULTATS));  // the script ends on the second page
  EXPECT_TRUE(texte_vu("RESULTATS"));
  EXPECT_TRUE(texte_vu("Ana"));
  EXPECT_TRUE(texte_vu("Soustraction 2"));
  EXPECT_TRUE(texte_vu("67 %"));     // 4 of 6 with "Bravo !!!"
  EXPECT_TRUE(texte_vu("emprunt"));
  EXPECT_TRUE(texte_vu("Ana : les derniers jours"));
  EXPECT_TRUE(texte_vu("20/12"));
  EXPECT_TRUE(texte_vu("21/12"));
  // Both days have three exercises: the bar of the 21st is full, that of
  // the 20th filled a third of the way up inside its frame.
  int plein_20 = 0, plein_21 = 0, cadre_20 = 0;
  for (int y = 0; y < machine_hauteur(); ++y) {
    for (int x = 0; x < machine_largeur(); ++x) {
      const uint8_t p = machine_pixel(x, y);
      const bool gauche = x < machine_largeur() * 25 / 100;  // the first bar's column
      if (p == 15 && y > machine_hauteur() / 3 && y < machine_hauteur() * 10 / 12 - 4) (gauche ? plein_20 : plein_21)++;
      if (p == 9 && gauche) ++cadre_20;
    }
  }
  EXPECT_GT(plein_21, 0);
  EXPECT_GT(plein_20, 0);
  EXPECT_GT(plein_21, 2 * plein_20);
  EXPECT_GT(cadre_20, 0);
  // Any key goes on to the next learner, past the page of skills, Esc
  // back to the menu.
  machine_effacer_trace();
  EXPECT_TRUE(jouer("a a a a <Esc>", RESULTATS));
  EXPECT_TRUE(texte_vu("Bruno"));
  EXPECT_TRUE(texte_vu("Pas encore d'exercice."));
}

namespace {

// The texts of each screen drawn since the last trace clear, a screen
// starting at each heading; of a text drawn again in place (in black to
// rub it out, or changed) only the last drawing counts.
std::vector<std::vector<Evenement>> ecrans_traces() {
  std::vector<std::vector<Evenement>> ecrans;
  for (const Evenement& e : machine_trace()) {
    if (e.ev != "text") continue;
    if (e.s == traduire("QUI ETES-VOUS ?") || e.s == traduire("RESULTATS") || ecrans.empty()) ecrans.emplace_back();
    std::vector<Evenement>& ecran = ecrans.back();
    ecran.erase(std::remove_if(ecran.begin(), ecran.end(),
                               [&](const Evenement& a) { return a.x == e.x && a.y == e.y; }),
                ecran.end());
    if (e.color != 0) ecran.push_back(e);
  }
  return ecrans;
}

// Every text across the screen and clear of the others on its line (the
// arrow's two strokes make one drawing).
void verifier_places(const char* quoi) {
  for (const std::vector<Evenement>& ecran : ecrans_traces()) {
    for (const Evenement& e : ecran) {
      EXPECT_GE(e.x, 0) << quoi << " : " << e.s;
      EXPECT_LE(e.x + e.w, MAXX) << quoi << " : " << e.s;
      EXPECT_TRUE(e.y >= 0 && e.y < MAXY) << quoi << " : " << e.s;
      for (const Evenement& f : ecran) {
        if (&e == &f || (e.s == "-->" && f.s == "---") || (e.s == "---" && f.s == "-->")) continue;
        const bool meme_ligne = std::min(e.y + e.h, f.y + f.h) - std::max(e.y, f.y) > std::min(e.h, f.h) / 2;
        const bool croises = e.x < f.x + f.w && f.x < e.x + e.w;
        EXPECT_FALSE(meme_ligne && croises) << quoi << " : « " << e.s << " » sur « " << f.s << " »";
      }
    }
  }
}

const char* const genres_longs[] = {"ajout du second nombre", "multiplicateur enlevé",
                                    "Effectuer ce travail sur toutes les colonnes de la gauche"};

// The widest letter of the font the names are written in: names of it are
// the longest to show.
std::string nom_le_plus_large() {
  settextstyle(2, 0, 0);
  char plus = 'a';
  for (char c : std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"))
    if (textwidth(std::string(1, c).c_str()) > textwidth(std::string(1, plus).c_str())) plus = c;
  return std::string(20, plus);
}

}  // namespace

// The records' screens with the longest texts they can get: twenty of the
// widest letter as a name, thousands of exercises, the longest kinds of
// steps, an instruction of its own as a kind, a week of practice; in every
// language.
TEST(EcranResultats, TextesDansLEcranSurLesTroisCartes) {
  for (const std::string& langue : langue::connues())
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga}) {
    SCOPED_TRACE(langue);
    CarnetEssai carnet({"Ana", "Bruno", "Chloé", "Dora", "Emma", "Félix", "Gaël", "Hugo", "Inès", "Jade"}, a);
    langue::choisir(langue);
    const std::string large = nom_le_plus_large();
    records::Registre& base = *carnet_base();
    const int64_t id = base.ajouter_eleve(large);
    for (int serie = 0; serie < records::NOMBRE_SERIES; ++serie) {
      records::Activite e = exercice(serie / 2, serie % 2 + 1, false, "2026-12-2" + std::to_string(serie % 7));
      e.etapes[0].genre = genres_longs[serie % 3];
      base.enregistrer(id, e);
    }
    sqlite3_exec(static_cast<records::RegistreSqlite&>(base).brut(),
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12345)"
                 " INSERT INTO activites (eleve, genre, debut, duree_ms, operation, niveau, bravo, cours)"
                 " SELECT (SELECT max(id) FROM eleves), 'exercice', '2026-12-2' || (i % 7) || 'T10:00:00+01:00',"
                 " 1000, 'multiplication', 2, i % 3 = 0, 0 FROM n",
                 nullptr, nullptr, nullptr);
    std::string touches = "0";
    for (int n = 0; n < 20; ++n) touches += std::string(" ") + large[0];
    EXPECT_TRUE(jouer(touches + " <Enter>", QUI_ETES_VOUS));
    EXPECT_TRUE(texte_vu(traduire("0-   Nom : ") + large));
    EXPECT_EQ(carnet_eleve(), large);
    verifier_places(traduire("QUI ETES-VOUS ?"));
    machine_effacer_trace();
    EXPECT_FALSE(jouer("a", RESULTATS));
    EXPECT_TRUE(texte_vu("12346"));
    EXPECT_TRUE(texte_vu(traduire("ajout du second nombre"))) << "the longest kind of step, whole";
    const std::vector<std::string> t = textes();
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const std::string& s) {
      return s.rfind("Effectuer ce", 0) == 0 && s.size() < std::strlen(genres_longs[2]);
    }));  // cut to its column
    verifier_places(traduire("RESULTATS"));
  }
  langue::choisir("fr");
}
