/*
 * Cuts a large picture into the rectangles that hold something to draw, and maps each rectangle
 * into a scaled copy of the picture. occupiedParts marks tiles of a grid from the alpha of an ARGB
 * copy, then joins marked neighbours in each grid row into runs, in picture pixels. An empty list
 * tells the caller not to split, and a failed conversion gives the same answer. copyPiece then
 * works on one run at a time and keeps no state between calls.
 */
#include "engine/backend/sdl/OccupiedParts.h"

#include <algorithm>
#include <cmath>

namespace vf {

std::vector<SDL_Rect> occupiedParts(SDL_Surface* picture) {
    constexpr int kSmallestSplit = 256 * 256;
    if (!picture || picture->w * picture->h < kSmallestSplit) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return {};
    // Rounded up, so a partial tile at the edge counts: 300 pixels give (300 + 31) / 32 = 10
    // columns, the last 12 pixels wide.
    const int columns = (argb->w + kOccupiedTile - 1) / kOccupiedTile;
    const int rows = (argb->h + kOccupiedTile - 1) / kOccupiedTile;
    std::vector<char> kept(size_t(columns) * size_t(rows), 0);
    const auto keep = [&](int x, int y) {
        x = std::clamp(x, 0, argb->w - 1);
        y = std::clamp(y, 0, argb->h - 1);
        kept[size_t(y / kOccupiedTile) * size_t(columns) + size_t(x / kOccupiedTile)] = 1;
    };
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + size_t(y) * size_t(argb->pitch));
        // Marking four corners is enough: the 5 x 5 square around a pixel is smaller than a tile,
        // so each tile it touches holds a corner. A pixel at x = 31 marks columns 0 and 1, through
        // 29 and 33.
        for (int x = 0; x < argb->w; ++x)
            if (row[x] >> 24)
                for (const int dy : {-kOccupiedBleed, kOccupiedBleed})
                    for (const int dx : {-kOccupiedBleed, kOccupiedBleed})
                        keep(x + dx, y + dy);
    }
    SDL_UnlockSurface(argb);
    std::vector<SDL_Rect> parts;
    long keptArea = 0;
    for (int ty = 0; ty < rows; ++ty) {
        for (int tx = 0; tx < columns;) {
            if (!kept[size_t(ty) * size_t(columns) + size_t(tx)]) {
                ++tx;
                continue;
            }
            const int first = tx;
            while (tx < columns && kept[size_t(ty) * size_t(columns) + size_t(tx)])
                ++tx;
            const int x = first * kOccupiedTile, y = ty * kOccupiedTile;
            const SDL_Rect run{x, y, std::min(tx * kOccupiedTile, argb->w) - x, std::min(y + kOccupiedTile, argb->h) - y};
            keptArea += long(run.w) * run.h;
            parts.push_back(run);
        }
    }
    const long whole = long(argb->w) * argb->h;
    SDL_FreeSurface(argb);
    // The 85 % limit in whole numbers: of 256 full tiles, 218 kept give 4360 > 4352 and no split,
    // while 217 give 4340 and the runs are returned.
    if (keptArea * 20 > whole * 17) return {};
    return parts;
}

CopyPiece copyPiece(const SDL_Rect& source, const SDL_Rect& target, const SDL_Rect& piece, bool atTargetSize) {
    const double sx = double(target.w) / source.w, sy = double(target.h) / source.h;
    // Edges are rounded, not widths, so two pieces sharing an edge round it alike. At scale 0.7,
    // edges 0, 32 and 64 land on 0, 22 and 45: widths 22 and 23.
    const auto edgeX = [&](int x) { return int(std::lround((x - source.x) * sx)); };
    const auto edgeY = [&](int y) { return int(std::lround((y - source.y) * sy)); };
    const int left = edgeX(piece.x), right = edgeX(piece.x + piece.w);
    const int top = edgeY(piece.y), bottom = edgeY(piece.y + piece.h);
    CopyPiece out;
    out.target = {target.x + left, target.y + top, right - left, bottom - top};
    out.source = atTargetSize ? SDL_Rect{left, top, right - left, bottom - top} : piece;
    return out;
}

} // namespace vf
