// The long soak: run after run of the whole program under seeded random
// keys, until the number of keys asked for has been read. Prints the keys
// per second and every fault with the seed that replays it.
//
//   outil_soak [--touches=N] [--graine=G] [--par-essai=N]
//   outil_soak --rejouer=G [--par-essai=N]   one run, its fault if any (and
//                                            soak-G.png, the screen then)
//   outil_soak --script=G [--par-essai=N]    the run's keys, for boulier --keys
//
// The driver is compiled into this single-file tool as into the tests.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/run/sortie.h"
#include "tools/soak/soak.h"

namespace {

char message_garde[160];

// A run that neither reads keys nor draws would never trip the driver's
// own count: the wall clock catches it.
void garde_declenchee(int) {
  ssize_t n = write(2, message_garde, std::strlen(message_garde));
  (void)n;
  _exit(3);
}

void armer_garde(const Essai& e, unsigned secondes) {
  std::snprintf(message_garde, sizeof message_garde, "BLOQUÉ : %s, plus de %u s\n",
                decrire(e).c_str(), secondes);
  alarm(secondes);
}

bool valeur(const std::string& a, const char* nom, unsigned long& v) {
  std::string prefixe = std::string(nom) + "=";
  if (a.rfind(prefixe, 0) != 0) return false;
  v = std::strtoul(a.c_str() + prefixe.size(), nullptr, 10);
  return true;
}

void usage() {
  std::fputs(
      "usage : outil_soak [--touches=N] [--graine=G] [--par-essai=N]\n"
      "        outil_soak --rejouer=G | --script=G [--par-essai=N]\n", stderr);
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long total = 1000000, graine = 1, par_essai = 2000, rejouer = 0, script = 0;
  bool un_seul = false, ecrire_script = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (valeur(a, "--touches", total) || valeur(a, "--graine", graine) ||
        valeur(a, "--par-essai", par_essai))
      continue;
    if (valeur(a, "--rejouer", rejouer)) { un_seul = true; continue; }
    if (valeur(a, "--script", script)) { ecrire_script = true; continue; }
    usage();
    return 2;
  }
  signal(SIGALRM, garde_declenchee);
  if (ecrire_script) {
    plat::FichierSortie sortie;  // a script cut short by a full disk must not pass for whole
    sortie.ouvrir("-");
    sortie.ecrire(script_essai(essai_de_graine((uint32_t)script, (int)par_essai)));
    return sortie.fermer() ? 0 : 1;
  }
  if (un_seul) {
    Essai e = essai_de_graine((uint32_t)rejouer, (int)par_essai);
    e.image_du_defaut = "soak-" + std::to_string(rejouer) + ".png";
    armer_garde(e, 120);
    Bilan b = lancer_essai(e);
    std::printf("%s : %ld touches lues, %ld touchers, %ld textes : %s\n", decrire(e).c_str(),
                b.touches_lues, b.touchers, b.textes, b.sain ? "sain" : b.defaut.c_str());
    return plat::sortie_statut(b.sain ? 0 : 1);  // the fault's picture may have failed
  }

  auto debut = std::chrono::steady_clock::now();
  long touches = 0, touchers = 0, textes = 0, essais = 0, defauts = 0;
  long palier = 100000;
  for (uint32_t g = (uint32_t)graine; touches < (long)total; ++g) {
    Essai e = essai_de_graine(g, (int)par_essai);
    armer_garde(e, 120);
    Bilan b = lancer_essai(e);
    ++essais;
    touches += b.touches_lues;
    touchers += b.touchers;
    textes += b.textes;
    if (!b.sain) {
      ++defauts;
      std::printf("DÉFAUT : %s : %s\n  rejouer : outil_soak --rejouer=%u --par-essai=%lu\n",
                  decrire(e).c_str(), b.defaut.c_str(), g, par_essai);
      std::fflush(stdout);
    }
    if (touches >= palier) {
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
      std::printf("%ld touches, %ld essais, %.0f touches/s\n", touches, essais, touches / s);
      std::fflush(stdout);
      palier += 100000;
    }
  }
  alarm(0);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  std::printf(
      "Terminé : %ld touches lues en %ld essais (graines %lu à %lu), %ld touchers et %ld textes "
      "vérifiés, %.1f s, %.0f touches/s, %ld défaut(s)\n",
      touches, essais, graine, graine + essais - 1, touchers, textes, s, touches / s, defauts);
  return defauts ? 1 : 0;
}
