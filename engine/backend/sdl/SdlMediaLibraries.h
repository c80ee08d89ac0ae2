#pragma once
// SDL2_image and SDL2_mixer, opened at run time rather than linked: between them they bring in
// some forty shared libraries, and loading those before main() would double the time to the
// first frame. The picture library is opened by the start-up loader's worker while the window
// opens (whoever needs it first waits for it there); the mixer when the sound device opens,
// after the first frame.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

namespace vf {

struct ImageLibrary {
    decltype(&IMG_Init) init = nullptr;
    decltype(&IMG_Load_RW) loadRw = nullptr;
    decltype(&IMG_SavePNG) savePng = nullptr;
};

struct MixerLibrary {
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_LoadMUS_RW) loadMusRw = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_SetPanning) setPanning = nullptr;
};

// The library, opened on first use (thread-safe; a second caller waits for the first). Null,
// with one log line naming the library and the loader's error, when it cannot be opened.
const ImageLibrary* imageLibrary();
const MixerLibrary* mixerLibrary();

} // namespace vf
