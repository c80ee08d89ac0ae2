#include "engine/backend/sdl/SdlStartupLoader.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/PictureHeader.h"
#include "engine/backend/sdl/OccupiedParts.h"
#include "engine/backend/sdl/PrefaultedHeap.h"
#include "engine/backend/sdl/SdlMediaLibraries.h"
#include "engine/backend/sdl/SdlPicture.h"

#include <condition_variable>
#include <deque>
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

// A later picture is converted here, off the thread that draws, into the layout its texture
// takes; the texture is then a plain copy of it.
PreparedPicture prepare(const std::string& path) {
    PreparedPicture out;
    SDL_Surface* decoded = decodePicture(path);
    if (!decoded) return out;
    const bool clear = hasTransparency(decoded);
    out.picture = SDL_ConvertSurfaceFormat(decoded, clear ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(decoded);
    if (out.picture && clear) out.parts = occupiedParts(out.picture);
    out.partsFound = out.picture != nullptr;
    return out;
}

// Items are only ever appended (a deque keeps the others where they are), and their paths never
// change, so the worker reads a path without the lock once it has claimed the item.
class StartupLoader {
  public:
    ~StartupLoader() { drop(); }

    void start(std::vector<std::string> names) {
        drop();
        std::vector<std::string> paths;
        for (std::string& name : names)
            if (std::string path = FileSystem::instance().fullPath(name); !path.empty()) {
                paths.push_back(path);
                items_.push_back({std::move(name), std::move(path), {}, State::Queued, true, false});
            }
        heap_.start(textureBytes(paths));
        stopping_ = false;
        worker_ = std::thread([this] { work(); });
    }

    void add(const std::vector<std::string>& names) {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) return;
        for (const std::string& name : names) {
            const std::string path = FileSystem::instance().fullPath(name);
            bool listed = path.empty();
            for (const Item& item : items_)
                listed = listed || item.path == path;
            if (!listed) items_.push_back({name, path, {}, State::Queued, false, false});
        }
        changed_.notify_all();
    }

    std::optional<std::string> next() {
        std::lock_guard lock(mutex_);
        // The worker goes in order, so nothing past an unfinished item is ready.
        for (; named_ < items_.size(); ++named_) {
            Item& item = items_[named_];
            if (item.state == State::Queued || item.state == State::Working) return std::nullopt;
            if (item.state == State::Ready && !item.named && item.prepared.picture) {
                item.named = true;
                return item.name;
            }
        }
        return std::nullopt;
    }

    // Called on the thread that makes the textures, which is the one that started the heap.
    PreparedPicture take(const std::string& path) {
        heap_.release();
        std::unique_lock lock(mutex_);
        for (Item& item : items_) {
            if (item.state == State::Taken || item.path != path) continue;
            if (item.state == State::Queued && !item.firstFrame) {
                item.state = State::Taken;
                return {};
            }
            changed_.wait(lock, [&] { return item.state == State::Ready; });
            item.state = State::Taken;
            return std::exchange(item.prepared, {});
        }
        return {};
    }

    void drop() {
        heap_.release();
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        if (worker_.joinable()) worker_.join();
        for (Item& item : items_)
            SDL_FreeSurface(item.prepared.picture);
        items_.clear();
        named_ = 0;
    }

  private:
    enum class State { Queued, Working, Ready, Taken };
    struct Item {
        std::string name, path;
        PreparedPicture prepared;
        State state;
        bool firstFrame; // decoded as stored, for the first frame's own upload
        bool named;      // offered by next()
    };

    void work() {
        imageLibrary();
        for (size_t i = 0;; ++i) {
            Item* item = nullptr;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopping_ || i < items_.size(); });
                if (stopping_) break;
                item = &items_[i];
                if (item->state != State::Queued) continue; // taken over by the drawing thread
                item->state = State::Working;
            }
            PreparedPicture prepared;
            if (item->firstFrame)
                prepared.picture = decodePicture(item->path);
            else
                prepared = prepare(item->path);
            std::lock_guard lock(mutex_);
            item->prepared = std::move(prepared);
            item->state = State::Ready;
            changed_.notify_all();
        }
        // A refused picture left an error text in the thread's storage.
        SDL_TLSCleanup();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Item> items_;
    size_t named_ = 0; // items before it are taken or named
    bool stopping_ = false;
    PrefaultedHeap heap_;
    std::thread worker_;
};

StartupLoader& loader() {
    static StartupLoader instance;
    return instance;
}

} // namespace

void startStartupLoading(const std::vector<std::string>& pictures) {
    loader().start(pictures);
}

void preparePicturesAhead(const std::vector<std::string>& pictures) {
    loader().add(pictures);
}

std::optional<std::string> nextPreparedPicture() {
    return loader().next();
}

PreparedPicture takePrefetchedPicture(const std::string& path) {
    return loader().take(path);
}

void finishStartupLoading() {
    loader().drop();
}

} // namespace vf
