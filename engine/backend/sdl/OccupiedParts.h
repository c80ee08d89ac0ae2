#pragma once
// The parts of a large picture that hold pixels: a full-screen overlay that is mostly clear
// air (clouds, smoke, embers) would otherwise be blended over the whole screen every frame, at
// about the cost of everything else the software renderer draws. Drawn part by part, its clear
// areas cost nothing.
#include <SDL.h>

#include <vector>

namespace vf {

// Tiles of kOccupiedTile pixels that hold a pixel with any alpha, or one within kOccupiedBleed
// pixels of their edge (a picture made smaller, down to half its size, samples that far), merged
// along each row of tiles into runs. Empty when drawing the picture whole is as good: it is small,
// has no transparency, or less than 15 % of it could be skipped.
constexpr int kOccupiedTile = 32;
constexpr int kOccupiedBleed = 2;
std::vector<SDL_Rect> occupiedParts(SDL_Surface* picture);

// The part `piece` of a copy from `source` to `target` (same shape, any scale, no flip): where it
// lands, with edges rounded so that neighbouring pieces meet without a gap or an overlap.
// `pieceSource` is its rectangle in a picture that holds `source` at the target's size
// (`atTargetSize`), else in the original picture.
struct CopyPiece {
    SDL_Rect source, target;
};
CopyPiece copyPiece(const SDL_Rect& source, const SDL_Rect& target, const SDL_Rect& piece, bool atTargetSize);

} // namespace vf
