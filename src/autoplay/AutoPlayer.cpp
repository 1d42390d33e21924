/*
 * Plays the game as a simulated person, for measuring its pacing. Act() is stepped along with the
 * game's ticks: it lifts or presses the finger, and when a look is due it calls Decide(), which
 * answers popups, watches videos and spends currencies through the same page objects the screens
 * use. Choices draw on estimates kept here: recent damage totals, the reborn gains reached in this
 * run, and the time of the best level. What happens goes into _report. BeginSitting() and
 * LeaveGame() bracket a stay in the game, while State() and Restore() carry a run across a
 * checkpoint.
 */
#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "battle/MonoBoss.h"
#include "battle/MonoBrick.h"
#include "battle/MonoWorld.h"
#include "core/AchievementTableData.h"
#include "core/BallTableData.h"
#include "core/BossTableData.h"
#include "core/CounterKey.h"
#include "core/EvolutionTableData.h"
#include "core/FeatureMask.h"
#include "core/GameData.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "platform/AdsService.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "rules/FeatureUnlocks.h"
#include "rules/PlayerActions.h"
#include "rules/World.h"
#include "ui/AchieveItemCtrl.h"
#include "ui/BattlePage.h"
#include "ui/EvolutionDetailCtrl.h"
#include "ui/EvolutionItemCtrl.h"
#include "ui/EvolutionPage.h"
#include "ui/LauncherPage.h"
#include "ui/PopupRootCtrl.h"
#include "ui/QuestPage.h"
#include "ui/StandardPopupCtrl.h"
#include "ui/TalentPage.h"
#include "ui/UpgradePage.h"
#include "util/JsonReader.h"

namespace {

using Offer = PlayerChoice::Offer;

/// Enough for every purchase a second's decision could want; a refused press stops it sooner.
constexpr int32_t MOST_PURCHASES_PER_DECISION = 64;

/// The battle screen's pages by index, and the feature that opens each (0: always open).
enum Page : size_t { SHOP, UPGRADES, TALENTS, EVOLUTION, QUESTS };
// Indexed by Page, so the two lists must keep the same order. Its length also sizes _seenPages.
constexpr int32_t PAGE_FEATURES[] = {0, FeatureMask::Upgrade, FeatureMask::Talent, FeatureMask::Evolution,
                                     FeatureMask::Quest};

/// What each ability of a fight did, by name.
std::map<std::string, int32_t> Fired(const std::vector<Ability>& abilities) {
    std::map<std::string, int32_t> fired;
    for (const Ability& ability : abilities) {
        fired[Ability::Name(ability.Entry)] = ability.Fired;
    }
    return fired;
}

template <class T>
T* FindAnywhere() {
    // Goes through the scene's roots in order and takes the first match; null means no root holds
    // a T, which FindScreen() takes as a page that is not there yet.
    for (const auto& root : SceneManager::Roots(false)) {
        if (auto* found = root->GetComponentInChildren<T>(true)) {
            return found;
        }
    }
    return nullptr;
}

bool Unlocked(int32_t mask) {
    return GameData::TheProfile().IsFeatureUnlocked(mask);
}

bool AnyBallUnlocked() {
    return Unlocked(FeatureMask::Ball1 | FeatureMask::Ball2 | FeatureMask::Ball3 | FeatureMask::Ball4 |
                    FeatureMask::Ball5 | FeatureMask::Ball6);
}

int32_t TalentParamNow(int32_t entry) {
    return World::TalentParam(entry, GameData::TheProfile().GetTalentLevel(entry));
}

/// A hit deals at most the brick's health, which is the level.
double HitDamage(double power) {
    // With power 50 at level 30 a hit counts as 30, so power beyond the level adds nothing to an
    // offer's estimated gain.
    return std::min(power, static_cast<double>(GameData::TheProfile().Level));
}

/// Coins a second one ball of the kind earns with the given power and speed.
double BallRate(double power, double speed) {
    return HitDamage(power) * speed * AutoPlayer::HITS_PER_UNIT * World::BrickGreedy();
}

}  // namespace

