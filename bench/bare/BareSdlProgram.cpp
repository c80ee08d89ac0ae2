// The smallest SDL program that shows a frame: a window, the software renderer, one cleared
// and presented frame. The benchmark starts it next to the game to compare start-up times;
// it writes one byte to standard output once the frame is presented. With --like-game it asks
// for the renderer the game's window asks for (accelerated with vsync, else software).
//
// With --loop SECONDS it clears and presents frames for that long, the floor any window's frame
// costs on that path: --opengl (the accelerated renderer with vsync), or --software (SDL's
// software renderer presenting through the window's surface, no GL; the loop sleeps to the next
// 1/60 s since nothing waits for the display). --window WxH sets the size (default 384x568).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    bool likeGame = false, software = false, opengl = false;
    double loopSeconds = 0;
    int width = 384, height = 568;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--like-game") == 0) likeGame = true;
        else if (std::strcmp(argv[i], "--software") == 0) software = true;
        else if (std::strcmp(argv[i], "--opengl") == 0) opengl = true;
        else if (std::strcmp(argv[i], "--loop") == 0 && i + 1 < argc) loopSeconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
        } else {
            std::fprintf(stderr, "usage: vantaflux_bare_sdl [--like-game] [--loop S --opengl|--software] [--window WxH]\n");
            return 2;
        }
    }
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    const bool shown = likeGame || loopSeconds > 0;
    const Uint32 flags = shown ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN : SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (!window) return 1;
    SDL_Renderer* renderer = (likeGame || opengl) && !software
                                 ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                                 : nullptr;
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    if (shown) SDL_ShowWindow(window);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const char ready = '!';
    if (::write(1, &ready, 1) != 1) return 1;
    if (loopSeconds > 0) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        // SDL's software renderer claims vsync but never waits.
        const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        const Uint64 rate = SDL_GetPerformanceFrequency();
        const Uint64 start = SDL_GetPerformanceCounter();
        const Uint64 frame = rate / 60;
        Uint64 due = start;
        long frames = 0;
        std::vector<double> busy; // clearing and presenting, milliseconds
        while (SDL_GetPerformanceCounter() - start < Uint64(loopSeconds * double(rate))) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            const Uint64 began = SDL_GetPerformanceCounter();
            SDL_SetRenderDrawColor(renderer, Uint8(frames), 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            busy.push_back(double(SDL_GetPerformanceCounter() - began) * 1000 / double(rate));
            ++frames;
            if (!vsync) {
                due += frame;
                const Uint64 now = SDL_GetPerformanceCounter();
                if (due > now) SDL_Delay(Uint32((due - now) * 1000 / rate));
                else due = now;
            }
        }
        std::sort(busy.begin(), busy.end());
        std::fprintf(stderr, "bare: %s%s, %ld frames in %.1f s, clear and present %.3f ms median, %.3f ms p99\n",
                     info.name, vsync ? " with vsync" : "", frames, double(SDL_GetPerformanceCounter() - start) / double(rate),
                     busy.empty() ? 0 : busy[busy.size() / 2], busy.empty() ? 0 : busy[busy.size() * 99 / 100]);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
