// The window's pointer, on SDL's dummy video driver with events pushed as
// SDL delivers them: a click or a finger on the picture is a tap at that
// point of the emulated screen, once; the other buttons and the mouse SDL
// makes up from a finger are not; the soft keys type their codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backends/sdl/backend_sdl.h"
#include "platform/keys/codes_touches.h"
#include "platform/run/machine.h"
#include "platform/keys/touches.h"

namespace {

using plat::Rect;

// What the window put in the queue: "tap x,y" or the code, in order.
std::vector<std::string> file() {
  std::vector<std::string> v;
  for (;;) {
    int x, y;
    if (plat::file_tap_en_tete(x, y)) v.push_back("tap " + std::to_string(x) + "," + std::to_string(y));
    else if (!plat::file_vide()) v.push_back(std::to_string(plat::file_retirer().code));
    else return v;
  }
}

class FenetrePointeur : public ::testing::Test {
 protected:
  // A window of the emulated screen's w x h at a scale of 1: 640 x 480
  // pixels, the picture in its middle; with the soft keys, wider.
  bool ouvrir(int w, int h, bool touches) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Options headless;
    headless.headless = true;
    machine_demarrer(headless);  // a fresh queue
    plat::file_vider();
    Options o;
    o.scale = 1;
    o.mute = true;
    o.soft_keys = touches;
    if (!fenetre.ouvrir(w, h, o)) return false;
    // The window just opened: the one of the highest id.
    SDL_Window* ouverte = nullptr;
    for (Uint32 id = 1; id < 1000; ++id)
      if (SDL_Window* f = SDL_GetWindowFromID(id)) ouverte = f;
    if (!ouverte) return false;
    SDL_GetWindowSize(ouverte, &largeur, &hauteur);
    return true;
  }
  void TearDown() override { fenetre.fermer(); }

  void envoyer(SDL_Event e) {
    SDL_PushEvent(&e);
    fenetre.attendre(0);
  }
  void clic(int x, int y, Uint8 bouton = SDL_BUTTON_LEFT, Uint32 qui = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = bouton;
    e.button.which = qui;
    e.button.x = x;
    e.button.y = y;
    envoyer(e);
    e.type = SDL_MOUSEBUTTONUP;
    envoyer(e);
  }
  void doigt(float x, float y) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.x = x;
    e.tfinger.y = y;
    envoyer(e);
    e.type = SDL_FINGERUP;
    envoyer(e);
  }

  plat::Fenetre fenetre;
  int largeur = 0, hauteur = 0;
};

TEST_F(FenetrePointeur, UnClicOuUnDoigtSurLImageEstUnTapDeCePointDeLEcran) {
  for (int h : {480, 350, 200}) {
    SCOPED_TRACE(h);
    ASSERT_TRUE(ouvrir(640, h, false));
    ASSERT_EQ(largeur, 640);
    const Rect ou = fenetre.zone_image(largeur, hauteur);
    clic(ou.x, ou.y);
    clic(ou.x + ou.w - 1, ou.y + ou.h - 1);
    clic(ou.x + ou.w / 2, ou.y + ou.h / 4);
    doigt(0.5f, 0.25f);
    const std::string bas = std::to_string(h - 1), quart = std::to_string(h / 4);
    EXPECT_EQ(file(), (std::vector<std::string>{"tap 0,0", "tap 639," + bas, "tap 320," + quart,
                                                 "tap 320," + quart}));
    // Not a tap: the right button, the mouse SDL makes up from a finger.
    clic(320, 240, SDL_BUTTON_RIGHT);
    clic(320, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(file(), std::vector<std::string>{});
    fenetre.fermer();
  }
}

TEST_F(FenetrePointeur, LesTouchesDeLaBandeTapentLeursCodesEtLImageResteAtteignable) {
  ASSERT_TRUE(ouvrir(640, 480, true));
  ASSERT_GT(largeur, 640) << "the soft keys widen the window";
  const Rect ou = fenetre.zone_image(largeur, hauteur);
  EXPECT_LE(ou.x + ou.w, largeur * 3 / 4 + 1) << "the picture leaves the band to the keys";
  plat::BandeTouches bande;
  bande.placer(plat::disposer(largeur, hauteur, true).bande);
  // Every button, at its middle row, from left to right and top to bottom.
  std::vector<std::string> attendu;
  for (size_t k = 0; k < plat::touches_ecran().size(); ++k) {
    int sx = 0, sy = 0, n = 0;
    for (int y = 0; y < hauteur; ++y)
      for (int x = ou.x + ou.w; x < largeur; ++x)
        if (bande.touche_sous(x, y) == (int)k) sx += x, sy += y, ++n;
    ASSERT_GT(n, 0) << k;
    clic(sx / n, sy / n);
    const plat::ToucheEcran& t = plat::touches_ecran()[k];
    for (int i = 0; i < t.n; ++i) attendu.push_back(std::to_string(t.codes[i]));
  }
  EXPECT_EQ(file(), attendu);
  clic(ou.x, ou.y + ou.h - 1);
  EXPECT_EQ(file(), std::vector<std::string>{"tap 0,479"});
}

}  // namespace
