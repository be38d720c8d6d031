// The application's icon, drawn at build time with the program's own
// graphics calls: an abacus frame, its beam and a few rods showing a number,
// white on black as on the tutor's screens. Writes the hicolor theme's PNGs
// and a scalable SVG of the same figures.
//
//   dessin_icones ID DOSSIER SIZE...   DOSSIER/NxN/apps/ID.png for each size,
//                                      DOSSIER/scalable/apps/ID.svg
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/run/machine.h"

namespace {

const int NOIR = 0, BLANC = 15;
const int TRANSPARENT = 13;  // never drawn by the figures: written as transparent
const int TAILLE_SVG = 256;  // the SVG is the 256-pixel drawing, as vectors

// One drawing step. Rectangles are inclusive pixel bounds.
struct Figure {
  enum Sorte { fond, noir, barre, bille } sorte;
  int a, b, c, d;  // fond/noir/barre: left, top, right, bottom; bille: cx, cy, rx, ry
};

// What each rod shows, from the left: the five-bead lowered to the beam, and
// how many one-beads are raised to it (a number, as the learner would set it).
struct Tige {
  bool cinq;
  int uns;
};
const Tige TIGES[] = {{false, 1}, {true, 2}, {false, 0}, {true, 0}, {false, 3}};

int arrondi(double v) { return (int)std::lround(v); }

// How much of the abacus each size shows: fewer rods and beads when small,
// so that every bead keeps pixels of its own.
struct Plan {
  int taille_max, rods, hauts, bas;  // rods, and the beads of each deck
};
const Plan PLANS[] = {{24, 3, 1, 2}, {48, 4, 1, 3}, {64, 5, 1, 4}, {1 << 30, 5, 2, 5}};

// The figures of the icon at size s, on whole pixels: rods at an even pitch
// with the beads centred on them, each deck holding its beads and the room of
// one more, so that the beads moved to the beam stand apart.
std::vector<Figure> figures(int s) {
  const Plan& p = *std::find_if(std::begin(PLANS), std::end(PLANS),
                                [s](const Plan& q) { return s <= q.taille_max; });
  const int t = std::max(1, arrondi(s / 24.0));    // frame and beam
  const int g = std::max(1, arrondi(s / 128.0));   // gap between beads
  const int tige = 2 * (g / 2) + 1;                // rod thickness, odd to stay centred
  int pas = (s - 2 * t - g) / p.rods;
  if ((pas - g) % 2 == 0) --pas;                   // beads of odd width
  const int wb = pas - g;
  const int places = p.hauts + p.bas + 2;
  const int marge = std::max(0, arrondi(s * 0.06));
  int hb = (s - 2 * marge - 2 * t - t - 2 * g) / places - g;
  if (hb % 2 == 0) --hb;
  hb = std::max(1, std::min(hb, wb));
  const int cran = hb + g;
  const int large = p.rods * pas + g + 2 * t;
  const int haut = places * cran + 2 * g + t + 2 * t;
  const int x0 = (s - large) / 2, y0 = (s - haut) / 2;
  const int gi = x0 + t, di = x0 + large - 1 - t, hi = y0 + t, bi = y0 + haut - 1 - t;
  const int poutre = hi + g + (p.hauts + 1) * cran;  // first row of the beam

  std::vector<Figure> f;
  f.push_back({Figure::fond, 0, 0, s - 1, s - 1});
  f.push_back({Figure::barre, x0, y0, x0 + large - 1, y0 + haut - 1});
  f.push_back({Figure::noir, gi, hi, di, bi});
  f.push_back({Figure::barre, gi, poutre, di, poutre + t - 1});
  // A bead whose top row is y, on the rod at cx: an ellipse once it has the
  // rows for one, a block below that.
  auto perle = [&](int cx, int y) {
    if (hb >= 5)
      f.push_back({Figure::bille, cx, y + hb / 2, wb / 2, hb / 2});
    else
      f.push_back({Figure::barre, cx - wb / 2, y, cx + wb / 2, y + hb - 1});
  };
  for (int k = 0; k < p.rods; ++k) {
    const int cx = gi + g + k * pas + wb / 2;
    f.push_back({Figure::barre, cx - tige / 2, hi, cx + tige / 2, bi});
    const Tige& v = TIGES[k];
    // Upper deck: the lowered five-bead against the beam, the others against the frame.
    for (int i = 0; i < p.hauts; ++i) {
      bool baissee = v.cinq && i == p.hauts - 1;
      perle(cx, hi + g + (i + (baissee ? 1 : 0)) * cran);
    }
    // Lower deck: the raised one-beads against the beam, the rest at the bottom.
    const int uns = std::min(v.uns, p.bas);
    for (int i = 0; i < p.bas; ++i)
      perle(cx, poutre + t + g + (i + (i < uns ? 0 : 1)) * cran);
  }
  return f;
}

// The figures drawn on the screen, from its top-left corner.
void peindre(const std::vector<Figure>& figs) {
  for (const Figure& g : figs) {
    switch (g.sorte) {
      case Figure::fond:
        setviewport(0, 0, getmaxx(), getmaxy(), 1);
        setcolor(TRANSPARENT);
        for (int y = g.b; y <= g.d; ++y) {
          moveto(g.a, y);
          linerel(g.c - g.a, 0);
        }
        break;
      case Figure::noir:
        setviewport(g.a, g.b, g.c, g.d, 1);
        clearviewport();
        setviewport(0, 0, getmaxx(), getmaxy(), 1);
        break;
      case Figure::barre:
        bar(g.a, g.b, g.c, g.d);
        break;
      case Figure::bille:
        setcolor(BLANC);
        fillellipse(g.a, g.b, g.c, g.d);
        break;
    }
  }
}

std::string couleur_svg(int indice) {
  char t[8];
  std::snprintf(t, sizeof t, "#%06X", (unsigned)(plat::palette()[indice] & 0xFFFFFF));
  return t;
}

std::string svg(const std::vector<Figure>& figs, int s) {
  std::string o = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(s) +
                  "\" height=\"" + std::to_string(s) + "\" viewBox=\"0 0 " + std::to_string(s) +
                  " " + std::to_string(s) + "\">\n";
  auto rect = [&](const Figure& g, int couleur) {
    o += "<rect x=\"" + std::to_string(g.a) + "\" y=\"" + std::to_string(g.b) + "\" width=\"" +
         std::to_string(g.c - g.a + 1) + "\" height=\"" + std::to_string(g.d - g.b + 1) +
         "\" fill=\"" + couleur_svg(couleur) + "\"/>\n";
  };
  for (const Figure& g : figs) {
    if (g.sorte == Figure::noir) rect(g, NOIR);
    if (g.sorte == Figure::barre) rect(g, BLANC);
    if (g.sorte == Figure::bille) {
      char t[200];
      std::snprintf(t, sizeof t,
                    "<ellipse cx=\"%g\" cy=\"%g\" rx=\"%g\" ry=\"%g\" fill=\"%s\"/>\n",
                    g.a + 0.5, g.b + 0.5, g.c + 0.5, g.d + 0.5, couleur_svg(BLANC).c_str());
      o += t;
    }
  }
  return o + "</svg>\n";
}

bool dossiers(const std::string& chemin) {
  for (size_t i = 1; i <= chemin.size(); ++i)
    if (i == chemin.size() || chemin[i] == '/')
      if (mkdir(chemin.substr(0, i).c_str(), 0777) != 0 && errno != EEXIST) return false;
  return true;
}

int echec(const std::string& quoi) {
  std::fprintf(stderr, "dessin_icones: %s\n", quoi.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage : dessin_icones ID DOSSIER TAILLE...\n", stderr);
    return 2;
  }
  const std::string id = argv[1], dossier = argv[2];
  Options o;
  o.headless = true;
  machine_demarrer(o);
  int pilote = DETECT, mode = 0;
  initgraph(&pilote, &mode, "");
  if (graphresult() != grOk) return echec("mode graphique indisponible");
  for (int i = 3; i < argc; ++i) {
    const int s = std::atoi(argv[i]);
    if (s < 16 || s > getmaxy() + 1) return echec(std::string("taille invalide : ") + argv[i]);
    const std::string rep = dossier + "/" + std::to_string(s) + "x" + std::to_string(s) + "/apps";
    peindre(figures(s));
    if (!dossiers(rep) || !machine_ecrire_png_zone(rep + "/" + id + ".png", 0, 0, s, s, TRANSPARENT))
      return echec(rep + "/" + id + ".png : écriture impossible");
  }
  const std::string rep = dossier + "/scalable/apps";
  const std::string chemin = rep + "/" + id + ".svg";
  if (!dossiers(rep)) return echec(chemin + " : écriture impossible");
  std::ofstream f(chemin);
  f << svg(figures(TAILLE_SVG), TAILLE_SVG);
  f.close();
  if (!f) return echec(chemin + " : écriture impossible");
  machine_arreter("exit");
  return 0;
}
