#pragma once
// Pictures decoded ahead of their first draw, on a worker thread. First what the first frame
// needs, while SDL opens the window: the picture library and the first scene's pictures; meanwhile
// a second thread touches the heap memory their textures will take (PrefaultedHeap), so the
// first frame only uploads its splash. (The sound mixer is left for after the first frame:
// loading its libraries here maps memory while the first frame is being drawn, and slows both.)
// Then every other picture the game may show, each converted into its drawing layout with its
// occupied parts found: the window copies them into textures a few between each frame while the
// splash is up, so no later screen waits for its pictures when it first shows.
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace vf {

// A picture in the layout it is drawn in (SdlPicture.h), with the parts of it that hold pixels
// when it is large and mostly clear (OccupiedParts.h).
struct PreparedPicture {
    SDL_Surface* picture = nullptr; // the taker owns it
    std::vector<SDL_Rect> parts;
    bool partsFound = false; // else the taker finds them if it needs them
};

// Starts the worker. Pictures are asset names found through the FileSystem; names that are
// not found are left to the normal path, which reports them. Whatever an earlier call left
// untaken is dropped first.
void startStartupLoading(const std::vector<std::string>& pictures);

// Adds pictures for the worker to prepare after the ones it has; a name already listed, or not
// found, is left out.
void preparePicturesAhead(const std::vector<std::string>& pictures);

// The asset name of a picture the worker has prepared and nobody has asked for yet, without
// waiting; each is named once. Empty when none is ready now.
std::optional<std::string> nextPreparedPicture();

// The picture of the file at `path`, taken once. A first-frame picture still being decoded is
// waited for; a later one the worker has not begun is left to the caller, who is in a hurry (it
// then loads it itself, and reports what is wrong). Null picture: not prefetched, not ready, or
// not decodable.
PreparedPicture takePrefetchedPicture(const std::string& path);

// Waits for the worker and frees every picture nobody took.
void finishStartupLoading();

} // namespace vf
