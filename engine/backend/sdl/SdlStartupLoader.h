#pragma once
// What the first frame needs, loaded on a worker thread while SDL opens the window: the
// picture library and the first scene's pictures, decoded; meanwhile a second thread touches
// the heap memory their textures will take (PrefaultedHeap). The first frame then only uploads
// its splash. (The sound mixer is left for after the first frame: loading its libraries here
// maps memory while the first frame is being drawn, and slows both.)
#include <SDL.h>

#include <string>
#include <vector>

namespace vf {

// Starts the worker. Pictures are asset names found through the FileSystem; names that are
// not found are left to the normal path, which reports them. Whatever an earlier call left
// untaken is dropped first.
void startStartupLoading(const std::vector<std::string>& pictures);

// The decoded picture of the file at `path`, waiting for the worker if it is still decoding
// it; the caller owns it. Null when the file was not prefetched or could not be decoded (the
// caller then loads it itself, and reports what is wrong).
SDL_Surface* takePrefetchedPicture(const std::string& path);

// Waits for the worker and frees every picture nobody took.
void finishStartupLoading();

} // namespace vf