AutoPlayer::AutoPlayer(const Settings& settings)
    : _settings(settings),
      _random(settings.Seed),
      _seenPages(std::size(PAGE_FEATURES), false),
      _taps(settings.TapsPerSecond) {
    _report.Player(settings.Habits.Describe());
}

void AutoPlayer::BeginSitting(double seconds, double calendar) {
    // The distance between played time and the calendar: 600 played seconds at calendar 4200 give
    // an offset of 3600.
    _calendarOffset = calendar - seconds;
    _sittingVideos = 0;
    const PlayerHabits& habits = _settings.Habits;
    std::uniform_real_distribution<double> taps(habits.TapsLow, habits.TapsHigh);
    // Equal bounds take the fixed rate without a draw, so the generator does not advance for such
    // a player.
    _taps = habits.TapsHigh > habits.TapsLow ? taps(_random) : habits.TapsLow;
    // The first look comes at once: it answers what the start offers.
    _nextDecision = seconds;
    _report.BeginSitting(calendar);
}

// Closes a sitting. The profile is observed before the sitting ends in the report, so the last
// changes still belong to it. Clearing _damage makes the next sitting measure its rate from its
// own readings, and resetting _fightStarted drops a fight still open without adding a row for it.
void AutoPlayer::LeaveGame(double seconds) {
    if (_fingerDown) {
        Input::ReleaseFinger();
        _fingerDown = false;
    }
    _report.Observe(ReportTime(seconds), GameData::TheProfile());
    _report.EndSitting(ReportTime(seconds));
    // The scene goes with the game; the next start builds every page again.
    _battle = nullptr;
    _shop = nullptr;
    _upgrades = nullptr;
    _talents = nullptr;
    _quests = nullptr;
    _evolutions = nullptr;
    _field = nullptr;
    _seenPages.assign(std::size(PAGE_FEATURES), false);
    _damage.clear();
    _fightStarted = -1.0;
}

void AutoPlayer::Show(size_t page) {
    _battle->SwitchPage(page);
}

// Shows one page not yet looked at and returns true, which makes Decide() stop for this look so
// the page gets its first tick. With three pages newly open, three looks go by before the spending
// steps are reached. A page that is still locked keeps its false mark and is tried again later.
bool AutoPlayer::LookAtNewPage() {
    // A page sets itself up on its first tick shown; until then its rows are not there.
    for (size_t page = 0; page < _seenPages.size(); ++page) {
        if (!_seenPages[page] && (PAGE_FEATURES[page] == 0 || Unlocked(PAGE_FEATURES[page]))) {
            _seenPages[page] = true;
            Show(page);
            return true;
        }
    }
    return false;
}

bool AutoPlayer::FindScreen() {
    // The battle page stands for the whole scene: once it is gone, the other pointers are stale
    // too and are looked up together.
    if (_battle == nullptr || _battle->gameObject()->IsDestroyed()) {
        _battle = FindAnywhere<BattlePage>();
        _shop = FindAnywhere<LauncherPage>();
        _upgrades = FindAnywhere<UpgradePage>();
        _talents = FindAnywhere<TalentPage>();
        _quests = FindAnywhere<QuestPage>();
        _evolutions = FindAnywhere<EvolutionPage>();
        _field = FindAnywhere<MonoWorld>();
    }
    // Only these three are required. The others may be null, which the quest, talent, reborn, boss
    // and evolution steps check before they use theirs.
    return _battle != nullptr && _shop != nullptr && _field != nullptr;
}

