#pragma once
// The SDL copies of engine textures for one SDL_Renderer. Each copy hangs off its texture's
// backend handle, so it goes away with the texture; a cache that goes first takes its copies
// with it. Several renderers (a window and an offscreen benchmark) can share textures.
#include <SDL.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace vf {

class Texture;
struct SdlTextureSlots;

class SdlTextureCache {
  public:
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The renderer's copy of the texture, made on first use from its file (SDL2_image) or its
    // pixels. Null when neither gives a picture (logged once per texture name).
    SDL_Texture* get(const Texture& texture);
    // For a software renderer, the parts of a large, mostly clear picture that hold pixels
    // (OccupiedParts.h); empty: draw it whole.
    const std::vector<SDL_Rect>& occupiedParts(const Texture& texture);
    // Textures that currently hold a copy for this renderer.
    size_t size() const { return slots_.size(); }
    // How many of its copies have gone with their textures: what was made from them is stale.
    uint64_t releases() const { return releases_; }

  private:
    friend struct SdlTextureSlots;
    SDL_Texture* create(const Texture& texture, std::vector<SDL_Rect>& parts);

    SDL_Renderer* renderer_;
    std::unordered_set<SdlTextureSlots*> slots_;
    uint64_t releases_ = 0;
};

} // namespace vf
