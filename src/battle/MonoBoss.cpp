/*
 * Runs both sides of a boss fight: Hurt takes the player's hits, and FixedUpdate drives the boss's
 * own abilities. Init must come before the first hit, and Changes before a hit that can beat the
 * boss. A non-final hit passes Immunity, CalDamage and _infect before it lowers _health; an
 * emptied life either ends the fight or starts the next life with shuffled percentages. In each
 * fixed step the ability timers count down, and Fire acts on those that ran out. The Set methods
 * only draw from the stored state, so they are called after it has changed.
 */
#include "battle/MonoBoss.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "battle/AbilityHelper.h"
#include "battle/FieldChanges.h"
#include "battle/Impact.h"
#include "battle/MonoBrick.h"
#include "core/AssetAddress.h"
#include "core/BallTableData.h"
#include "core/CC.h"
#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "rules/World.h"
#include "util/GameHelper.h"

namespace {

// Damage products can pass 32 bits late in the game; they are worked out wide and held at the
// largest health a life can have.
int32_t ClampDamage(int64_t damage) {
    // The lower bound turns a negative product into 0, so a hit worked out this way cannot add
    // health.
    return static_cast<int32_t>(std::clamp<int64_t>(damage, 0, std::numeric_limits<int32_t>::max()));
}

void Show(Component* part, bool shown) {
    part->gameObject()->SetActive(shown);
}

void PlaceX(Component* part, float x) {
    part->gameObject()->LocalPosition({x, 0.0f, 0.0f});
}

/// An ability's countdown, written only when it is drawn: it changes every second of a fight.
std::string AbilityClock(int64_t seconds) {
    return MonoBoss::NumnerToTimeString(static_cast<int32_t>(seconds));
}

}  // namespace

void MonoBoss::Init(const BossTableData& data) {
    _data = data;
    Photo->Sprite(SpriteSheet::GetSprite(AssetAddress::AllSheet, _data.Icon()));
    NameText->Text(_data.Name());

    _alive = true;
    _health = _data.Health();
    _infect = 1;
    _lives = _data.Lives();
    _dot = false;
    SetHealth();
    SetLives();

    const std::vector<int32_t>& balls = _data.Balls();
    // A row that lists fewer percentages than there are ball kinds leaves the rest at 0, and balls
    // of those kinds then do no damage.
    for (size_t i = 0; i < _balls.size(); ++i) {
        _balls[i] = i < balls.size() ? balls[i] : 0;
    }
    SetVsBall();

    GameHelper::GetAbilityList(_data, _abilities);
    _abTimer.clear();
    const auto count = static_cast<int32_t>(_abilities.size());
    for (int32_t i = 0; i < static_cast<int32_t>(AbilityIcon.size()); ++i) {
        SpriteRenderer* icon = AbilityIcon[i];
        if (i >= count) {
            Show(icon, false);
            continue;
        }
        Ability& ability = _abilities[i];
        icon->Sprite(SpriteSheet::GetSprite(AssetAddress::AllSheet, ability.Icon));
        // Centres the row on x = 0 for the number of abilities, not of icons: two abilities sit at
        // -0.35 and 0.35, three at -0.7, 0 and 0.7.
        PlaceX(icon, (static_cast<float>(i) + 0.5f - static_cast<float>(count) * 0.5f) * ABILITY_GAP);
        Show(icon, true);
        // Links the ability to the text under its icon, so FixedUpdate can find the text by
        // ability id. AbilityTimer needs an element for each icon in use.
        _abTimer[ability.Entry] = AbilityTimer[i];
        InitAbilityTimer(ability);
        if (ability.Entry == Ability::Mirror) {
            Show(AbilityTimer[i], false);
        }
        // The first shield does not wait for the cooldown; InitAbilityTimer has just set the timer
        // for the next one.
        if (ability.Entry == Ability::Shield) {
            ability.Fired += 1;
            NotificationCenter::Instance().Post(NotificationName::NotifyAbilityShield);
        }
    }
}

bool MonoBoss::Immunity(const Impact& impact) const {
    return impact.Source == ImpactSource::Laser && _data.Mirror() > 0;
}