// Must be called once per fixed tick, since the tap credit grows by one FIXED_DELTA per call. The
// finger is handled before the screen is looked up, so a press is lifted even when the scene has
// just gone.
void AutoPlayer::Act(double seconds) {
    // A tap is a press and a lift on the next tick; no new press in the tick of a lift.
    const bool lifted = _fingerDown;
    if (_fingerDown) {
        Input::ReleaseFinger();
        _fingerDown = false;
    }
    if (!FindScreen()) {
        return;
    }
    // Even an idle player makes the first-play finger's taps: the shop opens only for them.
    const double taps = AnyBallUnlocked() ? _taps : std::max(_taps, 1.0);
    // Fractions of a tap add up between ticks: at 5 taps a second and 0.02 s a tick, 0.1 is gained
    // each time and a tap comes about every tenth tick. The cap of 2 keeps a long wait from
    // turning into a burst of taps.
    _tapCredit = std::min(_tapCredit + taps * GameLoop::FIXED_DELTA, 2.0);
    if (!lifted && _tapCredit >= 1.0) {
        // The credit is spent even if Tap() finds nothing to press, so missed taps are not made up
        // later.
        _tapCredit -= 1.0;
        Tap();
    }
    // The small slack keeps rounding in the summed clock from pushing a look one tick back. The
    // next time is counted from the planned one, not from now, so the rhythm does not drift.
    if (seconds + 1e-9 >= _nextDecision) {
        _nextDecision += _settings.Habits.LookSeconds;
        Decide(seconds);
    }
    if (seconds + 1e-9 >= _nextSample) {
        _nextSample += SAMPLE_SECONDS;
        _report.Sample(ReportTime(seconds), GameData::TheProfile());
    }
}

void AutoPlayer::Finish(double seconds) {
    if (_fingerDown) {
        Input::ReleaseFinger();
        _fingerDown = false;
    }
    _report.Observe(seconds, GameData::TheProfile());
    // A run that ends right on a sample already has its last row; a second one for the same time
    // is not added.
    if (_report.Rows().empty() || _report.Rows().back().Seconds < seconds) {
        _report.Sample(seconds, GameData::TheProfile());
    }
}

nlohmann::ordered_json AutoPlayer::State() const {
    std::ostringstream random;
    // The stream operator writes the generator's complete state as text, so Restore() continues
    // the same sequence of draws instead of starting again from the seed.
    random << _random;
    nlohmann::ordered_json gains = nlohmann::ordered_json::array();
    for (const auto& [at, gain] : _gains) {
        gains.push_back({at, gain});
    }
    // The videos the player watches are paced by the service; a resumed run goes on with them.
    const AdsPace ads = AdsService::Instance().Pace();
    return {{"random", random.str()},
            {"next_decision", _nextDecision},
            {"next_sample", _nextSample},
            {"tap_credit", _tapCredit},
            {"finger_down", _fingerDown},
            {"damage", _damage},
            {"best_level", _bestLevel},
            {"best_level_at", _bestLevelAt},
            {"fight_started", _fightStarted},
            {"run_started", _runStarted},
            {"gains", gains},
            {"last_gain", _lastGain},
            {"ads",
             {{"cooldown_left", ads.cooldownLeft},
              {"ready", ads.ready},
              {"cap_day", ads.capDay},
              {"shown_today", ads.shownToday}}},
            {"report", _report.State()}};
}

