// What the files of the page's backend share: the page class. The JavaScript
// half of each concern is written next to its C++ half, with EM_JS: the
// canvas in backend_web.cpp, the keys and the waits in backend_web_clavier.cpp,
// the sound in backend_web_son.cpp, the voice in backend_web_voix.cpp. The platform's files are the only ones
// that include emscripten.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/agrandissement.h"
#include "platform/backends/backend.h"
#include "platform/backends/web/codes_page.h"

namespace plat {

class Page : public Backend {
 public:
  Page();
  ~Page() override;
  bool ouvrir(int largeur, int hauteur, const Options&) override;
  void fermer() override { son(0); }
  bool attendre(double ms) override;
  void presenter(const uint8_t* pixels, int largeur, int hauteur, const uint32_t* palette,
                 int couleurs, const std::vector<Rect>& zones) override;
  void son(unsigned hz) override;
  void dire(const std::string& texte) override;
  void taire() override;
  bool parle() override;

 private:
  bool vider_file();
  bool tap_en_file(int code);  // a tap from the queue given to the machine (backend_web_pointeur.cpp)
  void publier_zones();        // the zones to the page, when they changed

  int w = 0, h = 0;
  std::unique_ptr<uint32_t[]> rgba;  // the frame as the canvas takes it
  double dernier_repos = 0;
  unsigned serie_publiee = ~0u;
};

void installer_clavier();  // backend_web_clavier.cpp: the page's object and its key handlers
void installer_son();      // backend_web_son.cpp, after installer_clavier
void volume_son(int volume);  // backend_web_son.cpp: the loudness of --volume
void installer_voix();     // backend_web_voix.cpp, after installer_clavier

}  // namespace plat