int32_t MonoBoss::CalDamage(const Impact& impact) const {
    if (impact.Source != ImpactSource::Ball) {
        return impact.Power;
    }
    const int32_t kind = impact.Entry - World::NORMAL_BALL_ENTRY;
    // An entry outside the known ball kinds, such as 0 for no ball, gets 0 percent and so no
    // damage.
    const int32_t percent = kind >= 0 && kind < static_cast<int32_t>(_balls.size()) ? _balls[kind] : 0;
    // Multiplying before dividing keeps the fraction until the end, where it is cut off: a power
    // of 3 at 50 percent gives 150 / 100 = 1.
    int64_t p = static_cast<int64_t>(impact.Power) * percent / 100;
    if (impact.Entry == World::SNIPER_BALL_ENTRY) {
        // The critical factor applies to the power already reduced by the percentage. Only sniper
        // hits reach this draw, so other hits leave the generator where it was.
        if (World::Random().Range(0, 100) < GameData::Crit()) {
            return ClampDamage(p * World::SNIPER_CRIT_MULTIPLE);
        }
        return ClampDamage(p);
    }
    if (impact.Entry == World::NORMAL_BALL_ENTRY) {
        // The clamp before each further factor keeps the next product within 64 bits, as two
        // 32-bit values always fit.
        p = static_cast<int64_t>(ClampDamage(p)) * GameData::GiantKiller();
        if (GameData::Solidarity() > 0) {
            auto it = GameData::TheProfile().Launchers.find(World::NORMAL_BALL_ENTRY);
            const int32_t count = it == GameData::TheProfile().Launchers.end() ? 0 : it->second.Count;
            // The division is in whole numbers: 5 launchers give a factor of 2, while a single
            // one, or a missing entry counted as 0, gives a factor of 0.
            p = static_cast<int64_t>(ClampDamage(p)) * (count / 2);
        }
    }
    return ClampDamage(p);
}

void MonoBoss::Hurt(const Impact& impact, bool final) {
    if (!_alive) {
        return;
    }
    if (Immunity(impact)) {
        for (Ability& ability : _abilities) {
            ability.Fired += ability.Entry == Ability::Mirror ? 1 : 0;
        }
        return;
    }
    // The infection factor comes after the whole damage formula, and the product is clamped once
    // more because both factors may be large.
    const int32_t power =
        final ? impact.Power : ClampDamage(static_cast<int64_t>(CalDamage(impact)) * _infect);
    // Damage beyond the current life is neither counted nor carried over: a hit of 50 on 30 health
    // counts 30, and the next life starts full.
    const int32_t damage = std::min(power, _health);
    _health -= damage;
    MonoBrick::Counter(impact, damage);
    SetHealth();
    if (_health > 0) {
        return;
    }
    _lives -= 1;
    if (_lives <= 0) {
        // Cleared before the fight is reported as over, so any further hit returns at the top of
        // Hurt.
        _alive = false;
        World::FinishBoss();
        assert(_changes != nullptr && "every boss is brought in by a field");
        _changes->Request({FieldChange::Kind::FightEnded});
        return;
    }
    // The new percentages must be in place before SetVsBall draws them. _infect and _dot stay as
    // they are, so an infection lasts into the next life.
    _health = _data.Health();
    RandomVsBall();
    SetVsBall();
    SetHealth();
    SetLives();
}

void MonoBoss::SetHealth() {
    // The row's health is the divisor and must be above 0.
    const float width = static_cast<float>(_health) * FULL_BAR_WIDTH / static_cast<float>(_data.Health());
    HealthBar->Size({width, FULL_BAR_HEIGHT});
    // Moving the bar left by half the width it lost keeps the left end of a centred bar in place:
    // at half health the width is 2.45 and x is -1.225, so the end stays at -2.45.
    HealthBar->gameObject()->LocalPosition({(width - FULL_BAR_WIDTH) * 0.5f, 0.0f, -1.0f});
    HealthText->Number(_health, _infect > 1 ? MonoBrick::InfectedHealth : GameHelper::ShortNumber);
}

void MonoBoss::SetLives() {
    for (int32_t i = 0; i < static_cast<int32_t>(LivesIcon.size()); ++i) {
        SpriteRenderer* icon = LivesIcon[i];
        Show(icon, i < _lives);
        // Centred on the lives left, so the row closes up as lives are lost: three sit at -0.3, 0
        // and 0.3, two at -0.15 and 0.15.
        PlaceX(icon, (static_cast<float>(i) + 0.5f - static_cast<float>(_lives) * 0.5f) * LIFE_GAP);
    }
}

void MonoBoss::SetVsBall() {
    struct VsBall {
        int32_t kind;
        int32_t percent;
    };
    std::array<VsBall, World::BALL_ENTRY_COUNT> shown{};
    int32_t count = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(_balls.size()); ++i) {
        // Kinds at exactly 100 percent take normal damage and get no icon. shown has room for each
        // kind, so count cannot run past it.
        if (_balls[i] != 100) {
            shown[count++] = {World::NORMAL_BALL_ENTRY + i, _balls[i]};
        }
    }
    for (int32_t j = 0; j < static_cast<int32_t>(BallsIcon.size()); ++j) {
        SpriteRenderer* icon = BallsIcon[j];
        // There may be fewer texts than icons; an icon without a text is drawn alone.
        TextMesh* percent = j < static_cast<int32_t>(BallsPercent.size()) ? BallsPercent[j] : nullptr;
        if (j >= count) {
            Show(icon, false);
            if (percent != nullptr) {
                Show(percent, false);
            }
            continue;
        }
        const VsBall& pair = shown[j];
        const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, pair.kind);
        icon->Sprite(row != nullptr ? SpriteSheet::GetSprite(AssetAddress::AllSheet, row->Icon()) : nullptr);
        PlaceX(icon, (static_cast<float>(j) + 0.5f - static_cast<float>(count) * 0.5f) * BALL_GAP);
        Show(icon, true);
        if (percent != nullptr) {
            percent->Text(fmt::format("{0}%", pair.percent));
            // With 100 filtered out above, green marks kinds that do more than normal damage and
            // red those that do less.
            percent->Color(pair.percent >= 100 ? CC::GREEN_GRAY : CC::RED_GRAY);
            Show(percent, true);
        }
    }
}

