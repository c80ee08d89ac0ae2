// The smallest SDL program that shows a frame: a window, the software renderer, one cleared
// and presented frame. The benchmark starts it next to the game to compare start-up times;
// it writes one byte to standard output once the frame is presented. With --like-game it asks
// for the renderer the game's window asks for (accelerated with vsync, else software).
#include <SDL.h>

#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    const bool likeGame = argc > 1 && std::strcmp(argv[1], "--like-game") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    const Uint32 flags = likeGame ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN : SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 384, 568, flags);
    if (!window) return 1;
    SDL_Renderer* renderer =
        likeGame ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    if (likeGame) SDL_ShowWindow(window);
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
