#pragma once

#include <cstdint>
#include <memory>

#include "core/AutoSave.h"
#include "platform/FixedStepAccumulator.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebRenderer.h"

/// The game in the page: started once the page has put the built assets in place, then run one
/// frame per animation frame of the browser with the window's fixed 50 Hz tick and catch-up cap.
/// A hidden page runs nothing: it saves when it goes, and on return after a whole second or more
/// it boots again from the cover, which pays the offline earnings as after a restart.
class WebGame {
  public:
    static constexpr int32_t MAX_TICKS_PER_FRAME = 5;
    /// Where the page keeps the built assets in the module's file system.
    static constexpr const char* ASSETS_DIR = "/assets";

    static WebGame& Instance();

    /// Opens the store, loads the assets and runs the boot. Throws std::runtime_error with a
    /// one-line reason when the game cannot start.
    void Start();
    /// One animation frame at the browser's clock (milliseconds). False stops the frames.
    bool Frame(double nowMs);
    void Pointer(WebInput::Device device, int32_t finger, WebInput::Phase phase, float x, float y);
    void Visibility(bool visible, double nowMs);

    /// Milliseconds of work the last frame took (ticks, update and drawing).
    double LastFrameMs() const { return _lastFrameMs; }
    int64_t Frames() const { return _frames; }
    const WebRenderer& Renderer() const { return *_renderer; }

  private:
    WebGame();

    Letterbox Placement() const;

    std::unique_ptr<WebRenderer> _renderer;
    WebInput _input;
    AutoSave _autoSave;
    FixedStepAccumulator _steps;
    double _lastMs = -1.0;
    double _hiddenSinceMs = -1.0;
    bool _savedOnHide = false;
    int64_t _ticks = 0;
    int64_t _frames = 0;
    double _lastFrameMs = 0.0;
};
