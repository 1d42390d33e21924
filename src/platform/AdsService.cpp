/*
 * Simulates a rewarded-video network on frame time. Initialize creates a persistent host object
 * whose component passes each frame to Update, which runs the cooldown and then marks a video
 * ready, or, while a panel is up, counts the video down. Show spends that readiness, adds to the
 * day's count and builds the panel; Finish, reached from the countdown or the skip button, removes
 * it and restarts the cooldown. State is settled before the listener hears of a change, so it can
 * query the service from its callbacks.
 */
#include "platform/AdsService.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;
constexpr Color SCREEN_COLOR = Colors::Black;
constexpr Color SKIP_COLOR = Color::FromBytes(70, 70, 80, 230);
constexpr float COUNTDOWN_FONT_SIZE = 72.0f;
constexpr float SKIP_FONT_SIZE = 44.0f;
constexpr Vector2 SKIP_SIZE{260.0f, 110.0f};
constexpr Vector2 SKIP_MARGIN{-40.0f, 40.0f};

/// Drives the service with frame time and holds the video panel's canvas.
class AdsHost : public Component {
  public:
    // Lets the service drop its pointers into this object's tree before they dangle.
    ~AdsHost() override { AdsService::Instance().OnHostDestroyed(gameObject()); }
    void Update(float dt) override { AdsService::Instance().Update(dt); }
};

RectTransform* AddRect(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 position, Vector2 size) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->AnchorMin(anchorMin);
    rect->AnchorMax(anchorMax);
    rect->Pivot(pivot);
    rect->AnchoredPosition(position);
    rect->SizeDelta(size);
    return rect;
}

}  // namespace

void AdsService::Initialize(const std::string& gameId, bool testMode) {
    // Refused before anything changes, so a service already running keeps its game, host and pace.
    if (gameId.empty()) {
        spdlog::error("ads service: no game identifier; videos stay off");
        if (_listener != nullptr) {
            _listener->OnAdsError("ads service: no game identifier");
        }
        return;
    }
    _gameId = gameId;
    _testMode = testMode;
    // A second host would call Update twice a frame and run the clocks at double speed.
    if (_host == nullptr) {
        _host = GameObject::Create("AdsService");
        GameObject::DontDestroyOnLoad(_host);
        // The video covers the whole canvas, as a real one covers the whole screen.
        AddRect(_host, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {});
        _host->AddComponent<Canvas>()->SortingOrder(PANEL_SORTING_ORDER);
        _host->AddComponent<AdsHost>();
    }
    // A scene that starts the service again keeps a running cooldown or a ready video.
    if (!_initialized) {
        _initialized = true;
        // A kept pace goes on where it stood: with 120 seconds left the wait is 120, not the full
        // setting. It is used up below, so a later start after the host is lost waits the full
        // cooldown.
        _ready = _resumePace && _resumePace->ready;
        _cooldownLeft = _resumePace ? _resumePace->cooldownLeft : Settings().readyCooldownSeconds;
        if (_resumePace) {
            _capDay = _resumePace->capDay;
            _dayVideos = _resumePace->shownToday;
            _resumePace.reset();
        }
        spdlog::info("ads service: game {}{}", _gameId, _testMode ? " (test mode)" : "");
    }
}

bool AdsService::IsReady(const std::string& placementId) const {
    return _initialized && _ready && _panel == nullptr && placementId == REWARDED_PLACEMENT;
}

void AdsService::Show(const std::string& placementId) {
    if (!_initialized) {
        Fail(placementId, "ads service: not initialised");
        return;
    }
    if (placementId != REWARDED_PLACEMENT) {
        Fail(placementId, "ads service: unknown placement " + placementId);
        return;
    }
    if (!IsReady(placementId)) {
        Fail(placementId, "ads service: placement " + placementId + " is not ready");
        return;
    }
    _ready = false;
    // Called for its side effect: it moves the count to today before the new video is added. After
    // 9 videos yesterday the count goes to 0 and then 1; without the call, the next day check
    // would wipe this video.
    ShownToday();
    _dayVideos += 1;
    _videoLeft = VIDEO_SECONDS;
    BuildPanel();
    if (_listener != nullptr) {
        _listener->OnAdsStart(placementId);
    }
}

void AdsService::Update(float dt) {
    if (!_initialized) {
        return;
    }
    if (_panel != nullptr) {
        _videoLeft -= dt;
        if (_videoLeft <= 0.0f) {
            Finish(ShowResult::Finished);
        } else {
            RefreshCountdown();
        }
        return;
    }
    if (!_ready) {
        // Held at zero: past it only the day's cap is waited on, and the pace stays in range.
        _cooldownLeft = std::max(_cooldownLeft - dt, 0.0f);
        const int32_t cap = Settings().videosPerDay;
        // With a cap of 10 and 10 shown, the service stays unready until the local date changes
        // and ShownToday returns 0. A cap of 0 or less skips the count.
        if (_cooldownLeft <= 0.0f && (cap <= 0 || ShownToday() < cap)) {
            _ready = true;
            if (_listener != nullptr) {
                _listener->OnAdsReady(REWARDED_PLACEMENT);
            }
        }
    }
}

