// Entry 1 of the main menu: two pages of text about the abacus between a
// title page and a closing page. No abacus is shown and no state changes.
#include "activities/activities.h"
#include "activities/common/pages.h"
#include "base/base.h"
#include "platform/graphics.h"
#include "records/carnet.h"

static const LigneTitre TITRE[] = {{3, "PRESENTATION"}, {5, "DU"}, {7, "BOULIER"}};
static const LigneTitre FERMETURE[] = {{5, "C'EST TERMINE"}};

// The texts are hyphenated by hand: each line is drawn as it stands.
static const char* const PAGE1[] = {
    "De premier abord, le boulier peut sembler d'un ",
    "usage compliqué. Certains le considèrent même com-",
    "me étant un instrument de calcul à la fois primai-",
    "re et peu efficace.",
    "Il peut paraître surprenant de s'intéresser à un",
    "objet si ancien alors que nous disposons de tech-",
    "niques très avancées qui permettent d'effectuer",
    "des calculs très complexes presque instantanément.",
    "Cependant, le boulier est aujourd'hui encore cou-",
    "ramment utilisé par de nombreux asiatiques.",
};

static const char* const PAGE2[] = {
    "Il est en effet très performant : les Chinois, en",
    "se servant de trois doigts (pouce, index, majeur),",
    "réalisent additions et soustractions plus rapide-",
    "ment qu'un occidental (même d'une grande dextéri-",
    "té) se servant d'une machine à calculer.",
    "Les principes mathématiques utilisés pour les cal-",
    "culs sont d'une grande simplicité. C'est cette sim-",
    "plicité qui est à l'origine du succès du boulier",
    "dans le monde entier aujourd'hui encore.",
    "C'est pourquoi nous avons trouvé intéressant de",
    "proposer une méthode d'apprentissage du boulier.",
};

void PRESENTATION_BOULIER() {
  note_visite(false);
  PAGE_TITRE(14, TITRE, 3, 9);
  PAGE_DE_TEXTE(12, 0, "PRESENTATION", 2, PAGE1, 10);  // on the screen just cleared
  PREPARE_ECRAN();
  PAGE_DE_TEXTE(8, 0, "PRESENTATION (suite)", 1, PAGE2, 11);
  note_fin_visite();
  PAGE_TITRE(12, FERMETURE, 1, 12);
}
