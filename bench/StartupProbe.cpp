/*
 * Holds both ends of a start-up measurement: the probe launches the game and presents a single
 * frame, and the measuring side starts a program and times its first byte. They meet only through
 * standard output and the exit code. Since the clock stops at the byte, the probe's teardown is
 * not timed, though the parent still waits for it. Without SDL support the probe only reports
 * failure.
 */
#include "bench/StartupProbe.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef VF_HAVE_SDL
#include "engine/assets/FileSystem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/DrawList.h"
#include "engine/core/Stage.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "game/app/AppDelegate.h"

#include <SDL.h>

#include <filesystem>
#include <vector>
#endif

namespace bench {

#ifdef VF_HAVE_SDL
int runGameStartupProbe() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Vantaflux", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          384, 568, SDL_WINDOW_HIDDEN);
    if (!window) return 1;
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) return 1;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdl, &width, &height);

    vf::setLogLevel(vf::LogLevel::Error);
    vf::FileSystem::instance().setSearchPaths({VF_SOURCE_ASSETS});
    char folder[] = "/tmp/vfstartup-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    // The newly made folder is empty, so each probe starts without saved values from an earlier
    // run.
    vf::KeyValueStore::shared().open(folder);
    // Stays 1 unless the launch succeeds and the ready byte is written.
    int code = 1;
    {
        // This scope ends the backend, the app and the engine's renderer before the store is
        // closed and the SDL renderer they draw with is destroyed.
        vf::HeadlessBackend backend({float(width), float(height)}, 1.7e9);
        AppDelegate app;
        if (backend.launch(app)) {
            backend.stepFrame();
            vf::DrawList list;
            vf::Stage::instance().render(list);
            vf::SdlRenderer renderer(sdl);
            renderer.draw(list);
            SDL_RenderPresent(sdl);
            const char ready = '!';
            code = ::write(1, &ready, 1) == 1 ? 0 : 1;
        }
        // The stage is emptied while the app and the backend still exist; leaving the scope
        // destroys both.
        vf::Stage::instance().reset();
    }
    vf::KeyValueStore::shared().close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}
#else
int runGameStartupProbe() {
    return 1;
}
#endif

std::optional<double> measureStartup(const std::string& program, const std::string& argument) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // An empty argument is left out altogether, so the program sees argc 1 and not an empty
        // string. The cast gives the variadic call a null of pointer type to end its list.
        if (argument.empty()) ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        else ::execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::optional<double> millis;
    pollfd waiting{pipeFds[0], POLLIN, 0};
    char ready = 0;
    if (::poll(&waiting, 1, 30000) == 1 && ::read(pipeFds[0], &ready, 1) == 1)
        millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ::close(pipeFds[0]);
    // A child that sent no byte in time may still be running; killing it keeps the waitpid below
    // from blocking.
    if (!millis) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return millis;
}

} // namespace bench
