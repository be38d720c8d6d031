// The floor a window program stands on: a minimal SDL2 program with a window
// surface of the given size, which waits for events and answers each key by
// filling a bead-sized rectangle and presenting the window. The window
// measurements (bench/mesures_fenetre.py) compare the tutor with it.
//
//   boulier_sdl_minimal [WIDTH HEIGHT]      (1280 960 by default)
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const int w = argc > 2 ? std::atoi(argv[1]) : 1280, h = argc > 2 ? std::atoi(argv[2]) : 960;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* fenetre = SDL_CreateWindow("Minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  if (!fenetre) return 1;
  SDL_Surface* s = SDL_GetWindowSurface(fenetre);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  SDL_UpdateWindowSurface(fenetre);
  bool allume = false;
  for (SDL_Event e; SDL_WaitEvent(&e);) {
    if (e.type == SDL_QUIT) break;
    if (e.type != SDL_KEYDOWN) continue;
    allume = !allume;
    s = SDL_GetWindowSurface(fenetre);
    SDL_Rect bille = {w / 2 - 42, h / 2 - 28, 84, 56};
    SDL_FillRect(s, &bille, allume ? SDL_MapRGB(s->format, 255, 255, 255) : SDL_MapRGB(s->format, 0, 0, 0));
    SDL_UpdateWindowSurface(fenetre);
  }
  SDL_DestroyWindow(fenetre);
  SDL_Quit();
  return 0;
}
