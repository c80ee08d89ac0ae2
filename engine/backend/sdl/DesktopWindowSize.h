#pragma once
// Choosing and remembering the window's size.
#include "engine/backend/sdl/DesktopBackend.h"

#include <optional>
#include <string>

namespace vf {

inline constexpr const char* kWindowSizeFile = "window.txt";
inline constexpr int kMinWindowSide = 120;

// A portrait window of the design's aspect (768:1136), 90% of the usable height, narrowed to
// 90% of the usable width when the screen is narrower than that.
DesktopSize fitPortrait(DesktopSize usable);
// At least kMinWindowSide on each side and at most the usable area.
DesktopSize clampToScreen(DesktopSize size, DesktopSize usable);

// "WxH" from the folder's window.txt; nullopt when absent or not a sensible size.
std::optional<DesktopSize> readRememberedSize(const std::string& directory);
// Replaces window.txt (through a temporary file); false when the folder cannot be written.
bool rememberSize(const std::string& directory, DesktopSize size);
// "WxH" with positive sides and no trailing garbage (surrounding white space allowed).
std::optional<DesktopSize> parseWindowSize(const std::string& text);

} // namespace vf
