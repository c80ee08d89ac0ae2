/*
 * Reads a renderer's pixels into a 24-bit surface, has the picture library encode them under a
 * temporary name, then renames the result to the requested path. A separate function builds a path
 * from the local time and probes the disk until a name is free. The two share no state.
 */
#include "engine/backend/sdl/SdlScreenshot.h"

#include "engine/backend/sdl/SdlMediaLibraries.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vf {

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, const SDL_Rect* area) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        logError("screenshot failed: %s", SDL_GetError());
        return false;
    }
    SDL_Rect part{0, 0, w, h};
    // Cuts the area to the output, so the picture may be smaller than asked: x 700 and width 200
    // on an 800-pixel-wide output leave 100 columns.
    if (area && !SDL_IntersectRect(area, &part, &part)) {
        logError("screenshot failed: the game area is empty");
        return false;
    }
    w = part.w;
    h = part.h;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        logError("screenshot failed: %s", SDL_GetError());
        return false;
    }
    const ImageLibrary* image = imageLibrary();
    if (!image) SDL_SetError("no picture encoder");
    // Written under a temporary name and renamed whole: a full disk leaves no part of a picture.
    const std::string temp = path + ".partial";
    // Each step runs only if the one before succeeded; the pitch is passed because surface rows
    // may be padded.
    bool ok =
        image && SDL_RenderReadPixels(renderer, &part, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0 &&
        image->savePng(s, temp.c_str()) == 0;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        // rename reports through errno, so its text is copied to where the shared failure log
        // looks.
        SDL_SetError("%s", std::strerror(errno));
        ok = false;
    }
    if (!ok) std::remove(temp.c_str());
    if (ok)
        logInfo("screenshot %s (%dx%d)", path.c_str(), w, h);
    else
        logError("screenshot %s failed: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::string nextScreenshotPath(const std::string& directory) {
    if (directory.empty()) return {};
    const std::tm t = Clock::localTime();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    std::string base = directory;
    if (base.back() != '/') base += '/';
    base += std::string("screenshot-") + stamp;
    std::string path = base + ".png";
    struct stat st;
    // With the plain name and "-2" taken, this ends at "-3".
    for (int n = 2; ::stat(path.c_str(), &st) == 0; ++n)
        path = base + "-" + std::to_string(n) + ".png";
    return path;
}

} // namespace vf
