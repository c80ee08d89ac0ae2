/*
 * Builds an SDL texture the first time an engine texture is asked for and answers later requests
 * from the stored entry, failures included. The links run both ways: a texture's backend handle
 * points to a slots object with one entry per cache, and each cache keeps the set of slots objects
 * it has an entry in. Whichever side goes first uses its link to destroy the SDL copy and take
 * itself out of the other, so neither keeps a dangling pointer.
 */
#include "engine/backend/sdl/SdlTextureCache.h"

#include "engine/assets/MissingAssets.h"
#include "engine/assets/Texture.h"
#include "engine/backend/sdl/OccupiedParts.h"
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
        std::vector<SDL_Rect> parts; // occupiedParts of the picture (software renderers only)
    };
    std::vector<Entry> entries;

    // Null means this cache has not tried the texture yet; a failed attempt is an entry whose
    // texture is null.
    Entry* find(const SdlTextureCache* cache) {
        for (Entry& e : entries)
            if (e.cache == cache) return &e;
        return nullptr;
    }

    // Texture::releaseBackendHandle: the engine texture is going away.
    static void release(void* handle) {
        // Owning the object here frees it at the end of the function, after each cache has dropped
        // its pointer to it.
        std::unique_ptr<SdlTextureSlots> slots(static_cast<SdlTextureSlots*>(handle));
        for (Entry& e : slots->entries) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            e.cache->slots_.erase(slots.get());
            ++e.cache->releases_;
        }
    }
};

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // One static hook serves every cache, so a second cache sets the same function again.
    Texture::releaseBackendHandle = &SdlTextureSlots::release;
}

// Removes only this cache's entries; the slots objects stay with their textures, which other
// caches may still use. The renderer must still exist here, because SDL_DestroyRenderer frees its
// textures itself and they would be destroyed twice.
SdlTextureCache::~SdlTextureCache() {
    for (SdlTextureSlots* slots : slots_) {
        auto& entries = slots->entries;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->cache != this) continue;
            if (it->texture) SDL_DestroyTexture(it->texture);
            entries.erase(it);
            // erase() invalidated the iterator, and a cache has at most one entry per texture.
            break;
        }
    }
}

SDL_Texture* SdlTextureCache::get(const Texture& texture) {
    if (!texture.backendHandle)
        texture.backendHandle = std::make_unique<SdlTextureSlots>().release();
    auto* slots = static_cast<SdlTextureSlots*>(texture.backendHandle);
    if (SdlTextureSlots::Entry* e = slots->find(this)) return e->texture;
    std::vector<SDL_Rect> parts;
    SDL_Texture* made = create(texture, parts);
    slots->entries.push_back({this, made, std::move(parts)});
    slots_.insert(slots);
    return made;
}

// The reference points into the texture's entry list: it ends when the texture goes or when
// another cache adds or removes its entry.
const std::vector<SDL_Rect>& SdlTextureCache::occupiedParts(const Texture& texture) {
    static const std::vector<SDL_Rect> kWhole;
    get(texture);
    SdlTextureSlots::Entry* e = static_cast<SdlTextureSlots*>(texture.backendHandle)->find(this);
    return e ? e->parts : kWhole;
}

SDL_Texture* SdlTextureCache::create(const Texture& texture, std::vector<SDL_Rect>& parts) {
    SDL_Texture* made = nullptr;
    // Only a software renderer pays for blending clear pixels.
    const bool software = isSoftware(renderer_);
    // A path takes precedence: if its file gives no picture, the pixels are not tried.
    if (!texture.path().empty()) {
        PreparedPicture prepared = takePrefetchedPicture(texture.path());
        SDL_Surface* picture = prepared.picture ? prepared.picture : decodePicture(texture.path());
        if (picture) {
            made = makeTexture(renderer_, picture);
            if (made && software && hasTransparency(picture))
                parts = prepared.partsFound ? std::move(prepared.parts) : vf::occupiedParts(picture);
            // Prefetched or decoded just now, the surface is freed here, so the parts have to be
            // found before this.
            SDL_FreeSurface(picture);
        }
    } else if (const auto& rgba = texture.pixels(); !rgba.empty()) {
        made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                 texture.width(), texture.height());
        // The pitch is four bytes per RGBA pixel: a picture 100 wide has rows of 400 bytes.
        if (made && SDL_UpdateTexture(made, nullptr, rgba.data(), texture.width() * 4) != 0) {
            SDL_DestroyTexture(made);
            made = nullptr;
        }
        // This surface only borrows the texture's pixels for the search; freeing it leaves them
        // alone.
        if (made && software)
            if (SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
                    const_cast<uint8_t*>(rgba.data()), texture.width(), texture.height(), 32,
                    texture.width() * 4, SDL_PIXELFORMAT_RGBA32)) {
                parts = vf::occupiedParts(picture);
                SDL_FreeSurface(picture);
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
