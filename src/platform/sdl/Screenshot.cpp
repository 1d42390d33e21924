/*
 * Copies the renderer's pixels into a temporary surface and writes that out as a PNG, returning
 * the first error met.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

std::string SaveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return SDL_GetError();
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        return SDL_GetError();
    }
    std::string error;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) !=
        0) {
        error = SDL_GetError();
    } else if (IMG_SavePNG(surface, path.c_str()) != 0) {
        error = IMG_GetError();
    }
    // Both outcomes of the read and the save pass here, and the error text is already copied, so
    // freeing cannot change it.
    SDL_FreeSurface(surface);
    return error;
}
