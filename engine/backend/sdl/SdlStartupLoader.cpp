#include "engine/backend/sdl/SdlStartupLoader.h"

#include "engine/assets/FileSystem.h"
#include "engine/backend/sdl/PrefaultedHeap.h"
#include "engine/backend/sdl/SdlMediaLibraries.h"
#include "engine/backend/sdl/SdlPicture.h"

#include "engine/assets/PictureHeader.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace vf {

namespace {

// What the textures of the pictures will take: four bytes a pixel, and room for the
// allocator's alignment.
std::size_t textureBytes(const std::vector<std::string>& paths) {
    std::size_t bytes = 0;
    for (const std::string& path : paths) {
        // Only what the decoder will take: a refused header counts for nothing.
        std::string problem;
        if (auto size = pictureFileHeader(path, problem))
            bytes += std::size_t(size->width) * std::size_t(size->height) * 4 + 4096;
    }
    return bytes;
}

// The list of items is filled before the worker starts and cleared only after it has been
// joined, so its size and paths never change while the worker runs.
class StartupLoader {
  public:
    ~StartupLoader() { drop(); }

    void start(std::vector<std::string> paths) {
        drop();
        heap_.start(textureBytes(paths));
        for (std::string& path : paths)
            items_.push_back({std::move(path), nullptr, false, false});
        worker_ = std::thread([this] {
            imageLibrary();
            for (Item& item : items_) {
                SDL_Surface* picture = decodePicture(item.path);
                std::lock_guard lock(mutex_);
                item.picture = picture;
                item.decoded = true;
                done_.notify_all();
            }
            // A refused picture left an error text in the thread's storage.
            SDL_TLSCleanup();
        });
    }

    // Called on the thread that makes the textures, which is the one that started the heap.
    SDL_Surface* take(const std::string& path) {
        heap_.release();
        std::unique_lock lock(mutex_);
        for (Item& item : items_) {
            if (item.taken || item.path != path) continue;
            done_.wait(lock, [&] { return item.decoded; });
            item.taken = true;
            return std::exchange(item.picture, nullptr);
        }
        return nullptr;
    }

    void drop() {
        heap_.release();
        if (worker_.joinable()) worker_.join();
        for (Item& item : items_)
            SDL_FreeSurface(item.picture);
        items_.clear();
    }

  private:
    struct Item {
        std::string path;
        SDL_Surface* picture;
        bool decoded;
        bool taken;
    };

    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<Item> items_;
    PrefaultedHeap heap_;
    std::thread worker_;
};

StartupLoader& loader() {
    static StartupLoader instance;
    return instance;
}

} // namespace

void startStartupLoading(const std::vector<std::string>& pictures) {
    std::vector<std::string> paths;
    for (const std::string& name : pictures)
        if (std::string path = FileSystem::instance().fullPath(name); !path.empty())
            paths.push_back(std::move(path));
    loader().start(std::move(paths));
}

SDL_Surface* takePrefetchedPicture(const std::string& path) {
    return loader().take(path);
}

void finishStartupLoading() {
    loader().drop();
}

} // namespace vf
