// Screenshots of a division exercise's steps, to look at on the three
// adapters: 202 / 2 at level 2, the first quotient step waiting, then the
// explanation of an emptied rod. Writes DIR/etape_MODE.png and
// DIR/colonne_vide_MODE.png.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "abacus/abacus.h"
#include "activities/exercises/cadre_exo.h"
#include "tests/apprenant.h"
#include "tests/outils.h"

namespace {

using Tiges = std::vector<std::pair<int, int>>;

// The right-hand number on rods 3 to 12, one digit a rod.
Tiges droite(uint32_t n) {
  Tiges t;
  for (int tige = 3; tige <= 12; ++tige) t.push_back({tige, (int)(n / PUISSANCE10(12 - tige) % 10)});
  return t;
}

// A seed whose first division exercise at level 2 is 202 / 2: the base
// operands, nothing added to either.
uint32_t graine_202_par_2() {
  for (uint32_t g = 1; g < 100000; ++g) {
    demarrer(Adaptateur::vga, 0, g);
    if (HASARD(200) == 0 && HASARD(2) == 0) return g;
  }
  return 0;
}

const char* nom(Adaptateur a) { return a == Adaptateur::vga ? "vga" : a == Adaptateur::ega ? "ega" : "cga"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : outil_images_etape DOSSIER\n");
    return 2;
  }
  const std::string dossier = argv[1];
  const uint32_t graine = graine_202_par_2();
  for (Adaptateur a : {Adaptateur::vga, Adaptateur::ega, Adaptateur::cga}) {
    // Divisor left and dividend right, then the first quotient step waits.
    Apprenant e;
    e.une_touche();
    e.poser(0, {{0, 2}, {1, 0}, {2, 0}});
    e.une_touche();
    e.une_touche();
    e.poser(12, droite(202));
    e.une_touche();
    e.une_touche();
    demarrer(a, 0, graine);
    jouer(e.script, [] { EX_DIVISION(2); });
    const bool etape = machine_ecrire_png(dossier + "/etape_" + nom(a) + ".png");
    // Quotient 1 on rod 9, rod 10 emptied: the empty rod's explanation waits.
    e.poser(12, droite(1202));
    e.une_touche();
    e.une_touche();
    e.poser(12, droite(1002));
    e.une_touche();
    e.une_touche();
    demarrer(a, 0, graine);
    jouer(e.script, [] { EX_DIVISION(2); });
    if (!etape || !machine_ecrire_png(dossier + "/colonne_vide_" + nom(a) + ".png")) {
      std::fprintf(stderr, "outil_images_etape : images impossibles à écrire dans %s\n", dossier.c_str());
      return 1;
    }
  }
  return 0;
}
