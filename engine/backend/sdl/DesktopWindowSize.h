#pragma once
// Choosing and remembering the window's size.
#include "engine/backend/sdl/DesktopBackend.h"

#include <optional>
#include <string>

namespace vf {

inline constexpr const char* kWindowSizeFile = "window.txt";
// The smallest window every screen is still usable in; the window cannot be made smaller.
inline constexpr DesktopSize kMinWindowSize{270, 400};

// A portrait window of the design's aspect (768:1136), 90% of the usable height, narrowed to
// 90% of the usable width when the screen is narrower than that.
DesktopSize fitPortrait(DesktopSize usable);
// `size` made smaller, keeping its shape, until it fits into `room`; never below
// kMinWindowSize on either side, not even on a screen smaller than that.
DesktopSize fitInto(DesktopSize size, DesktopSize room);
// Whether a window of `size` lies within `room`.
bool fits(DesktopSize size, DesktopSize room);

// "WxH" from the folder's window.txt; nullopt when absent or not a sensible size.
std::optional<DesktopSize> readRememberedSize(const std::string& directory);
// Replaces window.txt (through a temporary file); false when the folder cannot be written.
bool rememberSize(const std::string& directory, DesktopSize size);
// "WxH" with positive sides and no trailing garbage (surrounding white space allowed).
std::optional<DesktopSize> parseWindowSize(const std::string& text);

} // namespace vf
