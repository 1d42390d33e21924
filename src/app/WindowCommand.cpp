/*
 * Runs the game in an SDL window and declares the options for doing so. RunWindowCommand sets up
 * signal handling, SDL, window and sound as local objects, so they are undone in reverse order
 * however the function ends. The frame loop then drives everything through two hooks: script and
 * autosave before a tick, the screenshot after drawing. When the loop ends, both records are saved
 * before the game shuts down, and a failed save or a missing screenshot becomes exit code 1.
 */
#include "app/WindowCommand.h"

#include <SDL.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <ostream>

#include "app/CommandLineChecks.h"
#include "app/HeadlessBoot.h"
#include "app/SimScript.h"
#include "core/ArchiveKey.h"
#include "core/AssetAddress.h"
#include "core/AutoSave.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "core/SpriteSheet.h"
#include "platform/AdsService.h"
#include "platform/AudioBackend.h"
#include "platform/KeyValueStore.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

constexpr const char* TITLE = "Brickstorm";
// The error text of the --window option spells out both limits and has to change with them.
constexpr int MIN_WINDOW_SIDE = 64;
constexpr int MAX_WINDOW_SIDE = 16384;
/// How long the save at close waits for another program holding the save.
constexpr int CLOSE_WAIT_MS = 1000;

// Exactly three conversions must succeed. "540x960" gives 3, "540x" gives 2, and "540x960px" gives
// 4 because rest catches the trailing letter. width and height may have been written even when the
// result is false.
bool ParseSize(const std::string& text, int& width, int& height) {
    char x = 0;
    char rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 && (x == 'x' || x == 'X') &&
           width >= MIN_WINDOW_SIDE && height >= MIN_WINDOW_SIDE && width <= MAX_WINDOW_SIDE &&
           height <= MAX_WINDOW_SIDE;
}

/// Hands the sound back to the headless model on the way out, so the mixer closes before SDL.
struct AudioScope {
    AudioScope() {
        // When no mixer can be opened, the backend in use stays and the game runs on without one.
        if (auto mixer = SdlAudioBackend::Open()) {
            AudioBackend::Use(std::move(mixer));
        }
    }
    ~AudioScope() { AudioBackend::Use(std::make_unique<HeadlessAudio>()); }
    AudioScope(const AudioScope&) = delete;
    AudioScope& operator=(const AudioScope&) = delete;
};

struct SdlScope {
    // SDL must be told that the program supplies its own main before it is initialised, so this
    // scope is created ahead of the window.
    SdlScope() { SDL_SetMainReady(); }
    ~SdlScope() { SDL_Quit(); }
    SdlScope(const SdlScope&) = delete;
    SdlScope& operator=(const SdlScope&) = delete;
};

// A signal handler may portably do little more than write a volatile sig_atomic_t. The main loop
// polls it and does the real work outside the handler.
volatile std::sig_atomic_t g_hangUp = 0;

void OnHangUp(int) {
    g_hangUp = 1;
}

/// A closed terminal (SIGHUP) ends the game the way SIGTERM and SIGINT do (SDL turns those two
/// into a quit event): through the loop's end, so the final save runs.
struct HangUpScope {
    HangUpScope() {
        // Cleared so that a signal from an earlier run in the same process does not end this one
        // at once.
        g_hangUp = 0;
        struct sigaction action {};
        action.sa_handler = OnHangUp;
        sigemptyset(&action.sa_mask);
        sigaction(SIGHUP, &action, &_previous);
    }
    ~HangUpScope() { sigaction(SIGHUP, &_previous, nullptr); }
    HangUpScope(const HangUpScope&) = delete;
    HangUpScope& operator=(const HangUpScope&) = delete;

  private:
    // The handling found at the start, put back by the destructor.
    struct sigaction _previous {};
};

SdlRenderer::EffectSprites EffectSprites() {
    return {SpriteSheet::GetSprite(AssetAddress::AllSheet, "Glow"),
            SpriteSheet::GetSprite(AssetAddress::AllSheet, "Spark"),
            SpriteSheet::GetSprite(AssetAddress::AllSheet, "White")};
}

}  // namespace

