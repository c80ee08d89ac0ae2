#include "engine/backend/sdl/SdlMediaLibraries.h"

#include "engine/services/Log.h"

#include <dlfcn.h>

#include <mutex>

namespace vf {

namespace {

// Fills every pointer of a table from one library; false (logged) when anything is missing.
class Opener {
  public:
    explicit Opener(const char* file) : file_(file) {
        handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) logError("cannot load %s: %s", file, dlerror());
    }

    template <class F> void find(F& pointer, const char* symbol) {
        if (!handle_) return;
        pointer = reinterpret_cast<F>(dlsym(handle_, symbol));
        if (!pointer && complete_) logError("cannot load %s: %s is missing", file_, symbol);
        if (!pointer) complete_ = false;
    }

    bool complete() const { return handle_ && complete_; }

  private:
    const char* file_;
    void* handle_ = nullptr; // kept open for the life of the program
    bool complete_ = true;
};

// The table of one library, filled once; null when the library or a symbol is missing.
template <class Library, class Fill> const Library* openOnce(const char* file, Fill fill) {
    static Library library;
    static const Library* loaded = nullptr;
    static std::once_flag once;
    std::call_once(once, [&] {
        Opener open(file);
        fill(open, library);
        if (open.complete()) loaded = &library;
    });
    return loaded;
}

} // namespace

const ImageLibrary* imageLibrary() {
    return openOnce<ImageLibrary>("libSDL2_image-2.0.so.0", [](Opener& open, ImageLibrary& l) {
        open.find(l.init, "IMG_Init");
        open.find(l.loadRw, "IMG_Load_RW");
        open.find(l.savePng, "IMG_SavePNG");
        // The decoders' one-time set-up, done once here rather than racing between threads.
        if (open.complete()) l.init(IMG_INIT_PNG | IMG_INIT_JPG);
    });
}

const MixerLibrary* mixerLibrary() {
    return openOnce<MixerLibrary>("libSDL2_mixer-2.0.so.0", [](Opener& open, MixerLibrary& l) {
        open.find(l.init, "Mix_Init");
        open.find(l.quit, "Mix_Quit");
        open.find(l.openAudio, "Mix_OpenAudio");
        open.find(l.closeAudio, "Mix_CloseAudio");
        open.find(l.allocateChannels, "Mix_AllocateChannels");
        open.find(l.loadWavRw, "Mix_LoadWAV_RW");
        open.find(l.freeChunk, "Mix_FreeChunk");
        open.find(l.loadMusRw, "Mix_LoadMUS_RW");
        open.find(l.freeMusic, "Mix_FreeMusic");
        open.find(l.playMusic, "Mix_PlayMusic");
        open.find(l.haltMusic, "Mix_HaltMusic");
        open.find(l.playingMusic, "Mix_PlayingMusic");
        open.find(l.volumeMusic, "Mix_VolumeMusic");
        open.find(l.playChannelTimed, "Mix_PlayChannelTimed");
        open.find(l.haltChannel, "Mix_HaltChannel");
        open.find(l.volume, "Mix_Volume");
        open.find(l.setPanning, "Mix_SetPanning");
    });
}

} // namespace vf
