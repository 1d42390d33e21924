/*
 * Drives the game from the performance counter: the time since the last frame is clamped once, and
 * that one value feeds both the tick accumulator and the frame update. Events come first so that
 * the ticks of the same frame already see them, and drawing comes last so that it shows their
 * result.
 */
#include "platform/sdl/SdlFrameLoop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/GameLoop.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

double SecondsSince(uint64_t counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlFrameLoop::SdlFrameLoop(SdlWindow& window, SdlRenderer& renderer, SdlInput& input)
    : _window(window),
      _renderer(renderer),
      _input(input),
      _lastCounter(SDL_GetPerformanceCounter()),
      _steps(GameLoop::FIXED_DELTA, MAX_TICKS_PER_FRAME) {}

// The longer period wins: a 60 Hz display capped at 30 gets 33.3 ms, while a cap of 144 leaves it
// at 16.7 ms. With neither given the result is 0, which means no wait.
double SdlFrameLoop::FramePeriodMs(int32_t refreshRate, int32_t maxFps) {
    double period = refreshRate > 0 ? 1000.0 / static_cast<double>(refreshRate) : 0.0;
    if (maxFps > 0) {
        period = std::max(period, 1000.0 / static_cast<double>(maxFps));
    }
    return period;
}

double SdlFrameLoop::GameSeconds() const {
    return static_cast<double>(_ticks) * GameLoop::FIXED_DELTA;
}

bool SdlFrameLoop::RunFrame() {
    uint64_t start = SDL_GetPerformanceCounter();
    double measured =
        static_cast<double>(start - _lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    _lastCounter = start;
    double delta = _steps.ClampFrame(measured);
    _last = Timing{};

    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // A quit only marks the result: the remaining events, the ticks and the drawing of this
        // frame still run.
        if (event.type == SDL_QUIT) {
            running = false;
        }
        _input.HandleEvent(event);
    }
    double eventsMs = SecondsSince(start) * 1000.0;

    uint64_t tickStart = SDL_GetPerformanceCounter();
    const int32_t due = _steps.Advance(delta);
    for (int32_t i = 0; i < due; ++i) {
        if (_beforeTick) {
            _beforeTick(GameSeconds());
        }
        GameLoop::Tick();
        ++_ticks;
        ++_last.ticks;
    }
    _last.tickMs = SecondsSince(tickStart) * 1000.0;

    uint64_t updateStart = SDL_GetPerformanceCounter();
    GameLoop::Frame(static_cast<float>(delta));
    _last.updateMs = eventsMs + SecondsSince(updateStart) * 1000.0;

    uint64_t drawStart = SDL_GetPerformanceCounter();
    if (!_window.Minimized()) {
        _renderer.Draw(_window.Placement());
        // The hook comes before the present because SDL does not promise to keep the drawn picture
        // after it.
        if (_afterDraw) {
            _afterDraw(GameSeconds());
        }
        uint64_t presentStart = SDL_GetPerformanceCounter();
        SDL_RenderPresent(_window.Renderer());
        _last.presentMs = SecondsSince(presentStart) * 1000.0;
        _last.drawn = true;
    }
    _last.drawMs = SecondsSince(drawStart) * 1000.0;
    _last.totalMs = SecondsSince(start) * 1000.0;

    // Without vsync (a minimised window, a display that ignores it) the loop would spin: wait
    // out the rest of the display's frame, or of the capped one.
    ++_frames;
    double period = FramePeriodMs(_window.RefreshRate(), _maxFps);
    // SDL_Delay takes whole milliseconds and the cast rounds down: with a period of 16.7 and 5.2
    // spent it waits 11. The margin of 1 ms rules out a delay of zero.
    if (_last.totalMs + 1.0 < period) {
        SDL_Delay(static_cast<Uint32>(period - _last.totalMs));
    }
    return running;
}