// Needs the matching profile loaded first, as the report and the boss index are taken against it.
// Values are read into locals and checked before the first member changes, so an exception on the
// way leaves this player as it was.
void AutoPlayer::Restore(const JsonReader& state, double seconds) {
    std::mt19937 random;
    std::istringstream randomText(state["random"].Text());
    randomText >> random;
    if (!randomText) {
        state["random"].Fail("not the state of the player's generator");
    }
    std::deque<int64_t> damage;
    const JsonReader damageState = state["damage"];
    if (damageState.Size() > DAMAGE_DECISIONS) {
        damageState.Fail(fmt::format("more than {} entries", DAMAGE_DECISIONS));
    }
    for (size_t i = 0; i < damageState.Size(); ++i) {
        damage.push_back(damageState[i].Int64());
    }
    const double runStarted = state["run_started"].Number(0.0, seconds);
    // Rising in time and amount since the run began: GainAt searches them in order.
    std::vector<std::pair<double, int32_t>> gains;
    const JsonReader gainStates = state["gains"];
    for (size_t i = 0; i < gainStates.Size(); ++i) {
        const JsonReader gain = gainStates[i];
        if (gain.Size() != 2) {
            gain.Fail("not a time and an amount");
        }
        // Each entry sets the floor for the next. After a time of 300 and an amount of 5, the next
        // needs a time from 300 on and an amount of at least 6; the first is held to the run's
        // start and an amount of 1.
        const double at = gain[0].Number(gains.empty() ? runStarted : gains.back().first, seconds);
        gains.emplace_back(at, gain[1].Int32(gains.empty() ? 1 : gains.back().second + 1));
    }
    // The next decision and row are due from this tick (the clock's ticks run a little short of
    // 0.02 s, hence the slack) to one interval on.
    const double due = seconds - 2.0 * GameLoop::FIXED_DELTA;
    const double nextDecision = state["next_decision"].Number(due, seconds + DECIDE_SECONDS);
    const double nextSample = state["next_sample"].Number(due, seconds + SAMPLE_SECONDS);
    const double tapCredit = state["tap_credit"].Number(0.0, 2.0);
    const bool fingerDown = state["finger_down"].Boolean();
    const int32_t bestLevel = state["best_level"].Int32();
    const double bestLevelAt = state["best_level_at"].Number(0.0, seconds);
    const double fightStarted = state["fight_started"].Number(-1.0, seconds);
    const int32_t lastGain = state["last_gain"].Int32();
    const JsonReader adsState = state["ads"];
    AdsPace ads;
    // Below zero it only waits on the day's cap; older checkpoints kept counting down there.
    ads.cooldownLeft = static_cast<float>(std::max(
        adsState["cooldown_left"].Number(std::numeric_limits<double>::lowest(),
                                         std::max<double>(AdsService::Settings().readyCooldownSeconds, 0.0)),
        0.0));
    ads.ready = adsState["ready"].Boolean();
    ads.capDay = adsState["cap_day"].Int64(-1);
    ads.shownToday = adsState["shown_today"].Int32(0);
    PacingReport report;
    report.Restore(state["report"], seconds, GameData::TheProfile());

    _random = random;
    _nextDecision = nextDecision;
    _nextSample = nextSample;
    _tapCredit = tapCredit;
    _fingerDown = fingerDown;
    _damage = std::move(damage);
    _bestLevel = bestLevel;
    _bestLevelAt = bestLevelAt;
    // Anything below zero means no open fight and is brought back to the one mark, -1.0.
    _fightStarted = fightStarted < 0.0 ? -1.0 : fightStarted;
    _fightBoss = GameData::TheProfile().BossIndex;
    _runStarted = runStarted;
    _gains = std::move(gains);
    _lastGain = lastGain;
    _report = std::move(report);
    // The restored report replaced the one the constructor had labelled, so the description is set
    // again from the current settings.
    _report.Player(_settings.Habits.Describe());
    AdsService::Instance().ResumePace(ads);
}

// Aims at the boss when there is one, otherwise at a random brick. The press is held back when a
// popup is open or the interface covers the target, as the finger would then hit that instead.
// Setting _fingerDown is what makes the next Act() lift it.
void AutoPlayer::Tap() {
    GameObject* target = nullptr;
    if (MonoBoss* boss = _field->Boss()) {
        target = boss->gameObject();
    } else if (!_field->Bricks().empty()) {
        std::uniform_int_distribution<size_t> pick(0, _field->Bricks().size() - 1);
        target = _field->Bricks()[pick(_random)]->gameObject();
    }
    if (target == nullptr || !PopupRootCtrl::Instance() || !PopupRootCtrl::Instance()->IsEmpty()) {
        return;
    }
    const Vector2 screen = Camera::Main().WorldToScreenPoint(target->Position()).XY();
    if (Input::IsOverUi(screen)) {
        return;
    }
    Input::PressFinger(screen);
    _fingerDown = true;
}

