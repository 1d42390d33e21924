// The browser build's entry points: main() starts the game once the page has laid out the
// assets; the page forwards its pointer, visibility and file events to the functions below.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <spdlog/spdlog.h>

#include <exception>
#include <string>

#include "app/web/WebGame.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "core/SaveDocument.h"
#include "screens/web/WebSaveTransfer.h"

namespace {

EM_BOOL OnAnimationFrame(double nowMs, void*) {
    return WebGame::Instance().Frame(nowMs) ? EM_TRUE : EM_FALSE;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void brickstorm_pointer(int32_t device, int32_t finger, int32_t phase, float x,
                                             float y) {
    WebGame::Instance().Pointer(static_cast<WebInput::Device>(device), finger,
                                static_cast<WebInput::Phase>(phase), x, y);
}

EMSCRIPTEN_KEEPALIVE void brickstorm_visibility(int32_t visible, double nowMs) {
    WebGame::Instance().Visibility(visible != 0, nowMs);
}

EMSCRIPTEN_KEEPALIVE void brickstorm_import(const char* text) {
    WebSaveTransfer::Import(text);
}

EMSCRIPTEN_KEEPALIVE double brickstorm_frame_ms() {
    return WebGame::Instance().LastFrameMs();
}

EMSCRIPTEN_KEEPALIVE double brickstorm_frames() {
    return static_cast<double>(WebGame::Instance().Frames());
}

/// The records as the game holds them now, as the export document (for the page's tests and
/// benches); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* brickstorm_records() {
    static std::string document;
    document = SaveDocument::Write(GameData::TheProfile(), GameData::TheOptions());
    return document.c_str();
}

/// Whether saving fails now (the red notice is up).
EMSCRIPTEN_KEEPALIVE int32_t brickstorm_save_failing() {
    return GameHelper::Health().failing ? 1 : 0;
}

}  // extern "C"

int main() {
    try {
        WebGame::Instance().Start();
    } catch (const std::exception& e) {
        spdlog::error("the game cannot start: {}", e.what());
        EM_ASM({ Module['brickstorm'].fail(UTF8ToString($0)); }, e.what());
        return 1;
    }
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
    return 0;
}
