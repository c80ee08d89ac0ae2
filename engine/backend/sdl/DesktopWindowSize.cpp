#include "engine/backend/sdl/DesktopWindowSize.h"

#include "engine/services/FileOps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace vf {

namespace {

constexpr double kAspect = 768.0 / 1136.0; // width / height of the design area
constexpr int kMaxWindowSide = 16384;
// "16384x16384" and a line end, with room for white space around it.
constexpr size_t kMaxWindowSizeFileBytes = 256;

// An empty directory would give the bare file name, a path in the working directory, so both
// callers turn it away first.
std::string pathIn(const std::string& directory) {
    if (directory.empty() || directory.back() == '/') return directory + kWindowSizeFile;
    return directory + "/" + kWindowSizeFile;
}

} // namespace

// A usable area of 1920x1080 gives h = 972 and w = 657, well within 1728, so the window is
// 657x972.
DesktopSize fitPortrait(DesktopSize usable) {
    double h = usable.height * 0.9;
    double w = h * kAspect;
    if (w > usable.width * 0.9) {
        w = usable.width * 0.9;
        h = w / kAspect;
    }
    return fitInto({int(std::lround(w)), int(std::lround(h))}, usable);
}

DesktopSize fitInto(DesktopSize size, DesktopSize room) {
    double w = size.width, h = size.height;
    if (w > 0 && h > 0 && room.width > 0 && room.height > 0) {
        // The 1.0 keeps a small window from being enlarged. 800x1200 in a room of 1920x600 shrinks
        // by 0.5 to 400x600; flooring keeps rounding from pushing a side past the room.
        const double shrink = std::min({1.0, room.width / w, room.height / h});
        w = std::floor(w * shrink);
        h = std::floor(h * shrink);
    }
    // Each side is raised on its own, so the shape can change here: 300x800 in 400x400 shrinks to
    // 150x400 and comes out as 270x400.
    return {std::max(int(w), kMinWindowSize.width), std::max(int(h), kMinWindowSize.height)};
}

bool fits(DesktopSize size, DesktopSize room) {
    return size.width <= room.width && size.height <= room.height;
}

std::optional<DesktopSize> parseWindowSize(const std::string& text) {
    std::istringstream in(text);
    long w = 0, h = 0;
    char x = 0;
    // get() does not skip white space while >> does, so "540 x800" is refused and "540x 800"
    // passes. A number too large for long fails the extraction.
    if (!(in >> w) || !in.get(x) || (x != 'x' && x != 'X') || !(in >> h)) return std::nullopt;
    in >> std::ws;
    if (!in.eof()) return std::nullopt;
    // The range is checked while the values are still long, so the casts to int cannot cut
    // anything off.
    if (w <= 0 || h <= 0 || w > kMaxWindowSide || h > kMaxWindowSide) return std::nullopt;
    return DesktopSize{int(w), int(h)};
}

std::optional<DesktopSize> readRememberedSize(const std::string& directory) {
    if (directory.empty()) return std::nullopt;
    // A pipe, a device or a huge file in its place is refused without waiting or filling memory.
    std::string text;
    if (readRegularFile(pathIn(directory), kMaxWindowSizeFileBytes, text)) return std::nullopt;
    return parseWindowSize(text.substr(0, text.find('\n')));
}

bool rememberSize(const std::string& directory, DesktopSize size) {
    if (directory.empty() || size.width <= 0 || size.height <= 0) return false;
    const std::string path = pathIn(directory);
    const std::string temp = path + ".tmp";
    // A pipe left under the temporary name would hold the write until something read it.
    std::remove(temp.c_str());
    {
        std::ofstream out(temp, std::ios::trunc);
        out << size.width << 'x' << size.height << '\n';
        if (!out.flush()) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace vf
