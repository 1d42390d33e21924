#pragma once

#include <string>

#include "platform/Letterbox.h"
#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Window;

/// The game's window with its SDL video subsystem and renderer (vsync, linear filtering).
/// One per process; the destructor closes both and the video subsystem.
class SdlWindow {
  public:
    /// Opens a resizable window of width × height window units. Throws std::runtime_error with
    /// SDL's reason when there is no display or no renderer.
    SdlWindow(const std::string& title, int32_t width, int32_t height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }
    /// The canvas placement in drawable pixels, for the current size.
    Letterbox Placement() const;
    /// A point in window units (what mouse events report) to canvas screen space.
    Vector2 WindowToCanvas(Vector2 window) const;
    /// Size in window units.
    Vector2 Size() const;
    bool Minimized() const;
    /// Refresh rate of the window's display in hertz (60 when the display does not say).
    int32_t RefreshRate() const;

  private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
};
