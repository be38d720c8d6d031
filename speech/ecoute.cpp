// The speech as the platform's observer of texts: what is drawn goes to the
// screen model of the reading rules, what it reads is said through the
// platform, and every key cuts it. Without --voice it does nothing.
#include "speech/ecoute.h"

#include <algorithm>

#include "platform/run/textes_vus.h"
#include "speech/lecture.h"

namespace parole {

// Outside the file's anonymous namespace, unlike the reading rules: its end
// of a run waits for the last words, the rest of the speech never waits
// (the page's build instruments it alone, web/asyncify_sans_attente.txt).
class Ecoute : public plat::ObservateurTextes {
 public:
  void demarrer(const Options& o) override {
    active_ = o.voice != Parole::aucune;
    perles_ = o.voice == Parole::perles;
    lecteur_.ouvrir(0, 0);
  }
  void mode(int largeur, int hauteur) override {
    if (active_) lecteur_.ouvrir(largeur, hauteur);
  }
  void texte(const plat::TexteVu& v) override {
    if (!active_) return;
    Texte t;
    t.x = v.x, t.y = v.y, t.w = v.w, t.h = v.h;
    t.font = v.font, t.size = v.size, t.color = v.color;
    std::copy(v.vp, v.vp + 4, t.vp);
    t.s = v.s;
    lecteur_.texte(t);
  }
  void effacer(int g, int h, int d, int b) override {
    if (active_) plat::dire(lecteur_.effacer(g, h, d, b));
  }
  void attente() override {
    if (active_) plat::dire(lecteur_.attente());
  }
  // Traced as `hush`, so that the trace shows every cut.
  void touche() override {
    if (active_) plat::taire();
  }
  void tige(int rang, int valeur) override {
    if (perles_) plat::dire(dire_tige(rang, valeur));
  }
  void signe(int rang) override {
    if (perles_) lecteur_.signe(rang);
  }
  void ligne(const std::string& l) override {
    if (active_) plat::dire(dire_ligne(l));
  }
  // Events are answered meanwhile: a key or the close button cuts it short.
  void fin() override {
    if (active_) plat::laisser_finir();
  }

 private:
  bool active_ = false, perles_ = false;
  Lecteur lecteur_;
};

void ecouter() {
  static Ecoute ecoute;
  plat::observer_textes(&ecoute);
}

}  // namespace parole
