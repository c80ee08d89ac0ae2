#pragma once
// Pictures for drawing. Every texture made here has one of the two layouts the software
// renderer blends fastest onto a 32-bit screen: ARGB8888 when the picture has any
// transparency (alpha channel, transparent palette entries or a colour key), RGB888 when it is
// opaque.
#include <SDL.h>

#include <string>

namespace vf {

// Decodes a PNG or JPEG file (SDL2_image) as it is stored; null with SDL's error set. Touches
// no renderer, so it may run on any thread.
SDL_Surface* decodePicture(const std::string& path);
// Whether the picture has an alpha channel, transparent palette entries or a colour key.
bool hasTransparency(const SDL_Surface* s);
bool isSoftware(SDL_Renderer* renderer);

// A texture with the picture's pixels in its drawing layout. The surface stays the caller's.
SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* decoded);

} // namespace vf
