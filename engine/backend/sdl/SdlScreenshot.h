#pragma once
// PNG pictures of what a renderer shows.
#include <SDL.h>

#include <string>

namespace vf {

// Reads the renderer's current output (call it after drawing, before presenting), or only
// the part `area` of it, and writes it as an RGB PNG. False, with one log line, on failure.
bool saveScreenshot(SDL_Renderer* renderer, const std::string& path,
                    const SDL_Rect* area = nullptr);

// A path in the folder that does not exist yet: "screenshot-YYYYMMDD-HHMMSS.png", with "-2",
// "-3" ... appended when several are taken in one second. Empty when the folder is empty.
std::string nextScreenshotPath(const std::string& directory);

} // namespace vf
