// The waits of a window, on a real-time clock that the test drives: the
// backend's waits move it, waking late as timers do.
#include <gtest/gtest.h>

#include "platform/run/attente.h"
#include "platform/backends/backend.h"
#include "platform/graphics.h"
#include "platform/run/machine.h"

namespace {

double maintenant = 0;       // the test's real-time clock, ms
double reveil_tardif = 0;    // every timed wait of the backend ends this late

double horloge_essai() { return maintenant; }

class BackendEssai : public plat::Backend {
 public:
  bool ouvrir(int, int, const Options&) override { return true; }
  void fermer() override {}
  bool attendre(double ms) override {
    if (ms > 0) maintenant += ms + reveil_tardif;
    return true;
  }
  void presenter(const uint8_t*, int, int, const uint32_t*, int, const std::vector<plat::Rect>&) override {}
  void son(unsigned) override {}
};

plat::Backend* fabrique() { return new BackendEssai; }

// Delays follow one another on a schedule: a timer waking a little late, or
// a little work between two delays, is made up by the next delay, so that a
// tune or an animation keeps its length; a long stretch of work is not.
TEST(Attente, UnPetitRetardEstRattrapeParLeDelaiSuivant) {
  struct Cas {
    double reveil_tardif, travail;  // ms, the work before each delay
    double duree;                   // of 100 delays of 10 ms, work included
  } cas[] = {
      {3, 0, 100 * 10 + 3},         // only the last wake's lateness shows
      {3, 5, 5 + 100 * 10 + 3},     // the work is done within the schedule
      {3, 30, 100 * (30 + 10 + 3)}, // past 20 ms late, each delay starts afresh
      {0, 0, 100 * 10},
  };
  plat::regler_horloge_reelle(horloge_essai);
  for (const Cas& c : cas) {
    Options o;
    o.headless = false;
    o.speed = 0;
    maintenant = 0;
    machine_demarrer(o, fabrique);
    reveil_tardif = c.reveil_tardif;
    for (int i = 0; i < 100; ++i) {
      maintenant += c.travail;
      delay(10);
    }
    EXPECT_DOUBLE_EQ(maintenant, c.duree) << c.reveil_tardif << " " << c.travail;
    machine_arreter("exit");
  }
  plat::regler_horloge_reelle(nullptr);
}

}  // namespace