// One look at the game. The order matters: an open popup blocks the pages, so it is dealt with
// first, and a running video or a page shown for the first time ends the look. ConsiderReborn()
// turns back while a boss is fighting, so it has its turn before ConsiderBoss() may summon one.
void AutoPlayer::Decide(double seconds) {
    const Profile& profile = GameData::TheProfile();
    _report.Observe(ReportTime(seconds), profile);
    int64_t damage = 0;
    for (int32_t key = CounterKey::NORMAL_BALL_DAMAGE; key <= CounterKey::PLAGUE_BALL_DAMAGE; ++key) {
        auto it = profile.Counters.find(key);
        // A kind of ball that has done no damage yet may have no counter and adds 0.
        damage += it == profile.Counters.end() ? 0 : it->second;
    }
    _damage.push_back(damage);
    while (_damage.size() > DAMAGE_DECISIONS) {
        _damage.pop_front();
    }
    if (profile.Level > _bestLevel) {
        _bestLevel = profile.Level;
        _bestLevelAt = seconds;
    }
    const int32_t gain = World::RebornGainGems();
    // Only a new highest gain is kept, which leaves the list rising in both time and amount, as
    // GainAt() and Restore() need. Gains of 2, 2, 3 at three looks leave two entries.
    if (gain > (_gains.empty() ? 0 : _gains.back().second)) {
        _gains.emplace_back(seconds, gain);
    }

    AnswerPopup();
    // AnswerPopup() deals with the top popup only. If another is open after that, it waits for the
    // next look and nothing is bought meanwhile.
    if (PopupRootCtrl::Instance() != nullptr && !PopupRootCtrl::Instance()->IsEmpty()) {
        return;
    }
    WatchVideo(seconds);
    if (AdsService::Instance().IsShowing() || LookAtNewPage()) {
        return;
    }
    CollectQuests();
    BuyTalents();
    ConsiderReborn(seconds);
    ConsiderBoss(seconds);
    BuyEvolutions();
    Buy();
}

void AutoPlayer::AnswerPopup() {
    PopupRootCtrl* popups = PopupRootCtrl::Instance();
    if (popups == nullptr || popups->IsEmpty()) {
        return;
    }
    // Offers that pop up on their own (offline earnings) are taken; anything else is closed.
    GameObject* top = popups->PeekForm();
    if (auto* offer = top != nullptr ? top->GetComponent<StandardPopupCtrl>() : nullptr) {
        offer->Confirm();
    } else {
        popups->PopForm();
    }
}

// Lists what could be bought now, with its price and the estimated coins a second it would add.
// Prices are not compared with the purse here; PickOffer() gets the coins separately. Balls need
// room and their own unlock, the rest needs the upgrade feature.
std::vector<Offer> AutoPlayer::Offers() const {
    const Profile& profile = GameData::TheProfile();
    std::vector<Offer> offers;
    const bool roomForBalls = profile.BallCount() < World::BallMaxCount();
    const bool upgrades = Unlocked(FeatureMask::Upgrade);
    const double speedTalent = TalentParamNow(World::TALENT_SPEED);
    const double powerTalent = TalentParamNow(World::TALENT_POWER);
    for (const auto& [entry, launcher] : profile.Launchers) {
        const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, entry);
        if (row == nullptr) {
            continue;
        }
        const double power = World::BallPower(entry);
        const double speed = World::BallSpeed(entry);
        const double rate = BallRate(power, speed);
        if (roomForBalls && Unlocked(FeatureUnlocks::BallFeature(entry))) {
            offers.push_back({Offer::Kind::Ball, entry, PlayerActions::BallPrice(entry), rate});
        }
        // Upgrades multiply what existing balls earn, so a kind with no balls gets no Power or
        // Prime offer, though its first ball may have been offered above.
        if (!upgrades || launcher.Count == 0) {
            continue;
        }
        const double nextPower = World::BallPowerValue(entry, launcher.Power + 1) * powerTalent;
        // The gain is the rise per ball times the number of balls. At level 30, going from power
        // 28 to 33 counts as 2 more per hit, and from 30 upwards as 0.
        offers.push_back({Offer::Kind::Power, entry, PlayerActions::PowerPrice(entry),
                          launcher.Count * (BallRate(nextPower, speed) - rate)});
        if (launcher.Prime >= row->PrimeMaxLevel()) {
            continue;
        }
        double primeGain = 0.0;
        if (row->PrimeSpeed()) {
            const double nextSpeed = World::BallPrimeValue(entry, launcher.Prime + 1) * speedTalent;
            primeGain = launcher.Count * (BallRate(power, nextSpeed) - rate);
        } else {
            // A prime that does not change speed is valued as a share of the present earnings that
            // shrinks with its level: 4 balls at rate 10 and Prime 2 give 20 times PRIME_SHARE,
            // and at Prime 4 half of that.
            primeGain = launcher.Count * rate * PRIME_SHARE / launcher.Prime;
        }
        offers.push_back({Offer::Kind::Prime, entry, PlayerActions::PrimePrice(entry), primeGain});
    }
    if (upgrades) {
        // One more click level is valued as powerTalent extra damage on each tap. With 3 taps a
        // second, a talent value of 2 and level 10, that is 6 damage a second before the coin
        // factor.
        offers.push_back({Offer::Kind::Click, 0, PlayerActions::ClickPrice(),
                          _taps * HitDamage(powerTalent) * World::BrickGreedy()});
        // The talent may give more lasers than can be out at once, so the count is capped before
        // it enters the estimate.
        const double lasers = std::min(TalentParamNow(World::TALENT_LASER), World::LASER_MAX_COUNT);
        offers.push_back({Offer::Kind::Laser, 0, PlayerActions::LaserPrice(),
                          lasers * LASER_SHOTS_PER_SECOND * HitDamage(powerTalent) * World::BrickGreedy()});
    }
    return offers;
}

