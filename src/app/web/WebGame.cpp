/*
 * Runs the game in a browser page: Start() boots it once, then the browser's frame callback drives
 * Frame(), while pointer and visibility events arrive between frames. Two fields gate the work.
 * _renderer is null until the boot has gone through, and _hiddenSinceMs is at or above zero while
 * the page is hidden; Frame() and Pointer() do no work in either state. Visibility() moves between
 * the shown and hidden states, saving on the way out and deciding on the way back whether to jump
 * to the cover.
 */
#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>
#include <spdlog/spdlog.h>

#include <stdexcept>
#include <string_view>

#include "app/HeadlessBoot.h"
#include "core/ArchiveKey.h"
#include "core/AssetAddress.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SaveArchive.h"
#include "core/SceneName.h"
#include "core/SpriteSheet.h"
#include "platform/AudioBackend.h"
#include "platform/GameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/web/WebAudioBackend.h"
#include "platform/web/WebBridge.h"

namespace {

/// A return after less than this pays no offline coin (whole seconds count), so the field goes on.
constexpr double REBOOT_AFTER_MS = 1000.0;

}  // namespace

WebGame& WebGame::Instance() {
    static WebGame game;
    return game;
}

WebGame::WebGame() : _steps(GameLoop::FIXED_DELTA, MAX_TICKS_PER_FRAME) {}

void WebGame::Start() {
    if (bs_start() == 0) {
        throw std::runtime_error("this browser offers no WebGL to draw the game with");
    }
    AudioBackend::Use(std::make_unique<WebAudioBackend>());
    PrepareGame({KeyValueStore::DefaultPath(), ASSETS_DIR});
    RunBootSequence();
    // Made last, so a throw in an earlier step leaves it null and the other entry points do
    // nothing.
    _renderer = std::make_unique<WebRenderer>();
    _renderer->Effects({SpriteSheet::GetSprite(AssetAddress::AllSheet, "Glow"),
                        SpriteSheet::GetSprite(AssetAddress::AllSheet, "Spark"),
                        SpriteSheet::GetSprite(AssetAddress::AllSheet, "White")});
    spdlog::info("Brickstorm {} started", BRICKSTORM_VERSION);
}

Letterbox WebGame::Placement() const {
    int32_t width = 0;
    int32_t height = 0;
    bs_canvas_size(&width, &height);
    return Letterbox::Fit(width, height);
}

bool WebGame::Frame(double nowMs) {
    if (_renderer == nullptr || _hiddenSinceMs >= 0.0) {
        return true;
    }
    const double start = emscripten_get_now();
    // The first frame after a start or a return has no earlier time to measure from and counts as
    // 0 s.
    const double measured = _lastMs < 0.0 ? 0.0 : (nowMs - _lastMs) / 1000.0;
    _lastMs = nowMs;
    const double delta = _steps.ClampFrame(measured);
    const int32_t due = _steps.Advance(delta);
    for (int32_t i = 0; i < due; ++i) {
        // The autosave clock counts ticks, not wall time, so hidden time does not advance it.
        _autoSave.Update(static_cast<double>(_ticks) * GameLoop::FIXED_DELTA);
        GameLoop::Tick();
        ++_ticks;
    }
    GameLoop::Frame(static_cast<float>(delta));
    _renderer->Draw(Placement());
    ++_frames;
    _lastFrameMs = emscripten_get_now() - start;
    return true;
}

void WebGame::Pointer(WebInput::Device device, int32_t finger, WebInput::Phase phase, float x, float y) {
    if (_renderer != nullptr && _hiddenSinceMs < 0.0) {
        _input.HandleEvent(device, finger, phase, x, y, Placement());
    }
}

void WebGame::Visibility(bool visible, double nowMs) {
    if (_renderer == nullptr) {
        return;
    }
    if (!visible) {
        if (_hiddenSinceMs >= 0.0) {
            return;
        }
        // Pointer() drops events while hidden, so a finger lifted then would stay held without
        // this.
        _input.Release();
        _hiddenSinceMs = nowMs;
        // The page may never come back: what was played is kept now.
        bool saved = GameHelper::SaveArchive(ArchiveKey::Profile);
        // The save stands left of && so the options are written even when the profile failed.
        _savedOnHide = GameHelper::SaveArchive(ArchiveKey::Options) && saved;
        return;
    }
    if (_hiddenSinceMs < 0.0) {
        return;
    }
    const double away = nowMs - _hiddenSinceMs;
    _hiddenSinceMs = -1.0;
    // The frame clock starts over: the time away is paid as offline earnings, not played.
    _lastMs = -1.0;
    // With both saves done, 999 ms away plays on and 1000 ms jumps to the cover.
    if (_savedOnHide && away >= REBOOT_AFTER_MS) {
        NotificationCenter::Instance().Post(NotificationName::NotifySceneJump,
                                            std::string_view(SceneName::Cover));
    }
}
