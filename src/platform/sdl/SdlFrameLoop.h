#pragma once

#include <cstdint>
#include <functional>

#include "platform/FixedStepAccumulator.h"

class SdlInput;
class SdlRenderer;
class SdlWindow;

/// The window's frame: window events and the pointer, the 50 Hz ticks that the frame clock has
/// made due, one GameLoop frame, then the drawing and the present (which waits for the display
/// with vsync). Ticks come from an accumulator, so the game runs at the same speed at any
/// refresh rate; after a stall at most MAX_TICKS_PER_FRAME ticks catch up and the rest of the
/// stall is dropped. Ticks go on while the window is unfocused; a minimised window is not drawn.
class SdlFrameLoop {
  public:
    static constexpr int32_t MAX_TICKS_PER_FRAME = 5;

    /// What one frame cost, in milliseconds of work (waiting for the display included, the
    /// pause of a frame that finished early excluded).
    struct Timing {
        int32_t ticks = 0;
        double tickMs = 0.0;    ///< the ticks, with the script hook
        double updateMs = 0.0;  ///< events and GameLoop::Frame
        double drawMs = 0.0;    ///< drawing, hooks and present
        double presentMs = 0.0; ///< the present alone: the rasteriser finishing the frame
        double totalMs = 0.0;
        bool drawn = false;
    };

    SdlFrameLoop(SdlWindow& window, SdlRenderer& renderer, SdlInput& input);

    /// Runs before each tick with the game seconds run so far (ticks × 0.02 s); scripts act here.
    void BeforeTick(std::function<void(double)> hook) { _beforeTick = std::move(hook); }
    /// Runs after a frame was drawn and before it is shown, with the game seconds (screenshots).
    void AfterDraw(std::function<void(double)> hook) { _afterDraw = std::move(hook); }

    /// Most frames per second from the next frame on (the player's cap); 0 leaves the display's rate.
    void MaxFramesPerSecond(int32_t fps) { _maxFps = fps; }
    /// Milliseconds a frame takes at least: the display's period, or the cap's when it is longer.
    static double FramePeriodMs(int32_t refreshRate, int32_t maxFps);

    /// Runs one frame. False once the window was asked to close (or the process to stop).
    bool RunFrame();
    /// Frames run so far.
    int64_t Frames() const { return _frames; }
    /// Seconds of game run by this loop's ticks.
    double GameSeconds() const;
    const Timing& LastFrame() const { return _last; }

  private:
    SdlWindow& _window;
    SdlRenderer& _renderer;
    SdlInput& _input;
    std::function<void(double)> _beforeTick;
    std::function<void(double)> _afterDraw;
    uint64_t _lastCounter = 0;
    FixedStepAccumulator _steps;
    int64_t _ticks = 0;
    int64_t _frames = 0;
    int32_t _maxFps = 0;
    Timing _last;
};
