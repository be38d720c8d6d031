// Main menu entry 7: the series made for the learner at the keyboard, in
// the exercises' own frame, then what it moved.
#include "activities/training/entrainement.h"

#include "base/base.h"
#include "langue/langue.h"
#include "platform/graphics.h"
#include "records/carnet.h"
#include "activities/results/ecrans_resultats.h"
#include "records/registre.h"

void ENTRAINEMENT() {
  if (!carnet_actif()) return;
  const records::Maitrises avant = carnet_maitrises();
  const uint32_t graine = (uint32_t)pc_rand() << 15 | (uint32_t)pc_rand();
  Entraineur entraineur(avant, graine);
  const std::string aujourd_hui = records::maintenant_iso().substr(0, 10);
  SERIE_IMPOSEE(N_("ENTRAINEMENT"), entraineur.placement() ? N_("DE DEPART") : N_("PERSONNEL"), N_("exercices"),
                DECIMAL(entraineur.nombre()).ch, [&](ExerciceImpose& x) {
                  Competences visees = 0;
                  return entraineur.suivant(carnet_maitrises(), aujourd_hui, x, visees);
                });
  BILAN_ENTRAINEMENT(avant, carnet_maitrises());
}
