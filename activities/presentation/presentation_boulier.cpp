// Entry 1 of the main menu: two pages of text about the abacus between a
// title page and a closing page. No abacus is shown and no state changes.
#include "activities/activities.h"
#include "activities/common/pages.h"
#include "base/base.h"
#include "platform/graphics.h"
#include "records/carnet.h"

static const LigneTitre TITRE[] = {{3, C_("titre", "PRESENTATION")}, {5, N_("DU")}, {7, N_("BOULIER")}};
static const LigneTitre FERMETURE[] = {{5, N_("C'EST TERMINE")}};

// The texts are hyphenated by hand: each line is drawn as it stands.
static const char* const PAGE1[] = {
    N_("De premier abord, le boulier peut sembler d'un "),
    N_("usage compliqué. Certains le considèrent même com-"),
    N_("me étant un instrument de calcul à la fois primai-"),
    N_("re et peu efficace."),
    N_("Il peut paraître surprenant de s'intéresser à un"),
    N_("objet si ancien alors que nous disposons de tech-"),
    N_("niques très avancées qui permettent d'effectuer"),
    N_("des calculs très complexes presque instantanément."),
    N_("Cependant, le boulier est aujourd'hui encore cou-"),
    N_("ramment utilisé par de nombreux asiatiques."),
};

static const char* const PAGE2[] = {
    N_("Il est en effet très performant : les Chinois, en"),
    N_("se servant de trois doigts (pouce, index, majeur),"),
    N_("réalisent additions et soustractions plus rapide-"),
    N_("ment qu'un occidental (même d'une grande dextéri-"),
    N_("té) se servant d'une machine à calculer."),
    N_("Les principes mathématiques utilisés pour les cal-"),
    N_("culs sont d'une grande simplicité. C'est cette sim-"),
    N_("plicité qui est à l'origine du succès du boulier"),
    N_("dans le monde entier aujourd'hui encore."),
    N_("C'est pourquoi nous avons trouvé intéressant de"),
    N_("proposer une méthode d'apprentissage du boulier."),
};

void PRESENTATION_BOULIER() {
  note_visite(false);
  PAGE_TITRE(14, TITRE, 3, 9);
  PAGE_DE_TEXTE(12, 0, N_("PRESENTATION"), 2, PAGE1, 10);  // on the screen just cleared
  PREPARE_ECRAN();
  PAGE_DE_TEXTE(8, 0, N_("PRESENTATION (suite)"), 1, PAGE2, 11);
  note_fin_visite();
  PAGE_TITRE(12, FERMETURE, 1, 12);
}
