/*
 * Makes and keeps one SDL texture per engine texture and renderer, with links in both directions.
 * The engine texture's backend handle owns a list of entries, one per cache that drew it, and each
 * cache keeps a set of the lists it appears in. Whichever side goes first uses its link to remove
 * itself from the other, so neither is left with a dangling pointer.
 */
#include "engine/backend/sdl/SdlTextureCache.h"

#include "engine/assets/MissingAssets.h"
#include "engine/assets/Texture.h"
#include "engine/backend/sdl/SdlPicture.h"
#include "engine/backend/sdl/SdlStartupLoader.h"
#include "engine/services/Log.h"

#include <memory>
#include <vector>

namespace vf {

// What Texture::backendHandle points to: one SDL copy per cache that drew the texture.
struct SdlTextureSlots {
    struct Entry {
        SdlTextureCache* cache;
        SDL_Texture* texture; // null: the picture could not be made, do not retry
    };
    std::vector<Entry> entries;

    Entry* find(const SdlTextureCache* cache) {
        for (Entry& e : entries)
            if (e.cache == cache) return &e;
        return nullptr;
    }

    // Texture::releaseBackendHandle: the engine texture is going away.
    static void release(void* handle) {
        // Takes ownership back from the raw handle, so the list is deleted on return.
        std::unique_ptr<SdlTextureSlots> slots(static_cast<SdlTextureSlots*>(handle));
        for (Entry& e : slots->entries) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            // The cache is still alive here, because a cache being destroyed removes its own
            // entries first.
            e.cache->slots_.erase(slots.get());
            ++e.cache->releases_;
        }
    }
};

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    Texture::releaseBackendHandle = &SdlTextureSlots::release;
}

// Only this cache's entries go; the lists stay with their engine textures, which other caches may
// share. The renderer must still exist, since SDL_DestroyRenderer frees its textures itself.
SdlTextureCache::~SdlTextureCache() {
    for (SdlTextureSlots* slots : slots_) {
        auto& entries = slots->entries;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->cache != this) continue;
            if (it->texture) SDL_DestroyTexture(it->texture);
            entries.erase(it);
            // get() adds an entry only when find() has none, so there is at most one per cache,
            // and the erased iterator is not used again.
            break;
        }
    }
}

SDL_Texture* SdlTextureCache::get(const Texture& texture) {
    if (!texture.backendHandle)
        texture.backendHandle = std::make_unique<SdlTextureSlots>().release();
    auto* slots = static_cast<SdlTextureSlots*>(texture.backendHandle);
    if (SdlTextureSlots::Entry* e = slots->find(this)) return e->texture;
    SDL_Texture* made = create(texture);
    slots->entries.push_back({this, made});
    slots_.insert(slots);
    return made;
}

SDL_Texture* SdlTextureCache::create(const Texture& texture) {
    SDL_Texture* made = nullptr;
    if (!texture.path().empty()) {
        SDL_Surface* picture = takePrefetchedPicture(texture.path());
        if (!picture) picture = decodePicture(texture.path());
        if (picture) {
            made = makeTexture(renderer_, picture);
            SDL_FreeSurface(picture);
        }
    } else if (const auto& rgba = texture.pixels(); !rgba.empty()) {
        made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                 texture.width(), texture.height());
        // The pitch is in bytes: four per pixel, so a row 64 pixels wide takes 256.
        if (made && SDL_UpdateTexture(made, nullptr, rgba.data(), texture.width() * 4) != 0) {
            SDL_DestroyTexture(made);
            made = nullptr;
        }
    }
    if (!made) {
        noteMissingAsset(texture.name());
        if (logOnce("sdl-texture:" + texture.name()))
            logError("cannot make a picture of \"%s\": %s", texture.name().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    return made;
}

} // namespace vf
