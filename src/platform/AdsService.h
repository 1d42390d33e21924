#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class Button;
class GameObject;
class Text;

/// How a shown video ended.
enum class ShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

/// What the ads service reports; every call comes on the main loop.
class IAdsListener {
  public:
    virtual ~IAdsListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsError(const std::string& message) = 0;
    virtual void OnAdsStart(const std::string& placementId) = 0;
    virtual void OnAdsFinish(const std::string& placementId, ShowResult result) = 0;
};

/// The service's settings, filled from the command line before the game starts.
struct AdsSettings {
    std::string gameId = "brickstorm-local";
    bool testMode = true;
    /// Seconds from start-up, and from the end of each video, until the next video is ready.
    /// Rewarded placements are paced by the network in minutes, not seconds: five minutes keeps
    /// a video a treat for a player who stays, not the income of one who waits.
    float readyCooldownSeconds = 300.0f;
    /// Videos shown a local calendar day at most; 0 for no cap. Networks cap a user's rewarded
    /// views a day (ten is a common setting), so a day's videos stay a small share of its coins.
    int32_t videosPerDay = 10;
};

/// Where the service's pacing of videos stands: what a stopped run keeps to go on with.
struct AdsPace {
    float cooldownLeft = 0.0f;
    bool ready = false;
    /// Local day (days since 0001-01-01) of the count, and the videos shown on it.
    int64_t capDay = -1;
    int32_t shownToday = 0;
};

/// The local stand-in for a rewarded-video network. It knows one placement, REWARDED_PLACEMENT,
/// ready a cooldown after Initialize and after each video, while the day's cap of shown videos
/// (counted by the device's local calendar day, and kept when the game starts again, as a
/// network keeps it) is not reached. Showing it covers the screen with a
/// countdown panel and a skip button (texts looked up by key in the current language); the
/// video finishes when the countdown ends, or is skipped. Showing a placement that is not ready
/// reports an error and a failed finish at once.
///
/// The clock is frame time: Initialize makes a hidden object that survives scene loads, whose
/// frames drive the cooldown and the countdown, and under which the panel is drawn.
class AdsService {
  public:
    static constexpr const char* REWARDED_PLACEMENT = "rewardedVideo";
    /// Length of a video in seconds.
    static constexpr float VIDEO_SECONDS = 15.0f;
    /// Draw order of the video panel's canvas, above every screen.
    static constexpr int32_t PANEL_SORTING_ORDER = 1000;
    static constexpr const char* COUNTDOWN_KEY = "sk_video_countdown";
    static constexpr const char* SKIP_KEY = "sk_video_skip";

    /// One per game session, which owns it; the game reaches it through Instance().
    AdsService() = default;
    static AdsService& Instance();
    /// The settings the command line fills.
    static AdsSettings& Settings();

    /// Starts the service; the cooldown runs from here. An empty game identifier is refused
    /// with an error report and nothing ever becomes ready.
    void Initialize(const std::string& gameId, bool testMode);
    bool TestMode() const { return _testMode; }
    const std::string& GameId() const { return _gameId; }
    /// The listener (observed; it removes itself before it goes away), or null.
    void SetListener(IAdsListener* listener) { _listener = listener; }
    IAdsListener* Listener() const { return _listener; }
    /// How the panel's texts are looked up by key; unset, the key itself is shown.
    void TextSource(std::function<std::string(const std::string& key)> lookup) {
        _lookup = std::move(lookup);
    }

    bool IsReady(const std::string& placementId) const;
    void Show(const std::string& placementId);
    bool IsShowing() const { return _panel != nullptr; }
    /// The panel's countdown text and skip button while a video shows, else null (observed).
    Text* CountdownText() const { return _countdown; }
    Button* SkipButton() const { return _skip; }

    /// Advances the cooldown and the countdown by dt seconds (the host object calls it).
    void Update(float dt);
    /// Ends a video being shown as skipped (the skip button).
    void Skip();
    /// A host object went away (scene cleared): when it is the current one, the video and the
    /// cooldown stop and a new Initialize starts over.
    void OnHostDestroyed(const GameObject* host);
    /// Back to a fresh, uninitialised service without a listener (tests).
    void Reset();
    /// The pacing now, and a pacing the next Initialize of a fresh service starts from instead
    /// of a full cooldown (a resumed run goes on as it was).
    AdsPace Pace() const { return {_cooldownLeft, _ready, _capDay, _dayVideos}; }
    void ResumePace(const AdsPace& pace) { _resumePace = pace; }

  private:
    /// Drops the host, the video and the readiness.
    void Forget();
    /// Videos shown today so far.
    int32_t ShownToday();
    std::string Lookup(const std::string& key) const;
    void BuildPanel();
    void ClosePanel();
    void RefreshCountdown();
    void Finish(ShowResult result);
    void Fail(const std::string& placementId, const std::string& message);

    IAdsListener* _listener = nullptr;
    std::function<std::string(const std::string&)> _lookup;
    std::string _gameId;
    bool _testMode = true;
    bool _initialized = false;
    bool _ready = false;
    float _cooldownLeft = 0.0f;
    float _videoLeft = 0.0f;
    /// The local day (days since 0001-01-01) of the videos counted, and how many were shown.
    int64_t _capDay = -1;
    int32_t _dayVideos = 0;
    std::optional<AdsPace> _resumePace;
    GameObject* _host = nullptr;   ///< observed; the scene owns it
    GameObject* _panel = nullptr;  ///< observed; child of the host while a video shows
    Text* _countdown = nullptr;
    Button* _skip = nullptr;
};
