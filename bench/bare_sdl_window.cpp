// The baseline of the start-up benchmark: a bare SDL window of the demo's
// size that fills itself with one colour once, then waits to be ended.
#include <SDL.h>

int main() {
  // The window's pixels as the demo hands them over: in memory, with no GL
  // texture in between.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", 60, 40, 1000, 560, 0);
  if (window == nullptr) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x33, 0x66, 0x99));
  SDL_UpdateWindowSurface(window);
  for (;;) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) != 0 && event.type == SDL_QUIT) break;
  }
  SDL_Quit();
  return 0;
}
