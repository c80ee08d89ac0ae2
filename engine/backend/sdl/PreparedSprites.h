#pragma once
// A software renderer stretches a scaled sprite pixel by pixel each time it is drawn, and flips
// one through a temporary picture; a sprite drawn at the same size and flip again and again is
// made once into a texture of its own, which is then copied one to one.
#include "engine/backend/sdl/SdlTextureCache.h"

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace vf {

class PreparedSprites {
  public:
    // Pictures for `renderer`, made from the textures of `textures`.
    PreparedSprites(SDL_Renderer* renderer, const SdlTextureCache& textures);
    ~PreparedSprites();
    PreparedSprites(const PreparedSprites&) = delete;
    PreparedSprites& operator=(const PreparedSprites&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    // At the start of a frame: forgets the pictures not drawn for a while, and all of them when
    // a texture they may come from has gone.
    void beginFrame();
    // `source` of `texture` drawn `width` x `height` with `flip`, made once it is seen again; null
    // while it is not worth a picture (then draw the source as it is). Making one (`made`) changes
    // the renderer's target, its clip and the texture's blend mode and modulation.
    SDL_Texture* find(SDL_Texture* texture, const SDL_Rect& source, int width, int height, SDL_RendererFlip flip,
                      bool& made);

    size_t count() const { return entries_.size(); }

  private:
    struct Key {
        SDL_Texture* texture;
        int x, y, w, h, width, height, flip;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* picture = nullptr; // null: seen once
        uint64_t lastFrame = 0;
    };
    SDL_Texture* make(const Key& key);
    void clear();

    SDL_Renderer* renderer_;
    const SdlTextureCache& textures_;
    uint64_t releasesSeen_;
    uint64_t frame_ = 0;
    int64_t pixels_ = 0; // in the pictures made
    std::unordered_map<Key, Entry, KeyHash> entries_;
};

} // namespace vf
