// The reading rules on their own: lines said as a teacher says them, screens
// put in reading order, and when the screen model reads a screen.
#include <gtest/gtest.h>

#include "langue/langue.h"
#include "speech/lecture.h"

namespace {

using parole::Texte;

struct Cas {
  const char* montre;
  const char* dit;
};

TEST(Lecture, LignesDitesCommeUnMaitre) {
  const Cas CAS[] = {
      // ordinals
      {"Affichez le 1er nombre :", "Affichez le premier nombre :"},
      {"Ajoutez maintenant le 2ème nombre", "Ajoutez maintenant le deuxième nombre"},
      {"la 1ère colonne et la 3e", "la première colonne et la troisième"},
      {"le 10ème rang", "le dixième rang"},
      // operators between numbers, and standing alone on their line
      {"12 x 3", "12 fois 3"},
      {"Ici on a posé 123 / 6", "Ici on a posé 123 divisé par 6"},
      {"D / d", "D divisé par d"},
      {"Mettez y le reste de chiffre / d", "Mettez y le reste de chiffre divisé par d"},
      {"45 - 17", "45 moins 17"},
      {"45-17", "45 moins 17"},
      {"ajouter 10 dans la colonne i+1, jusqu'à", "ajouter 10 dans la colonne i plus 1, jusqu'à"},
      {"+", "plus"},
      {"-", "moins"},
      {"x", "fois"},
      {"/", "divisé par"},
      // a span of years is not a subtraction
      {"2025 - 2026", "2025 à 2026"},
      // numbers: groups of three with blanks are one number, long ones stay whole
      {"12 345 678", "12345678"},
      {"2082611", "2082611"},
      {"17 + 4", "17 plus 4"},
      // key names said as keys
      {"déplacement : ESPACE   fin d'étape : ENTREE", "déplacement : Espace fin d'étape : Entrée"},
      {"Tapez ESC pour quitter,", "Tapez Échap pour quitter,"},
      {"esc- Retour au menu principal", "Échap : Retour au menu principal"},
      {"  1- Addition niveau 1", "1 : Addition niveau 1"},
      {"5-   Utilisation libre du boulier", "5 : Utilisation libre du boulier"},
      {"Lorsque prec:p est affiché en haut de l'écran,",
       "Lorsque précédent : p est affiché en haut de l'écran,"},
      // questions, quotes, headings in capitals
      {"(o/n)", "tapez o pour oui, n pour non"},
      {"''1 boule en vaut 10 dans la colonne suivante''.", "1 boule en vaut 10 dans la colonne suivante."},
      {"VOUS AVEZ TERMINE", "Vous avez terminé"},
      {"ET A BIENTOT ...", "Et à bientôt ..."},
      {"C'EST TERMINE", "C'est terminé"},
      {"POSITION DE DEPART", "Position de départ"},
      {"POUR DEPLACER LES BOULES", "Pour déplacer les boules"},
      {"Un outil de calcul original : LE CALCULIN", "Un outil de calcul original : le calculin"},
      {"UTILISATION LIBRE DU BOULIER", "Utilisation libre du boulier"},
      {"A. V. Hershey", "A. V. Hershey"},
      {"Résultat exact", "Résultat exact"},
  };
  for (const Cas& c : CAS) EXPECT_EQ(parole::dire_ligne(c.montre), c.dit) << c.montre;
}

TEST(Lecture, RangsDesTiges) {
  EXPECT_EQ(parole::dire_tige(0, 7), "unités : sept");
  EXPECT_EQ(parole::dire_tige(1, 3), "dizaines : trois");
  EXPECT_EQ(parole::dire_tige(3, 0), "milliers : zéro");
  EXPECT_EQ(parole::dire_tige(12, 15), "billions : quinze");
  EXPECT_EQ(parole::dire_tige(13, 1), "");
  EXPECT_EQ(parole::dire_tige(0, 16), "");
}

// Texts placed as the program places them on a 640x480 screen: the text
// area's lines in the small fixed-pitch font (11 pixels a character).
const int PAS = 11;
const int ZONE[4] = {0, 365, 639, 479};
const int BARRE[4] = {0, 0, 639, 35};
const int PLEIN[4] = {0, 0, 639, 479};

Texte texte(const std::string& s, int x, int y, const int vp[4], int color = 15, int font = 2) {
  Texte t;
  t.x = x;
  t.y = y;
  t.w = PAS * (int)s.size();  // ASCII only in these fixtures
  t.h = font == 2 ? 21 : 44;
  t.font = font;
  t.color = color;
  for (int i = 0; i < 4; ++i) t.vp[i] = vp[i];
  t.s = s;
  return t;
}

// Centred as the text area centres its lines.
Texte centre(const std::string& s, int ligne, int color = 15) {
  return texte(s, (640 - PAS * (int)s.size()) / 2 + 10, 370 + 41 * ligne, ZONE, color);
}

std::string lire(const std::vector<Texte>& ts) { return parole::joindre(parole::lire_ecran(ts, 640, 480)); }

TEST(Lecture, SurimpressionEtOrdreDeLecture) {
  // The end prompt: the light-red key names fill the white lines' gaps, each
  // line a choice of its own; the top bar's hint comes after the text area.
  std::vector<Texte> ts = {
      texte("écran suivant : une touche   cours : c", 111, 1, BARRE),
      centre("Fin de l'exercice.", 0, 2),
      centre("Tapez     pour quitter", 1),
      centre("une              pour continuer.", 2),
      centre("      ESC             ", 1, 12),
      centre("    autre touche                ", 2, 12),
  };
  EXPECT_EQ(lire(ts),
            "Fin de l'exercice. Tapez Échap pour quitter, une autre touche pour continuer. "
            "Écran suivant : une touche, cours : c.");
}

TEST(Lecture, OperationSurTroisLignesEtDecorations) {
  std::vector<Texte> ts = {
      texte("17", 319, 370, ZONE), texte("+", 324, 411, ZONE), texte("4", 324, 453, ZONE),
      texte("-->", 594, 456, PLEIN, 12), texte("---", 598, 456, PLEIN, 12),
      texte("^", 200, 350, PLEIN, 10),   texte(".", 0, 460, PLEIN, 9),
      texte("déplacement : ESPACE   fin d'étape : ENTREE", 83, 1, BARRE),
  };
  EXPECT_EQ(lire(ts), "17 plus 4. Déplacement : Espace, fin d'étape : Entrée.");
}

TEST(Lecture, PageDeTexteAvecMotsCoupes) {
  std::vector<Texte> ts = {
      texte("PRESENTATION", 170, 3, PLEIN, 3, 1),
      texte("De premier abord, le boulier peut sembler d'un ", 8, 83, PLEIN),
      texte("usage compliqué. Certains le considèrent même com-", 8, 123, PLEIN),
      texte("me étant un instrument de calcul.", 8, 163, PLEIN),
      texte("Il peut paraître surprenant", 8, 203, PLEIN),
  };
  EXPECT_EQ(lire(ts),
            "Présentation. De premier abord, le boulier peut sembler d'un usage compliqué. "
            "Certains le considèrent même comme étant un instrument de calcul. "
            "Il peut paraître surprenant.");
}

TEST(Lecture, MenuUneEntreeParPhrase) {
  std::vector<Texte> ts = {
      texte("MENU PRINCIPAL", 150, 43, PLEIN, 9, 1),
      texte("1-   Présentation du boulier", 128, 162, PLEIN),
      texte("2-   Comment utiliser le boulier...", 128, 202, PLEIN),
      texte("esc- Quitter le programme", 128, 362, PLEIN),
  };
  EXPECT_EQ(lire(ts),
            "Menu principal. 1 : Présentation du boulier. 2 : Comment utiliser le boulier... "
            "Échap : Quitter le programme.");
}

TEST(Lecture, TitresSurPlusieursLignes) {
  struct CasTitre {
    std::vector<const char*> lignes;
    const char* dit;
  };
  const CasTitre CAS[] = {
      {{"EXERCICES", "SUR L'ADDITION", "niveau", "1"}, "Exercices sur l'addition niveau 1."},
      {{"PRESENTATION", "DU", "BOULIER"}, "Présentation du boulier."},
      {{"FIN DES", "EXERCICES"}, "Fin des exercices."},
      {{"VOUS AVEZ TERMINE", "AU REVOIR", "ET A BIENTOT ..."},
       "Vous avez terminé. Au revoir. Et à bientôt ..."},
      {{"Méthode du boulier", "Logiciel libre", "2025 - 2026"},
       "Méthode du boulier. Logiciel libre. 2025 à 2026."},
  };
  for (const CasTitre& c : CAS) {
    std::vector<Texte> ts;
    int y = 40;
    for (const char* l : c.lignes) ts.push_back(texte(l, 100, y += 80, PLEIN, 15, 1));
    EXPECT_EQ(lire(ts), c.dit) << c.lignes[0];
  }
}

TEST(Lecture, QuestionEnDernier) {
  std::vector<Texte> ts = {
      texte("UTILISATION LIBRE DU BOULIER", 100, 1, BARRE, 3, 1),
      centre("Voulez-vous que vos calculs soient vérifiés ?", 0),
      centre("(o/n)", 1),
  };
  EXPECT_EQ(lire(ts),
            "Utilisation libre du boulier. Voulez-vous que vos calculs soient vérifiés ? "
            "Tapez o pour oui, n pour non.");
}

// Headings in capitals get their accents back, wherever the word stands.
TEST(Lecture, CapitalesLuesAvecLeursAccents) {
  const Cas CAS[] = {
      {"QUI ETES-VOUS ?", "Qui êtes-vous ?"},
      {"PRESENTATION", "Présentation"},
      {"VOUS AVEZ TERMINE", "Vous avez terminé"},
      {"RESULTATS", "Résultats"},
      {"Fin de la PRESENTATION", "Fin de la présentation"},
  };
  for (const Cas& c : CAS) EXPECT_EQ(parole::dire_ligne(c.montre), c.dit) << c.montre;
}

// The English screens read by English rules: their ordinals, key names,
// answers and dates (month first, as the English screens write them).
TEST(Lecture, EcransAnglaisLusALAnglaise) {
  const Cas CAS[] = {
      {"Show the 1st number:", "Show the first number:"},
      {"Now add the 2nd number", "Now add the second number"},
      {"the 3rd column and the 10th", "the third column and the tenth"},
      {"12 x 3", "12 times 3"},
      {"45 - 17", "45 minus 17"},
      {"2025 - 2026", "2025 to 2026"},
      {"Type ESC to quit,", "Type Escape to quit,"},
      {"esc- Back to the main menu", "Escape : Back to the main menu"},
      {"(y/n)", "type y for yes, n for no"},
      {"When prev:p is shown", "When previous: p is shown"},
      {"12/21", "21 December"},
      {"03/01", "first March"},
      {"21/12", "21 divided by 12"},
  };
  ASSERT_TRUE(langue::choisir("en"));
  for (const Cas& c : CAS) EXPECT_EQ(parole::dire_ligne(c.montre), c.dit) << c.montre;
  langue::choisir("fr");
  EXPECT_EQ(parole::dire_ligne("le 2ème nombre"), "le deuxième nombre");
}

// A day and a month are a date; other figures around a slash stay a division.
TEST(Lecture, DatesLuesCommeDesDates) {
  const Cas CAS[] = {
      {"21/12", "21 décembre"},
      {"01/03", "premier mars"},
      {"le 09/08", "le 9 août"},
      {"32/12", "32 divisé par 12"},
      {"12/13", "12 divisé par 13"},
      {"7/3", "7 divisé par 3"},
      {"123 / 6", "123 divisé par 6"},
  };
  for (const Cas& c : CAS) EXPECT_EQ(parole::dire_ligne(c.montre), c.dit) << c.montre;
}

// The results page: headings over columns, a row a series; the same value
// in two rows and an empty cell ("-") are said as they stand.
TEST(Lecture, TableauLuRangParRang) {
  const int X[] = {8, 206, 283, 360};
  std::vector<Texte> ts = {
      texte("RESULTATS", 227, 3, PLEIN, 9, 1),
      texte("retour au menu : ESC   page suivante : une touche", 50, 42, PLEIN, 3),
      texte("Léa", 303, 82, PLEIN, 14),
  };
  const char* const RANGS[][4] = {{"série", "faits", "Bravo", "étape souvent fausse"},
                                  {"Addition 1", "8", "50 %", "retenue"},
                                  {"Addition 2", "8", "50 %", "retenue"},
                                  {"Soustraction 1", "0", "-", "-"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) ts.push_back(texte(RANGS[r][c], X[c], 122 + 40 * r, PLEIN, r ? 15 : 3));
  EXPECT_EQ(lire(ts),
            "Résultats. Retour au menu : Échap, page suivante : une touche. Léa. "
            "Série : Addition 1, faits : 8, Bravo : 50 %, étape souvent fausse : retenue. "
            "Série : Addition 2, faits : 8, Bravo : 50 %, étape souvent fausse : retenue. "
            "Série : Soustraction 1, faits : 0, Bravo : rien, étape souvent fausse : rien.");
}

// The days' bars: the number over each bar goes with the date under it,
// from left to right, whatever the bars' heights.
TEST(Lecture, GraphiqueLuJourParJour) {
  std::vector<Texte> ts = {
      texte("Léa : les derniers jours", 188, 82, PLEIN, 14),
      texte("12", 104, 300, PLEIN),  texte("21/12", 88, 402, PLEIN),
      texte("64", 168, 138, PLEIN),  texte("22/12", 152, 402, PLEIN),
      texte("5", 237, 380, PLEIN),   texte("25/12", 216, 402, PLEIN),
      texte("cadre : exercices faits   plein : avec Bravo !!!", 56, 442, PLEIN, 3),
  };
  EXPECT_EQ(lire(ts),
            "Léa : les derniers jours. 21 décembre : 12. 22 décembre : 64. 25 décembre : 5. "
            "Cadre : exercices faits, plein : avec Bravo !!!");
}

// Each line of meaning is a sentence, in the screen's order, and the top
// bar's keys come last on every screen.
TEST(Lecture, UnePhraseParLigneDeSens) {
  struct CasEcran {
    const char* nom;
    std::vector<Texte> textes;
    const char* dit;
  };
  const CasEcran CAS[] = {
      {"une opération puis ce qu'on fait",
       {centre("Effectuons : 16 + 12 ", 1), centre("on affiche tout d'abord 16", 2)},
       "Effectuons : 16 plus 12. On affiche tout d'abord 16."},
      {"un nombre après une préposition",
       {centre("On ne peut pas diviser le chiffre courant par", 0), centre("4", 1),
        centre("on le multiplie donc mentalement par 10.", 2)},
       "On ne peut pas diviser le chiffre courant par 4. On le multiplie donc mentalement par 10."},
      {"une égalité",
       {centre("On obtient bien ", 1), centre("16 + 12 = 28 !", 2)}, "On obtient bien 16 plus 12 égale 28 !"},
      {"une touche entre guillemets",
       {centre("Tapez     pour quitter", 1), centre("      ESC             ", 1, 12),
        texte("ou '  ' pour retourner à l'étape précédente.", 88, 453, ZONE),
        texte("     p                                      ", 88, 453, ZONE, 12)},
       "Tapez Échap pour quitter ou p pour retourner à l'étape précédente."},
      {"la question à sa place",
       {texte("ESSAI", 292, 1, BARRE, 3, 1), texte("prec:p", 548, 3, BARRE),
        centre("Vous avez compris ?", 0), centre("Alors à vous de jouer !", 1)},
       "Essai. Vous avez compris ? Alors à vous de jouer ! Précédent : p."},
      {"le résultat avant les touches",
       {texte("écran suivant : ENTREE   précédent : p", 111, 1, BARRE), centre("et on obtient le résultat !", 0),
        centre("23", 1)},
       "Et on obtient le résultat ! 23. Écran suivant : Entrée, précédent : p."},
  };
  for (const CasEcran& c : CAS) EXPECT_EQ(lire(c.textes), c.dit) << c.nom;

  // A title page's heading lines: a sentence cut over three lines.
  std::vector<Texte> ts;
  int y = 42;
  for (const char* l : {"MAINTENANT", "VOUS SAVEZ UTILISER", "LE CALCULIN ..."})
    ts.push_back(texte(l, 100, y += 80, PLEIN, 15, 1));
  EXPECT_EQ(lire(ts), "Maintenant vous savez utiliser le calculin ...");
}

// ---- The screen model

TEST(Lecteur, UneAttenteLitLEcranPuisSeulementCeQuiChange) {
  parole::Lecteur l;
  l.ouvrir(640, 480);
  l.texte(texte("déplacement : ESPACE   fin d'étape : ENTREE", 83, 1, BARRE));
  l.texte(centre("Affichez le 1er nombre :", 0));
  l.texte(centre("17", 1));
  EXPECT_EQ(l.attente(), "Affichez le premier nombre : 17. Déplacement : Espace, fin d'étape : Entrée.");
  EXPECT_EQ(l.attente(), "");  // an arrow key: nothing new on the screen
  l.effacer(0, 365, 639, 479);  // the text area cleared, the bar stays
  l.texte(centre("Ajoutez maintenant le 2ème nombre", 0));
  l.texte(centre("4", 1));
  // Each new step ends on the keys that go on, said again.
  EXPECT_EQ(l.attente(), "Ajoutez maintenant le deuxième nombre : 4. Déplacement : Espace, fin d'étape : Entrée.");
  l.effacer(0, 0, 639, 479);  // a new screen is read whole
  l.texte(texte("déplacement : ESPACE   fin d'étape : ENTREE", 83, 1, BARRE));
  EXPECT_EQ(l.attente(), "Déplacement : Espace, fin d'étape : Entrée.");
}

// The free-use entry: the prompt in the text area, the echo of the keys
// typed on its row far to the right, wiped by drawing it again in black.
TEST(Lecteur, SaisieEnEchoEtQuestionReposee) {
  parole::Lecteur l;
  l.ouvrir(640, 480);
  l.texte(centre("Donnez le premier nombre", 0));
  EXPECT_EQ(l.attente(), "Donnez le premier nombre.");
  l.texte(texte("1", 512, 368, ZONE));
  EXPECT_EQ(l.attente(), "1.");
  l.texte(texte("1", 512, 368, ZONE, 0));
  l.texte(texte("12", 512, 368, ZONE));
  EXPECT_EQ(l.attente(), "12.");
  // The same question asked again on another row is said again.
  l.effacer(0, 365, 639, 479);
  l.texte(centre("Voulez-vous consulter le cours ?", 0));
  l.texte(centre("(o/n)", 1));
  EXPECT_EQ(l.attente(), "Voulez-vous consulter le cours ? Tapez o pour oui, n pour non.");
  l.effacer(0, 365, 639, 479);
  l.texte(centre("Voulez-vous que vos calculs soient vérifiés ?", 1));
  l.texte(centre("(o/n)", 2));
  EXPECT_EQ(l.attente(), "Voulez-vous que vos calculs soient vérifiés ? Tapez o pour oui, n pour non.");
}

TEST(Lecteur, PageDeTitreLueUneFoisApresSaBordure) {
  parole::Lecteur l;
  l.ouvrir(640, 480);
  // the opening: a title shown on its own, then the credits with the border
  l.texte(texte("LE CALCULIN", 128, 400, PLEIN, 9, 1));
  l.texte(texte("LE CALCULIN", 128, 300, PLEIN, 9, 1));
  EXPECT_EQ(l.effacer(0, 0, 639, 479), "");
  l.texte(texte("Conception : le projet", 48, 82, PLEIN, 15, 1));
  for (int x = 0; x < 640; x += 7) l.texte(texte(".", x, 460, PLEIN, 9));
  EXPECT_EQ(l.effacer(0, 0, 639, 479), "Le calculin. Conception : le projet.");
  EXPECT_EQ(l.attente(), "");  // the cleared screen holds nothing
  l.texte(texte("VOUS AVEZ TERMINE", 100, 82, PLEIN, 15, 1));
  for (int x = 0; x < 640; x += 7) l.texte(texte(".", x, 460, PLEIN, 9));
  EXPECT_EQ(l.effacer(0, 0, 639, 479), "Vous avez terminé.");
}

// Free use: the echo of each entry stands a few pixels above its prompt's
// row and answers that prompt, not the next one.
TEST(Lecteur, EchoSurLaLigneDeSaQuestion) {
  parole::Lecteur l;
  l.ouvrir(640, 480);
  l.texte(centre("Donnez le premier nombre", 0));
  l.texte(texte("12", 512, 368, ZONE));
  l.texte(centre("Donnez l'opérateur", 1));
  EXPECT_EQ(l.attente(), "Donnez le premier nombre. 12. Donnez l'opérateur.");
  l.texte(texte("+", 512, 407, ZONE));
  l.texte(centre("Donnez le deuxième nombre", 2));
  EXPECT_EQ(l.attente(), "Plus. Donnez le deuxième nombre.");
  l.texte(texte("3", 512, 447, ZONE));
  EXPECT_EQ(l.attente(), "3.");
}

// With the beads' voice the caret's rods are said when they change, before
// the screen; drawn again under the same rods, they are not said again.
TEST(Lecteur, ColonneCouranteDiteQuandElleChange) {
  parole::Lecteur l;
  l.ouvrir(640, 480);
  l.signe(0);
  l.texte(centre("On doit enlever : 2 dans la colonne courante.", 0));
  EXPECT_EQ(l.attente(), "Colonne des unités. On doit enlever : 2 dans la colonne courante.");
  l.signe(0);
  EXPECT_EQ(l.attente(), "");
  l.signe(1);
  EXPECT_EQ(l.attente(), "Colonne des dizaines.");
  l.signe(2);
  l.signe(0);
  EXPECT_EQ(l.attente(), "Colonnes des centaines et unités.");
  EXPECT_EQ(parole::dire_colonnes({13}), "");
}

}  // namespace
