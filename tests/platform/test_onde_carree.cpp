// The speaker's square wave: its level at each volume, its shape (two
// levels, clean edges, the period of its frequency) and its continuity
// across the buffers of a sound stream.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/onde_carree.h"

namespace {

const int FREQUENCE = 44100;

std::vector<int16_t> echantillons(unsigned hz, int amplitude, int n, int tampon = 512) {
  std::vector<int16_t> e(n);
  double phase = 0;
  for (int i = 0; i < n; i += tampon)
    plat::onde_carree(e.data() + i, std::min(tampon, n - i), hz, amplitude, FREQUENCE, phase);
  return e;
}

double db_rms(const std::vector<int16_t>& e) {
  double somme = 0;
  for (int16_t v : e) somme += (double)v * v;
  return 20 * std::log10(std::sqrt(somme / e.size()) / 32767);
}

TEST(OndeCarree, NiveauSelonLeVolume) {
  const struct {
    int volume;
    double db;  // RMS of full scale
  } CAS[] = {{100, 0}, {plat::VOLUME_NORMAL, -12.04}, {25, -24.08}, {10, -40}};
  for (const auto& c : CAS) {
    std::vector<int16_t> e = echantillons(110, plat::amplitude_du_volume(c.volume), FREQUENCE);
    EXPECT_NEAR(db_rms(e), c.db, 0.05) << "volume " << c.volume;
  }
  EXPECT_EQ(plat::amplitude_du_volume(0), 0);
  EXPECT_EQ(plat::amplitude_du_volume(-5), 0);
  EXPECT_EQ(plat::amplitude_du_volume(250), 32767);
}

// Two levels only, a jump between them at each edge, as many periods as
// the frequency asks (counted by their rising edges), each half as long as
// the other to within a sample, over buffers of any size.
TEST(OndeCarree, FormeEtPeriode) {
  for (unsigned hz : {100u, 110u, 264u, 1000u}) {
    for (int tampon : {512, 37}) {
      const int a = 8231;
      std::vector<int16_t> e = echantillons(hz, a, FREQUENCE, tampon);
      int montees = 0, duree = 0;
      std::vector<int> paliers;
      for (size_t i = 0; i < e.size(); ++i) {
        ASSERT_TRUE(e[i] == a || e[i] == -a) << hz << " Hz, échantillon " << i;
        ++duree;
        if (i + 1 < e.size() && e[i + 1] != e[i]) {
          paliers.push_back(duree);
          duree = 0;
          montees += e[i + 1] == a;
        }
      }
      EXPECT_NEAR(montees, (int)hz, 1) << hz << " Hz";
      const double demi = FREQUENCE / (2.0 * hz);
      for (size_t k = 1; k < paliers.size(); ++k)  // the first may start mid-half
        EXPECT_LE(std::fabs(paliers[k] - demi), 1.0) << hz << " Hz, palier " << k;
    }
  }
}

TEST(OndeCarree, SilenceAZeroHertz) {
  std::vector<int16_t> e(256, 7);
  double phase = 0.3;
  plat::onde_carree(e.data(), (int)e.size(), 0, 8000, FREQUENCE, phase);
  for (int16_t v : e) ASSERT_EQ(v, 0);
}

}  // namespace
