#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/PacingReport.h"
#include "autoplay/PlayerChoice.h"
#include "autoplay/PlayerHabits.h"
#include "rules/PlayerActions.h"

class BattlePage;
class EvolutionPage;
class JsonReader;
class LauncherPage;
class MonoWorld;
class QuestPage;
class TalentPage;
class UpgradePage;

/// A simulated player for headless runs. It plays only through the pages' own handlers, as a
/// player's presses would: buys balls and upgrades by value for money, collects quests, buys
/// talents, reborns, summons bosses it can beat, buys evolutions, watches the rewarded video, accepts the
/// offers of popups and taps at bricks. Its own choices draw from its own seeded generator, so a seeded run
/// replays exactly. Its habits (PlayerHabits) say how often it looks, taps, reborns and watches;
/// a scheduled player is told when it sits down and when it closes the game.
class AutoPlayer {
  public:
    struct Settings {
        /// Taps a second at bricks; 0 for an idle player, who still taps once a second until the
        /// first ball kind opens.
        double TapsPerSecond = 1.0;
        uint32_t Seed = 0;
        /// A scheduled player's taps are drawn from these at each sitting instead.
        PlayerHabits Habits;
    };

    /// The optimiser looks at the screen and decides once a simulated second; other habits
    /// look less often.
    static constexpr double DECIDE_SECONDS = 1.0;
    /// The pacing report takes a row this often.
    static constexpr double SAMPLE_SECONDS = 60.0;
    /// Damage sums kept, one a decision: the last minute's worth.
    static constexpr size_t DAMAGE_DECISIONS = static_cast<size_t>(SAMPLE_SECONDS / DECIDE_SECONDS) + 1;
    /// Estimated brick hits per world unit a ball travels (one hit per four units, about the
    /// field's half width): a ball's coins per second are its damage per hit times its speed
    /// times this.
    static constexpr double HITS_PER_UNIT = 0.25;
    /// A prime that is not speed (blast radius, shards) is taken to add this share of the
    /// kind's damage per prime level gained, relative to the level it has.
    static constexpr double PRIME_SHARE = 0.5;
    /// Laser shots a second, each hitting with the laser power.
    static constexpr double LASER_SHOTS_PER_SECOND = 1.0;
    /// A fight that has not ended after this long is left: the estimate was wrong.
    static constexpr double GIVE_UP_SECONDS = 240.0;

    explicit AutoPlayer(const Settings& settings);

    /// Called once per tick, before the tick, with the simulated time played.
    void Act(double seconds);
    /// A scheduled player opens the game at calendar seconds after played seconds of play: its
    /// report is timed in calendar seconds from now on, and the sitting's counts start again.
    void BeginSitting(double seconds, double calendar);
    /// The player closes the game: the finger lifts and the screen it knew is gone.
    void LeaveGame(double seconds);
    /// The last observations and row, at the end of the run, in the report's time.
    void Finish(double seconds);

    const PacingReport& Report() const { return _report; }

    /// What the player remembers and has decided so far, report included, as a checkpoint keeps
    /// it. The screen is not in it: a reopened game's pages are found and looked at again.
    nlohmann::ordered_json State() const;
    /// Takes a State() back to go on at seconds with the loaded profile, checking every member
    /// against them (std::runtime_error naming the one that is wrong); a refused state changes
    /// nothing.
    void Restore(const JsonReader& state, double seconds);

    /// Everything the coins can buy now, with the gain estimated as above (exposed for checks).
    std::vector<PlayerChoice::Offer> Offers() const;

  private:
    bool FindScreen();
    /// Shows the page of the battle screen, as its tab would.
    void Show(size_t page);
    /// Shows a page opened since the last look, once, so it sets itself up; true if it did.
    bool LookAtNewPage();
    void Tap();
    void Decide(double seconds);
    void AnswerPopup();
    void Buy();
    /// The page button of the offer.
    ActionResult Press(const PlayerChoice::Offer& offer);
    void CollectQuests();
    void BuyTalents();
    void ConsiderReborn(double seconds);
    void ConsiderBoss(double seconds);
    void BuyEvolutions();
    void WatchVideo(double seconds);
    /// Whether the habits take a reborn that pays gain now.
    bool WantsReborn(int32_t gain, double seconds) const;
    /// The report's time of a moment of play: calendar seconds for a scheduled player.
    double ReportTime(double seconds) const { return seconds + _calendarOffset; }
    /// Ball damage a second over the last minute, from the damage counters.
    double DamagePerSecond() const;
    /// The gems a reborn would have paid at that time of the present run.
    int32_t GainAt(double seconds) const;

    Settings _settings;
    std::mt19937 _random;
    PacingReport _report;

    BattlePage* _battle = nullptr;
    LauncherPage* _shop = nullptr;
    UpgradePage* _upgrades = nullptr;
    TalentPage* _talents = nullptr;
    QuestPage* _quests = nullptr;
    EvolutionPage* _evolutions = nullptr;
    MonoWorld* _field = nullptr;

    double _nextDecision = 0.0;
    double _nextSample = SAMPLE_SECONDS;
    double _tapCredit = 0.0;
    bool _fingerDown = false;
    /// Ball damage counters summed, one entry per decision, the last minute's worth.
    std::deque<int64_t> _damage;
    int32_t _bestLevel = 0;
    double _bestLevelAt = 0.0;
    double _fightStarted = -1.0;
    /// The index of the boss summoned at _fightStarted.
    int32_t _fightBoss = 0;
    /// When the present run began (the start or the last reborn), and each time since then that
    /// the gems a reborn would pay went up, with the new amount.
    double _runStarted = 0.0;
    std::vector<std::pair<double, int32_t>> _gains;
    /// What the last reborn paid.
    int32_t _lastGain = 0;
    /// Pages shown at least once, by index.
    std::vector<bool> _seenPages;
    /// Taps a second in this sitting.
    double _taps = 1.0;
    /// Calendar seconds minus played seconds in this sitting.
    double _calendarOffset = 0.0;
    int32_t _sittingVideos = 0;
    /// When the last video was asked for, in played seconds; below 0 before the first.
    double _lastVideo = -1.0;
};