// Buys one offer at a time and builds the list anew after each, because a purchase changes prices,
// counts and the room for balls. The coins are read afresh through the profile reference, while
// the income estimate stays fixed for the look. It stops when no offer is picked, a press is
// refused or the purchase limit is reached.
void AutoPlayer::Buy() {
    Profile& profile = GameData::TheProfile();
    const double income = DamagePerSecond() * World::BrickGreedy();
    for (int32_t purchase = 0; purchase < MOST_PURCHASES_PER_DECISION; ++purchase) {
        const std::optional<Offer> offer = PlayerChoice::PickOffer(Offers(), profile.Coin, income);
        if (!offer) {
            return;
        }
        Show(offer->Kind == Offer::Kind::Ball ? SHOP : UPGRADES);
        if (Press(*offer) != ActionResult::Done) {
            return;
        }
    }
}

// Turns an offer into the matching page call and hands back its result. A kind outside the list
// gives NoScreen, which Buy() treats like any refusal and stops.
ActionResult AutoPlayer::Press(const Offer& offer) {
    switch (offer.Kind) {
        case Offer::Kind::Ball:
            return _shop->CreateBall(offer.Entry);
        case Offer::Kind::Prime:
            return _upgrades->UpgradePrime(offer.Entry);
        case Offer::Kind::Power:
            return _upgrades->UpgradePower(offer.Entry);
        case Offer::Kind::Click:
            return _upgrades->UpgradeClick();
        case Offer::Kind::Laser:
            return _upgrades->UpgradeLaser();
    }
    return ActionResult::NoScreen;
}

void AutoPlayer::CollectQuests() {
    if (_quests == nullptr || !Unlocked(FeatureMask::Quest)) {
        return;
    }
    const Profile& profile = GameData::TheProfile();
    for (int32_t series : _quests->Series()) {
        const AchieveItemCtrl* item = _quests->Item(series);
        if (item == nullptr || item->Data() == nullptr || item->AllFinished()) {
            continue;
        }
        auto counter = profile.Counters.find(series);
        // The series number is also the key of the counter that the goal is measured by. With a
        // goal of 100, a count of 100 is enough; a missing counter means no progress. At most one
        // reward per series is asked for in a look.
        if (counter != profile.Counters.end() && counter->second >= item->Data()->Param0()) {
            Show(QUESTS);
            _quests->GetReward(series);
        }
    }
}

void AutoPlayer::BuyTalents() {
    if (_talents == nullptr || !Unlocked(FeatureMask::Talent)) {
        return;
    }
    const Profile& profile = GameData::TheProfile();
    // The cheapest next level first, as long as the gems last.
    for (;;) {
        const TalentTableData* cheapest = nullptr;
        int64_t price = 0;
        for (const TalentTableData* row :
             TableDataManager::GetRows<TalentTableData>(TableDataSheet::Talent)) {
            const int32_t level = profile.GetTalentLevel(row->Entry());
            if (level >= row->MaxLevel()) {
                continue;
            }
            const int64_t cost = PlayerActions::TalentPrice(row->Entry());
            // A strict comparison keeps the earlier row among equals: of costs 5, 3 and 3 the
            // first 3 is chosen.
            if (cheapest == nullptr || cost < price) {
                cheapest = row;
                price = cost;
            }
        }
        // Null means that no talent has a level left. Otherwise, if the cheapest is out of reach,
        // so are the others. The loop ends here or on a refused purchase.
        if (cheapest == nullptr || price > profile.Gems) {
            return;
        }
        Show(TALENTS);
        if (_talents->UpgradeTalent(cheapest->Entry()) != ActionResult::Done) {
            return;
        }
    }
}