// The parser keeps references to the fields of options, so the object must outlive the parse.
void AddWindowOptions(CLI::App& app, WindowOptions& options) {
    app.add_option("--save", options.savePath, "Save database (default: the player's own)");
    app.add_option("--assets", options.assetsDir, "Folder of built assets");
    app.add_option("--window", options.windowSize, "Window size WxH in window units")
        ->check([](const std::string& text) {
            int width = 0;
            int height = 0;
            // For the parser an empty string means valid, and other text is the error to show.
            return ParseSize(text, width, height)
                       ? std::string()
                       : std::string("expected WxH, each side 64..16384, e.g. 540x960");
        })
        ->capture_default_str();
    app.add_option("--script", options.scriptPath, "File of timed actions (seconds of game time)")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", options.screenshotPath, "Save a PNG of the window to this file");
    app.add_option("--screenshot-at", options.screenshotAt, "Game seconds at which the screenshot is taken")
        ->check(SecondsCheck())
        ->capture_default_str();
    app.add_option("--quit-at", options.quitAt, "Close the game after this many game seconds")
        ->check(SecondsCheck());
    // These three options write straight into the ads service's own settings, not into
    // WindowOptions, so RunWindowCommand has nothing to pass on.
    AdsSettings& ads = AdsService::Settings();
    app.add_option("--ads-game-id", ads.gameId, "Game identifier given to the ads service")
        ->capture_default_str();
    app.add_option("--ads-test-mode", ads.testMode, "Whether the ads service runs in test mode")
        ->capture_default_str();
    app.add_option("--ads-cooldown", ads.readyCooldownSeconds, "Seconds until a rewarded video is ready")
        ->check(SecondsCheck())
        ->capture_default_str();
}

int RunWindowCommand(const WindowOptions& options, std::ostream& err) {
    try {
        std::unique_ptr<SimScript> script;
        if (!options.scriptPath.empty()) {
            // Loaded before the window opens, so a script error is reported without a window
            // flashing up.
            script = std::make_unique<SimScript>(SimScript::Load(options.scriptPath));
        }
        int width = 0;
        int height = 0;
        // The result needs no test: a given size has passed the option's check, and the default is
        // a valid size.
        ParseSize(options.windowSize, width, height);

        // The order of these declarations is the shutdown order reversed. Sound is handed back
        // first, then the window goes, then SDL quits, and the old signal handling returns last.
        HangUpScope hangUp;
        SdlScope sdl;
        SdlWindow window(TITLE, width, height);
        AudioScope audio;
        PrepareGame({options.savePath, options.assetsDir});
        RunBootSequence();
        // A save the store cannot take at once fails and is tried again later by the autosave;
        // waiting for another holder here would freeze the frame.
        KeyValueStore& store = KeyValueStore::Instance();
        store.WaitWhenBusy(0);

        SdlRenderer renderer(window.Renderer());
        renderer.Effects(EffectSprites());
        SdlInput input(window);
        SdlFrameLoop loop(window, renderer, input);
        AutoSave autoSave;
        // The hook holds references, which stay valid because script and autoSave live until after
        // the last RunFrame. Script actions come first, so the autosave runs on a state that
        // includes them.
        loop.BeforeTick([&script, &autoSave](double seconds) {
            if (script != nullptr) {
                script->RunDue(seconds);
            }
            autoSave.Update(seconds);
        });
        std::string screenshotError;
        // Without a path the screenshot counts as taken, which silences both the hook and the
        // check at the end.
        bool screenshotTaken = options.screenshotPath.empty();
        loop.AfterDraw([&](double seconds) {
            if (!screenshotTaken && seconds >= options.screenshotAt) {
                screenshotError = SaveScreenshot(window.Renderer(), options.screenshotPath);
                // Set even when saving failed, so there is one attempt only; the error is kept and
                // reported after the game has closed.
                screenshotTaken = true;
            }
        });
        // Looked at once per frame, so a hang-up lets the current frame finish first.
        while (g_hangUp == 0) {
            // The options popup may change the cap at any frame.
            loop.MaxFramesPerSecond(GameData::TheOptions().FrameRateCap);
            // RunFrame comes first in the condition, so the quit time is compared after the frame
            // that reaches it has run.
            if (!loop.RunFrame() || (options.quitAt && loop.GameSeconds() >= *options.quitAt)) {
                break;
            }
        }
        spdlog::info("{} frames drawn in {:.1f} s of game", loop.Frames(), loop.GameSeconds());
        input.Release();
        // A close loses nothing: the profile is saved as it stands, waiting for another holder now.
        store.WaitWhenBusy(CLOSE_WAIT_MS);
        bool saved = GameHelper::SaveArchive(ArchiveKey::Profile);
        // The call stands left of && on purpose: written the other way round, a failed profile
        // save would skip saving the options.
        saved = GameHelper::SaveArchive(ArchiveKey::Options) && saved;
        ShutdownGame();
        // Only the first problem found is reported, and a lost save ranks above the screenshot.
        if (!saved) {
            err << "brickstorm: the game closed without saving: " << GameHelper::Health().reason << '\n';
            return 1;
        }
        if (!screenshotError.empty()) {
            err << "brickstorm: the screenshot " << options.screenshotPath
                << " was not saved: " << screenshotError << '\n';
            return 1;
        }
        if (!screenshotTaken) {
            err << "brickstorm: the game closed before the screenshot was due\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        err << "brickstorm: " << e.what() << '\n';
        return 1;
    }
}
