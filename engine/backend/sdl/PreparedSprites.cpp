/*
 * Keeps scaled and flipped copies of sprites, keyed by texture, source rectangle, drawn size and
 * flip. The first find() of a key only records it, the next one makes the picture, and later ones
 * return it. beginFrame() advances the frame count by which entries age, so it has to run once a
 * frame before the lookups. pixels_ follows what the pictures hold and limits new ones.
 */
#include "engine/backend/sdl/PreparedSprites.h"

#include <functional>
#include <vector>

namespace vf {

namespace {

// A picture not drawn for this many frames goes.
constexpr uint64_t kKeptFrames = 90;
// What the pictures may hold in all, in pixels (four bytes each).
constexpr int64_t kPixelBudget = 4 << 20;

} // namespace

size_t PreparedSprites::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>{}(k.texture);
    // Multiplying before each xor makes the order count, so swapped values such as x and y
    // generally hash apart.
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.flip})
        h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

PreparedSprites::PreparedSprites(SDL_Renderer* renderer, const SdlTextureCache& textures)
    : renderer_(renderer), textures_(textures), releasesSeen_(textures.releases()) {}

// Must run while the renderer still exists, since SDL destroys a renderer's textures along with
// it.
PreparedSprites::~PreparedSprites() {
    clear();
}

void PreparedSprites::clear() {
    for (auto& [key, entry] : entries_)
        if (entry.picture) SDL_DestroyTexture(entry.picture);
    entries_.clear();
    pixels_ = 0;
}

void PreparedSprites::beginFrame() {
    ++frame_;
    if (textures_.releases() != releasesSeen_) {
        // A released texture's address may come back as another texture's.
        releasesSeen_ = textures_.releases();
        clear();
        return;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A sprite last drawn in frame 10 is kept through frame 100 and dropped at the start of
        // frame 101.
        if (frame_ - it->second.lastFrame <= kKeptFrames) {
            ++it;
            continue;
        }
        if (it->second.picture) {
            SDL_DestroyTexture(it->second.picture);
            // Takes off exactly what find() added for this key; an entry without a picture was
            // never counted.
            pixels_ -= int64_t(it->first.width) * it->first.height;
        }
        it = entries_.erase(it);
    }
}

SDL_Texture* PreparedSprites::find(SDL_Texture* texture, const SDL_Rect& source, int width, int height,
                                   SDL_RendererFlip flip, bool& made) {
    made = false;
    const Key key{texture, source.x, source.y, source.w, source.h, width, height, int(flip)};
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& entry = it->second;
    const bool seenBefore = !fresh;
    entry.lastFrame = frame_;
    if (entry.picture || !seenBefore) return entry.picture;
    // The budget is 4,194,304 pixels, or 16 MiB. A sprite turned away keeps its entry and is tried
    // again at its next find(), when older pictures may have gone.
    if (pixels_ + int64_t(width) * height > kPixelBudget) return nullptr;
    entry.picture = make(key);
    made = true;
    if (entry.picture) pixels_ += int64_t(width) * height;
    return entry.picture;
}

SDL_Texture* PreparedSprites::make(const Key& key) {
    SDL_Texture* picture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (!picture) return nullptr;
    // The texels as they are, scaled the texture's way; tint, fade and blending come when drawn.
    SDL_SetRenderTarget(renderer_, picture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Without blending, each texel replaces what is in the new texture, alpha included, so its
    // undefined first contents need no clearing.
    SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(key.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(key.texture, 255);
    const SDL_Rect source{key.x, key.y, key.w, key.h};
    if (key.flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer_, key.texture, &source, nullptr);
    else
        SDL_RenderCopyEx(renderer_, key.texture, &source, nullptr, 0, nullptr, SDL_RendererFlip(key.flip));
    // The copy holds the source's alpha, so it has to blend when it is drawn in the source's
    // place.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    return picture;
}

} // namespace vf
