// Trying the window by hand: draws a few figures, then echoes every code a
// key gives on standard error. "d" waits five seconds, "s" plays a tone,
// "a" animates 200 image copies, Esc ends.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/keys/codes_touches.h"
#include "platform/graphics.h"
#include "platform/run/machine.h"

static void dessiner() {
  setviewport(0, 0, getmaxx(), getmaxy(), 1);
  clearviewport();
  setcolor(14);
  rectangle(10, 10, getmaxx() - 10, getmaxy() - 10);
  setcolor(12);
  fillellipse(getmaxx() / 2, getmaxy() / 2, 80, 40);
  setcolor(15);
  settextstyle(1, 0, 2);
  outtextxy(40, 30, "Essai de la fenêtre");
}

static void animer() {
  std::vector<unsigned char> image(imagesize(0, 0, 41, 27));
  getimage(getmaxx() / 2 - 21, getmaxy() / 2 - 14, getmaxx() / 2 + 20, getmaxy() / 2 + 13, image.data());
  for (int i = 0; i < 200; ++i) putimage((i * 3) % (getmaxx() - 42), 60, image.data(), COPY_PUT);
}

// No screen: said on standard output, and the run fails.
static void essayer() {
  int pilote = DETECT, mode = 0;
  initgraph(&pilote, &mode, "");
  if (graphresult() != grOk) {
    std::printf("pas d'écran\n");
    std::exit(1);
  }
  dessiner();
  for (;;) {
    int c = getch();
    std::fprintf(stderr, "%d\n", c);
    if (c == TOUCHE_ECHAP) break;
    if (c == 'd') delay(5000);
    if (c == 's') { sound(440); delay(500); nosound(); }
    if (c == 'a') animer();
  }
  closegraph();
}

int main(int argc, char** argv) {
  return machine_executer(argc, argv, plat::creer_backend_fenetre, essayer);
}
