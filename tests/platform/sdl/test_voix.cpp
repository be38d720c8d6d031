// The window's voice: espeak-ng's French (or English) voice synthesising into memory, and
// the buffer the audio callback mixes under the tones.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "langue/langue.h"
#include "platform/backends/sdl/voix.h"

namespace {

double efficace(const int16_t* e, size_t n) {
  double s = 0;
  for (size_t i = 0; i < n; ++i) s += (double)e[i] * e[i];
  return n ? std::sqrt(s / (double)n) : 0;
}

std::unique_ptr<plat::Voix> voix() {
  std::string erreur;
  auto v = plat::Voix::charger(erreur);
  EXPECT_TRUE(v) << erreur;
  return v;
}

// Each phrase gives audible speech lasting about what a reader takes: from
// 40 to 150 ms a character at the rate the tutor speaks.
TEST(Voix, PhrasesSynthetiseesEnMemoire) {
  auto v = voix();
  ASSERT_TRUE(v);
  const char* const PHRASES[] = {
      "Affichez le premier nombre : 17.",
      "Tapez Échap pour quitter une autre touche pour continuer.",
      "unités : sept",
  };
  for (const char* p : PHRASES) {
    std::vector<int16_t> e = v->synthetiser(p);
    double secondes = (double)e.size() / v->frequence_source();
    double caracteres = (double)std::string(p).size();
    EXPECT_GT(secondes, 0.04 * caracteres) << p;
    EXPECT_LT(secondes, 0.15 * caracteres) << p;
    EXPECT_GT(efficace(e.data(), e.size()), 500) << p;
  }
}

// The voice follows the language of the texts: English texts are said by
// espeak-ng's English voice, audibly and at a reader's pace, and French
// comes back as it was.
TEST(Voix, LaVoixDeLaLangueDesTextes) {
  auto v = voix();
  ASSERT_TRUE(v);
  const char* const PHRASE = "Main menu. 1 : Meet the abacus.";
  const std::vector<int16_t> francais = v->synthetiser(PHRASE);
  langue::choisir("en");
  const std::vector<int16_t> anglais = v->synthetiser(PHRASE);
  langue::choisir("fr");
  const double secondes = (double)anglais.size() / v->frequence_source();
  EXPECT_GT(secondes, 0.04 * std::string(PHRASE).size());
  EXPECT_LT(secondes, 0.15 * std::string(PHRASE).size());
  EXPECT_GT(efficace(anglais.data(), anglais.size()), 500);
  EXPECT_NE(anglais, francais);  // another voice, other sounds
  // Back in French, the French voice at the tutor's slower rate, as before
  // (espeak-ng's own state makes a few samples' difference).
  const std::vector<int16_t> encore = v->synthetiser(PHRASE);
  EXPECT_NEAR((double)encore.size(), (double)francais.size(), 0.01 * francais.size());
}

// The speech comes out of the mixing call over what the speaker put there,
// and stops at once when silenced.
TEST(Voix, MelangeSousLeSonPuisSilence) {
  auto v = voix();
  ASSERT_TRUE(v);
  int fins = 0;
  v->quand_fini([&] { ++fins; });
  v->dire("Bonjour, voici le boulier.");
  v->attendre_synthese();
  std::vector<int16_t> bloc(4410, 0);
  EXPECT_TRUE(v->melanger(bloc.data(), (int)bloc.size(), 44100));
  std::vector<int16_t> parole;
  for (int i = 0; i < 10; ++i) {  // a second of the voice at the device's rate
    std::fill(bloc.begin(), bloc.end(), 0);
    v->melanger(bloc.data(), (int)bloc.size(), 44100);
    parole.insert(parole.end(), bloc.begin(), bloc.end());
  }
  EXPECT_GT(efficace(parole.data(), parole.size()), 300);

  v->taire();
  std::fill(bloc.begin(), bloc.end(), 1000);  // a tone's level, left untouched
  EXPECT_FALSE(v->melanger(bloc.data(), (int)bloc.size(), 44100));
  for (int16_t e : bloc) ASSERT_EQ(e, 1000);
  EXPECT_EQ(fins, 1);

  // Played to its end, the text tells the owner once.
  v->dire("Un.");
  v->attendre_synthese();
  while (v->melanger(bloc.data(), (int)bloc.size(), 44100)) {}
  EXPECT_EQ(fins, 2);
}

// A text said while another is under way comes after it: the lesson's title
// is heard to its end before its page's text, and only a cut drops both.
TEST(Voix, UnTexteSuitCeluiQuiEstDit) {
  auto v = voix();
  ASSERT_TRUE(v);
  const char* const TITRE = "Cours sur l'addition niveau 1.";
  const char* const PAGE = "L'addition est l'opération la plus simple sur un boulier.";
  const double attendus = (double)(v->synthetiser(TITRE).size() + v->synthetiser(PAGE).size()) * 44100 /
                          v->frequence_source();
  v->dire(TITRE);
  v->dire(PAGE);
  v->attendre_synthese();
  std::vector<int16_t> bloc(441, 0);
  size_t joues = 0;
  while (v->melanger(bloc.data(), (int)bloc.size(), 44100)) joues += bloc.size();
  EXPECT_GT((double)joues, 0.95 * attendus);
  EXPECT_LT((double)joues, 1.05 * attendus + (double)bloc.size());

  v->dire(TITRE);
  v->dire(PAGE);
  v->taire();
  v->attendre_synthese();
  EXPECT_FALSE(v->melanger(bloc.data(), (int)bloc.size(), 44100));
}

}  // namespace
