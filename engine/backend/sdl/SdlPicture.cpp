/*
 * Turns a picture file into a surface, and a surface into a texture whose layout depends on
 * transparency. The file's bytes are read and checked first, then decoded by the image library. On
 * a software renderer the pixels are converted straight into the texture's locked memory; on
 * another renderer, or when there is a colour key, they go through a converted surface. A failed
 * step yields null, and what was made on the way is freed.
 */
#include "engine/backend/sdl/SdlPicture.h"

#include "engine/assets/PictureHeader.h"
#include "engine/backend/sdl/SdlMediaLibraries.h"

#include <string>

namespace vf {

// An alpha mask in the format is enough for true, even when each pixel is opaque: the pixels
// themselves are not read.
bool hasTransparency(const SDL_Surface* s) {
    if (s->format->Amask != 0 || SDL_HasColorKey(const_cast<SDL_Surface*>(s))) return true;
    if (const SDL_Palette* palette = s->format->palette)
        for (int i = 0; i < palette->ncolors; ++i)
            if (palette->colors[i].a != SDL_ALPHA_OPAQUE) return true;
    return false;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

namespace {

// The software renderer keeps a texture as plain memory: converting straight into it saves a
// whole intermediate copy of the picture, which is most of the cost of a large one.
SDL_Texture* convertIntoTexture(SDL_Renderer* renderer, SDL_Surface* decoded, Uint32 layout) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, layout, SDL_TEXTUREACCESS_STREAMING, decoded->w, decoded->h);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool copied = false;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        if (SDL_Surface* target =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels, decoded->w, decoded->h, 32, pitch, layout)) {
            // With blending off the blit copies alpha as it is; blended, it would mix the picture
            // with whatever the new texture's memory holds. The caller's surface gets its own mode
            // back afterwards.
            SDL_BlendMode blend = SDL_BLENDMODE_NONE;
            SDL_GetSurfaceBlendMode(decoded, &blend);
            SDL_SetSurfaceBlendMode(decoded, SDL_BLENDMODE_NONE);
            copied = SDL_BlitSurface(decoded, nullptr, target, nullptr) == 0;
            SDL_SetSurfaceBlendMode(decoded, blend);
            // This surface only borrows the locked pixels, so freeing it leaves the texture's
            // memory in place.
            SDL_FreeSurface(target);
        }
        SDL_UnlockTexture(texture);
    }
    if (!copied) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

SDL_Texture* uploadConverted(SDL_Renderer* renderer, SDL_Surface* decoded, Uint32 layout) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, layout, 0);
    if (!converted) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, layout, SDL_TEXTUREACCESS_STATIC, converted->w, converted->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, converted->pixels, converted->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    SDL_FreeSurface(converted);
    return texture;
}

} // namespace

SDL_Surface* decodePicture(const std::string& path) {
    const ImageLibrary* image = imageLibrary();
    if (!image) {
        SDL_SetError("no picture decoder");
        return nullptr;
    }
    // The decoder sizes its buffer from the header, so the header is checked first.
    std::string bytes, problem;
    if (!readPictureFile(path, bytes, problem)) {
        SDL_SetError("%s", problem.c_str());
        return nullptr;
    }
    // The stream reads from bytes without copying them, so bytes has to outlive the decoding. The
    // 1 makes the decoder close the stream, on failure too.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return stream ? image->loadRw(stream, 1) : nullptr;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* decoded) {
    const Uint32 layout = hasTransparency(decoded) ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    // A colour key turns into transparent pixels only through a full conversion.
    if (isSoftware(renderer) && !SDL_HasColorKey(decoded))
        return convertIntoTexture(renderer, decoded, layout);
    return uploadConverted(renderer, decoded, layout);
}

} // namespace vf
