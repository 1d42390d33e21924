#pragma once

#include <SDL.h>

#include "platform/QuadBatch.h"

/// An SDL texture as the shared drawing code names it, and back; null is handle 0 (plain colour).
inline TextureHandle HandleOf(SDL_Texture* texture) {
    return reinterpret_cast<TextureHandle>(texture);
}
inline SDL_Texture* SdlTextureOf(TextureHandle handle) {
    return reinterpret_cast<SDL_Texture*>(handle);
}
