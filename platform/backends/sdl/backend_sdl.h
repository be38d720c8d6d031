// What the files of the window backend share: the window class, and the
// translation of SDL keys to the old console's codes. The platform's files
// are the only ones that include SDL.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "langue/langue.h"
#include "platform/backends/backend.h"
#include "platform/backends/sdl/bande_touches.h"
#include "platform/keys/touches.h"
#include "platform/backends/sdl/voix.h"

namespace plat {

// ---- Key translation (backend_sdl_clavier.cpp)
// Keys that give no text: editing keys, and the extended keys as their scan
// code (typed as 0 then that code). The keypad gives navigation keys only
// with Num Lock off; with it on its digits come as text. -1: not such a key.
int scan_etendu(SDL_Keycode s, Uint16 mod);
// Enter, Esc, Backspace, Tab and Ctrl+letter as one code; -1 otherwise.
int code_simple(SDL_Keycode s, Uint16 mod);

// The window's title: the program's name, as its screens write it.
constexpr const char* TITRE_FENETRE = N_("LE CALCULIN — boulier chinois");  // translated where shown

// ---- The window (backend_sdl.cpp: window and presents; backend_sdl_clavier.cpp:
// events and keys; backend_sdl_pointeur.cpp: clicks, taps and the soft keys;
// backend_sdl_son.cpp: the speaker)
class Fenetre : public Backend {
 public:
  bool ouvrir(int largeur, int hauteur, const Options& o) override;
  void fermer() override;
  bool attendre(double ms) override;
  void presenter(const uint8_t* pixels, int largeur, int hauteur, const uint32_t* palette,
                 int couleurs, const std::vector<Rect>& zones) override;
  void son(unsigned hz) override;
  void dire(const std::string& texte) override;
  void taire() override;
  bool parle() override;
  // Where the 4:3 picture of the screen stands in a window surface w x h.
  Rect zone_image(int w, int h) const;

 private:
  void traiter(const SDL_Event& e);
  void touche(const SDL_Keysym& k);
  void texte(const char* utf8);
  // The pointer, at a point of the window surface.
  void appui(int x, int y);
  void relache();
  void survol(int x, int y);
  void suivre_zones();  // the cursor's shape again when the screen's zones changed
  bool point_ecran(int x, int y, int& ex, int& ey) const;  // to the emulated screen's pixels
  void vers_surface(float fx, float fy, int& x, int& y) const;  // a finger's 0..1 point
  void dessiner_bande(SDL_Surface* s);
  void ouvrir_pointeur(const Options& o);
  void creer_curseur();
  void fermer_pointeur();
  void redessiner();  // the whole window: at opening, resize, expose, full-screen toggle
  void redessiner(const std::vector<Rect>& zones);  // only what changed
  bool preparer_surface(SDL_Surface* s);
  void peindre(SDL_Surface* s, const Rect& cible);
  void basculer_plein_ecran();
  bool ouvrir_audio();  // the device, at the first tone or word
  void charger_voix();
  void reposer_audio();  // nothing to play: the device pauses, and may close
  void evenement_de_son(int code);  // speech ended, or the device has rested a while
  void fermer_voix();

  SDL_Window* fenetre = nullptr;
  SDL_AudioDeviceID audio = 0;
  bool audio_essaye = false;   // SDL's audio started (or refused)
  bool audio_possible = false;  // a device may be opened
  std::unique_ptr<Voix> voix;  // espeak-ng, loaded at the first word (--voice)
  bool voix_essayee = false;
  Uint32 evenement_audio = 0;  // pushed when speech ends and when the device has rested
  Uint32 repos_depuis = 0;     // when the device last paused (SDL ticks)
  SDL_TimerID minuterie = 0;   // pending check of the device's rest
  bool quitter = false;
  Appariement appariement;  // SDL gives a key-down, then its text
  int amplitude = 0;          // of the speaker's square wave, from --volume
  std::vector<uint8_t> image;  // the last frame, redrawn on expose and resize
  int w = 0, h = 0;
  uint32_t couleurs_rgb[256] = {};
  // The picture in the window surface, its scaling and colours in the
  // surface's format; a surface of another depth is drawn through tampon.
  Rect ou;
  Agrandisseur agrandisseur;
  uint32_t teintes[256] = {};
  bool direct = false;
  std::vector<uint32_t> tampon;
  // The pointer: the soft keys (--soft-keys) in the band beside or under
  // the picture, the key held down, the hand cursor over what a tap types.
  bool avec_bande = false;
  BandeTouches bande;
  Rect place_bande;
  std::vector<uint32_t> pixels_bande;  // the strip drawn at the window's size
  int enfoncee = -1;
  int souris_x = -1, souris_y = -1;   // the mouse over the window, -1: away
  unsigned serie_vue = ~0u;            // of the zones the cursor was set for
  SDL_Cursor* curseur_main = nullptr;
  bool main_montree = false;
};

}  // namespace plat