// Starts the run over when the player's habit says so. BuyTalents() has already run in this look,
// so gems gained here are spent at a later one.
void AutoPlayer::ConsiderReborn(double seconds) {
    if (_talents == nullptr || !Unlocked(FeatureMask::Talent) || World::BossFighting()) {
        return;
    }
    const int32_t gain = World::RebornGainGems();
    if (!WantsReborn(gain, seconds)) {
        return;
    }
    // Observed on both sides, so the report sees the reborn's own gems.
    _report.Observe(ReportTime(seconds), GameData::TheProfile());
    // The page's button, then the confirmation it opens.
    Show(TALENTS);
    if (_talents->Reborn() != ActionResult::Done) {
        return;
    }
    GameObject* top = PopupRootCtrl::Instance() != nullptr ? PopupRootCtrl::Instance()->PeekForm() : nullptr;
    if (auto* popup = top != nullptr ? top->GetComponent<StandardPopupCtrl>() : nullptr) {
        popup->Confirm();
    }
    _report.Observe(ReportTime(seconds), GameData::TheProfile());
    // The per-run figures begin again: best level, run start, gains and damage readings all
    // describe the run just left. _lastGain alone carries over, as the next decision is measured
    // against it.
    _bestLevel = 1;
    _bestLevelAt = seconds;
    _runStarted = seconds;
    _gains.clear();
    _lastGain = gain;
    _damage.clear();
}

bool AutoPlayer::WantsReborn(int32_t gain, double seconds) const {
    const PlayerHabits& habits = _settings.Habits;
    switch (habits.Reborn) {
        case PlayerHabits::RebornRule::Best:
            // Compares the gain now with the one held three quarters into the run: started at 1000
            // and now at 1400, that is the gain at 1300. The last argument is how long the best
            // level has stood.
            return PlayerChoice::ShouldReborn(gain, GainAt(_runStarted + 0.75 * (seconds - _runStarted)),
                                              _lastGain, seconds - _bestLevelAt);
        case PlayerHabits::RebornRule::Double:
            // After a reborn worth 10, a gain of 20 is enough at once if it also reaches
            // FIRST_GEMS. A gain of 11 has to wait until the best level has stood for
            // STALL_SECONDS.
            return (gain >= std::max(2 * _lastGain, PlayerHabits::FIRST_GEMS)) ||
                   (gain > _lastGain && seconds - _bestLevelAt >= PlayerHabits::STALL_SECONDS);
        case PlayerHabits::RebornRule::Every:
            // With 30 minutes set, the reborn comes from 1800 s into the run, but not while it
            // would give nothing.
            return gain > 0 && seconds - _runStarted >= habits.RebornEveryMinutes * 60.0;
    }
    return false;
}

// Follows a fight across looks through _fightStarted, which is negative when none is open. While a
// boss fights, the player waits or gives up; once it has ended, the fight is reported, and the
// same look may summon the next. Lengths are taken at looks, so a reported fight can run up to one
// look longer than the real one.
void AutoPlayer::ConsiderBoss(double seconds) {
    if (_evolutions == nullptr || !Unlocked(FeatureMask::Evolution)) {
        return;
    }
    const Profile& profile = GameData::TheProfile();
    if (World::BossFighting()) {
        if (_fightStarted >= 0.0 && seconds - _fightStarted >= GIVE_UP_SECONDS) {
            const MonoBoss* boss = _field->Boss();
            // Built before Leave(), so that the abilities are read while the boss is still on the
            // field.
            PacingReport::Fight fight{ReportTime(_fightStarted), seconds - _fightStarted, _fightBoss, false,
                                      boss != nullptr ? Fired(boss->Abilities()) : Fired({})};
            Show(EVOLUTION);
            _evolutions->Leave();
            _report.AddFight(fight);
            _fightStarted = -1.0;
        }
        return;
    }
    if (_fightStarted >= 0.0) {
        // Seen ended at this look: the boss index tells a win from a fight the boss's timer ended.
        _report.AddFight({ReportTime(_fightStarted), seconds - _fightStarted, _fightBoss,
                          profile.BossIndex > _fightBoss, Fired(_field->LastBossAbilities())});
    }
    _fightStarted = -1.0;
    const auto bosses = TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss);
    // An index at or past the end of the table leaves no boss to summon.
    if (profile.BossIndex < 0 || profile.BossIndex >= static_cast<int32_t>(bosses.size())) {
        return;
    }
    const BossTableData& boss = *bosses[profile.BossIndex];
    if (profile.Gold < PlayerActions::SummonPrice() ||
        !PlayerChoice::CanBeatBoss(DamagePerSecond(), boss.Health(), boss.Lives())) {
        return;
    }
    Show(EVOLUTION);
    if (_evolutions->Summon() == ActionResult::Done) {
        _fightStarted = seconds;
        _fightBoss = profile.BossIndex;
    }
}