void MonoBoss::RandomVsBall() {
    const std::vector<int32_t> list(_balls.begin(), _balls.end());
    const std::vector<int32_t> shuffled = GameHelper::ConfuseList(list, World::Random());
    // The copy is as long as the shuffled list, so ConfuseList must not return more elements than
    // it was given.
    std::copy(shuffled.begin(), shuffled.end(), _balls.begin());
}

void MonoBoss::InitAbilityTimer(Ability& ability) {
    switch (ability.Entry) {
        case Ability::Cure:
            ability.Timer = Ability::CURE_CD;
            break;
        case Ability::Limit:
            ability.Timer = Ability::LIMIT_CD;
            break;
        case Ability::Freeze:
            ability.Timer = Ability::FREEZE_CD;
            break;
        case Ability::Shield:
            ability.Timer = Ability::SHIELD_CD;
            break;
        case Ability::Wind:
            ability.Timer = Ability::WIND_CD;
            break;
        default:
            break;
    }
}

std::string MonoBoss::NumnerToTimeString(int32_t number) {
    // Both parts are padded to two digits: 75 gives "01:15". Minutes do not roll over into hours,
    // so 3600 gives "60:00".
    return fmt::format("{0}:{1}", fmt::format("{:0>2}", number / 60), fmt::format("{:0>2}", number % 60));
}

void MonoBoss::FixedUpdate() {
    const float dt = GameLoop::FIXED_DELTA;
    // By index: an ability may end the fight, and the handlers run before the loop goes on.
    for (size_t i = 0; i < _abilities.size(); ++i) {
        Ability& ability = _abilities[i];
        ability.Timer -= dt;
        if (auto it = _abTimer.find(ability.Entry); it != _abTimer.end()) {
            // Drawn before the refill below, so a timer that has just run out can be slightly
            // negative; the cast cuts toward zero and shows 00:00. For the same reason 4.98 shows
            // 00:04.
            it->second->Number(static_cast<int32_t>(ability.Timer), AbilityClock);
        }
        if (ability.Timer <= 0.0f) {
            // Refilled to the full cooldown without carrying over the part of a step by which it
            // ran past 0.
            InitAbilityTimer(ability);
            ability.Fired += 1;
            Fire(ability);
        }
        // Stands after Fire, so a wind that starts in this step also blows in it. At the last post
        // _windDuration is already 0.
        if (ability.Entry == Ability::Wind && _windDuration > 0.0f) {
            _windDuration -= dt;
            // Five seconds less 250 float ticks leave about a millionth of a second; what is
            // left below half a tick is no wind, so it blows for whole ticks only.
            if (_windDuration < dt * 0.5f) {
                _windDuration = 0.0f;
            }
            NotificationCenter::Instance().Post(NotificationName::NotifyAbilityWind);
        }
        if (ability.Entry == Ability::Shield) {
            // A fixed turn per step, not scaled by dt.
            _shieldDegree += Ability::SHIELD_DELTA;
        }
    }
}

void MonoBoss::Fire(const Ability& ability) {
    switch (ability.Entry) {
        case Ability::Cure: {
            const auto heal =
                static_cast<int32_t>(static_cast<float>(_data.Health()) * Ability::CURE_PERCENT / 100.0f);
            // The sum is taken in 64 bits and capped at full health: with a heal of 25, a boss at
            // 240 of 250 stops at 250.
            _health =
                static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(_health) + heal, _data.Health()));
            SetHealth();
            break;
        }
        case Ability::Limit:
            // Time running out leaves the fight through LeaveBoss; a defeat goes through
            // FinishBoss in Hurt.
            World::LeaveBoss();
            break;
        case Ability::Freeze:
            NotificationCenter::Instance().Post(NotificationName::NotifyAbilityFreeze);
            break;
        case Ability::Shield:
            NotificationCenter::Instance().Post(NotificationName::NotifyAbilityShield);
            break;
        case Ability::Wind:
            // Only sets the time left; FixedUpdate posts the wind step by step while it lasts.
            _windDuration = Ability::WIND_DURATION;
            break;
        default:
            break;
    }
}