void AdsService::Skip() {
    if (_panel != nullptr) {
        Finish(ShowResult::Skipped);
    }
}

void AdsService::OnHostDestroyed(const GameObject* host) {
    // If a host that Reset has already let go is destroyed late, it must not clear the state of
    // its successor.
    if (host != _host) {
        return;
    }
    Forget();
}

// Whole days come from integer division of local ticks. A change of day in either direction
// restarts the count, and the initial -1 matches no real day.
int32_t AdsService::ShownToday() {
    const int64_t day = Device::Now().Ticks / (LocalTime::TICKS_PER_SECOND * SECONDS_PER_DAY);
    if (day != _capDay) {
        _capDay = day;
        _dayVideos = 0;
    }
    return _dayVideos;
}

// Only clears pointers and flags: the objects belong to the scene. The cooldown and the day's
// count stay, so a new Initialize still honours the cap.
void AdsService::Forget() {
    _host = nullptr;
    _panel = nullptr;
    _countdown = nullptr;
    _skip = nullptr;
    _videoLeft = 0.0f;
    _initialized = false;
    _ready = false;
}

void AdsService::Reset() {
    if (_host != nullptr) {
        GameObject::Destroy(_host);
    }
    Forget();
    _listener = nullptr;
    _lookup = nullptr;
    _gameId.clear();
    _testMode = true;
    _cooldownLeft = 0.0f;
    _capDay = -1;
    _dayVideos = 0;
    _resumePace.reset();
}

std::string AdsService::Lookup(const std::string& key) const {
    return _lookup ? _lookup(key) : key;
}

void AdsService::BuildPanel() {
    _panel = GameObject::Create("Video", _host);
    AddRect(_panel, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {});
    // A raycast target over the whole screen, so no tap reaches the game while it plays.
    _panel->AddComponent<Image>()->Color(SCREEN_COLOR);

    GameObject* countdown = GameObject::Create("Countdown", _panel);
    AddRect(countdown, {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {}, {-80.0f, 200.0f});
    _countdown = countdown->AddComponent<Text>();
    _countdown->FontSize(COUNTDOWN_FONT_SIZE);

    GameObject* skip = GameObject::Create("Skip", _panel);
    AddRect(skip, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, SKIP_MARGIN, SKIP_SIZE);
    skip->AddComponent<Image>()->Color(SKIP_COLOR);
    _skip = skip->AddComponent<Button>();
    _skip->AddListener([] { AdsService::Instance().Skip(); });
    GameObject* label = GameObject::Create("Label", skip);
    AddRect(label, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {});
    auto* labelText = label->AddComponent<Text>();
    labelText->FontSize(SKIP_FONT_SIZE);
    labelText->Value(Lookup(SKIP_KEY));

    RefreshCountdown();
}

void AdsService::ClosePanel() {
    if (_panel != nullptr) {
        GameObject::Destroy(_panel);
    }
    _panel = nullptr;
    _countdown = nullptr;
    _skip = nullptr;
}

void AdsService::RefreshCountdown() {
    // Rounded up, so 14.2 seconds left reads 15 and 0.3 reads 1; at zero Update finishes the video
    // instead of showing 0.
    auto seconds = static_cast<int32_t>(std::ceil(_videoLeft));
    const std::string text = Lookup(COUNTDOWN_KEY);
    try {
        _countdown->Value(fmt::format(fmt::runtime(text), seconds));
    } catch (const fmt::format_error& error) {
        // The game checks its texts at start-up; a text that still fails is shown as it stands.
        spdlog::error("Text \"{}\" cannot be filled in: {}", text, error.what());
        _countdown->Value(text);
    }
}

void AdsService::Finish(ShowResult result) {
    // The panel goes and the cooldown restarts before the listener is told, so IsShowing is
    // already false inside OnAdsFinish. _ready needs no reset, as Show cleared it.
    ClosePanel();
    _videoLeft = 0.0f;
    _cooldownLeft = Settings().readyCooldownSeconds;
    if (_listener != nullptr) {
        _listener->OnAdsFinish(REWARDED_PLACEMENT, result);
    }
}

// Leaves the pacing untouched. The error is followed by a failed finish, so a listener waiting for
// the end of a Show gets one.
void AdsService::Fail(const std::string& placementId, const std::string& message) {
    spdlog::warn("{}", message);
    if (_listener != nullptr) {
        _listener->OnAdsError(message);
        _listener->OnAdsFinish(placementId, ShowResult::Failed);
    }
}