// Buys at most one cell per look. A cell must be available and within the medals held, and the
// strict cost comparison leaves the first of equally cheap ones in place.
void AutoPlayer::BuyEvolutions() {
    if (_evolutions == nullptr || !Unlocked(FeatureMask::Evolution)) {
        return;
    }
    // The cheapest open cell the medals pay for, in table order among equals.
    const Profile& profile = GameData::TheProfile();
    const EvolutionTableData* cheapest = nullptr;
    for (const EvolutionTableData* row :
         TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
        if (_evolutions->GetState(row->Column(), row->Row()) == EvolutionItemCtrl::STATE_AVAILABLE &&
            row->Cost() <= profile.Medals && (cheapest == nullptr || row->Cost() < cheapest->Cost())) {
            cheapest = row;
        }
    }
    if (cheapest == nullptr) {
        return;
    }
    // The cell opens its detail popup; the popup's button buys and closes it.
    Show(EVOLUTION);
    _evolutions->Evolute(cheapest->Column(), cheapest->Row());
    GameObject* top = PopupRootCtrl::Instance() != nullptr ? PopupRootCtrl::Instance()->PeekForm() : nullptr;
    if (auto* detail = top != nullptr ? top->GetComponent<EvolutionDetailCtrl>() : nullptr) {
        detail->Evolute();
    }
}

void AutoPlayer::WatchVideo(double seconds) {
    if (_battle->AdsButton == nullptr || !_battle->AdsButton->gameObject()->ActiveInHierarchy()) {
        return;
    }
    const PlayerHabits& habits = _settings.Habits;
    // An unset VideosPerSitting means no limit by count. The gap is measured in played time and is
    // not reset by BeginSitting(), so it also spans sittings: with a gap of 300 s and a video at
    // 1000, the next may come from 1300.
    if ((habits.VideosPerSitting && _sittingVideos >= *habits.VideosPerSitting) ||
        (_lastVideo >= 0.0 && seconds - _lastVideo < habits.VideoGapSeconds)) {
        return;
    }
    // Counted when asked for, before it is known whether the service shows a video.
    _sittingVideos += 1;
    _lastVideo = seconds;
    // The button's offer, then its confirm, which asks the service for the video.
    _battle->ShowVideo();
    AnswerPopup();
}

// Gives the best reborn gain reached by the given time. With 2 gems from 100 s and 5 from 200 s,
// the answer is 0 at 50 s, 2 at 150 s and 5 at 200 s, since an entry counts from its own time on.
int32_t AutoPlayer::GainAt(double seconds) const {
    auto after =
        std::upper_bound(_gains.begin(), _gains.end(), seconds,
                         [](double t, const std::pair<double, int32_t>& gain) { return t < gain.first; });
    return after == _gains.begin() ? 0 : std::prev(after)->second;
}

double AutoPlayer::DamagePerSecond() const {
    // The readings are running totals, so one alone gives no rate. Right after a reborn or a new
    // sitting the estimate is therefore 0.
    if (_damage.size() < 2) {
        return 0.0;
    }
    return static_cast<double>(_damage.back() - _damage.front()) /
           (static_cast<double>(_damage.size() - 1) * DECIDE_SECONDS);
}
