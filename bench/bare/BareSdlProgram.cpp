// The smallest SDL program that shows a frame: a window, the software renderer, one cleared
// and presented frame. The benchmark starts it next to the game to compare start-up times;
// it writes one byte to standard output once the frame is presented.
#include <SDL.h>

#include <unistd.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          384, 568, SDL_WINDOW_HIDDEN);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const char ready = '!';
    if (::write(1, &ready, 1) != 1) return 1;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
