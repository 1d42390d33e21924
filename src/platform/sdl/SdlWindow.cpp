/*
 * Opens the SDL video subsystem, a resizable window and a renderer in that order, and closes them
 * in reverse. The constructor either completes all three steps or undoes the ones already done and
 * throws, so a constructed object holds a non-null window and renderer. The query methods ask SDL
 * afresh at each call and keep no copy, so a resize or a move to another display shows up at the
 * next call.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/Canvas.h"

namespace {

constexpr int32_t DEFAULT_REFRESH_RATE = 60;

}  // namespace

SdlWindow::SdlWindow(const std::string& title, int32_t width, int32_t height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot open the display: ") + SDL_GetError());
    }
    // Sprites are scaled to the window: filter them smoothly.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) {
        // The reason is copied before the cleanup, since later SDL calls can replace the error
        // text. The destructor does not run when the constructor throws, so the subsystem is
        // closed here.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open the window: " + reason);
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (_renderer == nullptr) {
        // No accelerated driver: the software renderer still draws the game.
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (_renderer == nullptr) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create a renderer: " + reason);
    }
}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Letterbox SdlWindow::Placement() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    return Letterbox::Fit(width, height);
}

Vector2 SdlWindow::WindowToCanvas(Vector2 window) const {
    int windowWidth = 0;
    int windowHeight = 0;
    // The letterbox is fitted in drawable pixels, so the point is scaled to pixels first. With a
    // window 800 units and 1600 pixels wide the ratio is 2, and x = 100 becomes 200 before
    // ToCanvas. A zero window size gives ratio 1 instead of a division by zero.
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetRendererOutputSize(_renderer, &pixelWidth, &pixelHeight);
    // High-density displays have more drawable pixels than window units.
    float ratioX = windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1.0f;
    float ratioY =
        windowHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(windowHeight) : 1.0f;
    return Letterbox::Fit(pixelWidth, pixelHeight).ToCanvas({window.x * ratioX, window.y * ratioY});
}

Vector2 SdlWindow::Size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool SdlWindow::Minimized() const {
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0;
}

int32_t SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(_window);
    // SDL gives a negative index on failure and a rate of 0 when it is unspecified; both end at
    // the default.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return DEFAULT_REFRESH_RATE;
}
