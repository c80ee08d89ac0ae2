#include "engine/backend/sdl/SdlStartupLoader.h"

#include "engine/assets/FileSystem.h"
#include "engine/backend/sdl/SdlMediaLibraries.h"
#include "engine/backend/sdl/SdlPicture.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vf {

namespace {

class StartupLoader {
  public:
    ~StartupLoader() { drop(); }

    void start(std::vector<std::string> paths) {
        drop();
        {
            std::lock_guard lock(mutex_);
            for (std::string& path : paths)
                pending_.push_back({std::move(path), nullptr, false});
        }
        worker_ = std::thread([this] {
            imageLibrary();
            decodeAll();
        });
    }

    SDL_Surface* take(const std::string& path) {
        std::unique_lock lock(mutex_);
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->path != path) continue;
            done_.wait(lock, [&] { return it->decoded; });
            SDL_Surface* picture = it->picture;
            pending_.erase(it);
            return picture;
        }
        return nullptr;
    }

    void drop() {
        if (worker_.joinable()) worker_.join();
        std::lock_guard lock(mutex_);
        for (Item& item : pending_)
            SDL_FreeSurface(item.picture);
        pending_.clear();
    }

  private:
    struct Item {
        std::string path;
        SDL_Surface* picture;
        bool decoded;
    };

    void decodeAll() {
        for (;;) {
            std::string path;
            {
                // Only decoded items are ever taken out, so the first undecoded one is next.
                std::lock_guard lock(mutex_);
                auto next = pending_.begin();
                while (next != pending_.end() && next->decoded) ++next;
                if (next == pending_.end()) return;
                path = next->path;
            }
            SDL_Surface* picture = decodePicture(path);
            std::lock_guard lock(mutex_);
            for (Item& item : pending_) {
                if (item.path == path && !item.decoded) {
                    item.picture = picture;
                    item.decoded = true;
                    break;
                }
            }
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<Item> pending_;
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
