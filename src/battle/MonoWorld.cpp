/*
 * Takes bus messages, engine callbacks and fixed ticks and passes each to the part of the field
 * that handles it. Awake binds the messages, Start builds the field, then its lasers and balls,
 * and FixedUpdate drives the regular work. Broken bricks and ended fights go through _changes:
 * Notice runs when a change is asked for, Apply carries it out, and a Hold makes it wait until a
 * stretch of work is done.
 */
#include "battle/MonoWorld.h"

#include <cassert>

#include "battle/MonoBrick.h"
#include "battle/NotifyImpact.h"
#include "core/BossTableData.h"
#include "core/GameData.h"
#include "core/Launcher.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/NotifyCreateBrick.h"
#include "platform/GameLoop.h"
#include "rules/World.h"

namespace {

constexpr float ONCE_A_SECOND = 1.0f;

}  // namespace

// The two callbacks reach _field and _arena, which are built after _changes, so no change may be
// requested while the members are still being constructed.
MonoWorld::MonoWorld()
    : _changes([this](const FieldChange& change) { Notice(change); },
               [this](const FieldChange& change) { Apply(change); }),
      _context(*this, *this, _changes),
      _field(_context),
      _arena(_context, _field),
      _effects(_context, _field, _arena),
      _router(_context, _arena, _effects),
      _lasers(_context),
      _touch(_context, _router, _lasers) {}

void MonoWorld::Awake() {
    namespace N = NotificationName;
    NotificationCenter& bus = NotificationCenter::Instance();
    bus.Subscribe(N::NotifyImpact, this, [this](const NotifyImpact& notify) { Impact(notify); });
    bus.Subscribe(N::NotifySwitchLight, this,
                  [this] { _field.LightBalls(GameData::TheOptions().LightEnabled); });
    bus.Subscribe(N::NotifyCreateBrick, this, [this](const NotifyCreateBrick& brick) {
        CreateBrick(brick.Col, brick.Row, brick.Entry, brick.Health);
    });
    bus.Subscribe(N::NotifyCreateBall, this, [this](const Launcher& launcher) { CreateBall(launcher); });
    bus.Subscribe(N::NotifyDestroyBall, this, [this](const Launcher& launcher) { DestroyBall(launcher); });
    bus.Subscribe(N::NotifyCreateBoss, this, [this](const BossTableData& row) { _arena.CreateBoss(row); });
    bus.Subscribe(N::NotifyDestroyBoss, this, [this](bool defeated) {
        // A beaten boss has told the field already; a leave comes from the rules.
        if (!defeated) {
            FightEnded();
        }
    });
    bus.Subscribe(N::NotifyAbilityFreeze, this, [this] { Freeze(); });
    bus.Subscribe(N::NotifyAbilityShield, this, [this] { Shield(); });
    bus.Subscribe(N::NotifyAbilityWind, this, [this] { Wind(); });
    bus.Subscribe(N::NotifyUpgradePrime, this,
                  [this](const Launcher& launcher) { _field.UpgradePrime(launcher.Entry); });
    bus.Subscribe(N::NotifyUpgradePower, this,
                  [this](const Launcher& launcher) { _field.UpgradePower(launcher.Entry); });
    bus.Subscribe(N::NotifyUpgradeLaser, this, [this] { _lasers.RefreshPower(); });
    bus.Subscribe(N::NotifyReborn, this, [this] {
        // The old field has to go first, since clearing after CreateLevel would also sweep up the
        // new level's bricks.
        DespawnAll();
        World::CreateLevel(GameData::TheProfile().Level);
    });
    bus.Subscribe(N::NotifyTalent, this, [this](int32_t talent) {
        // The laser talent adds to the rack; other talents act on the field.
        if (talent == World::TALENT_LASER) {
            _lasers.AddForTalent();
        } else {
            _field.ApplyTalent(talent);
        }
    });
}

void MonoWorld::OnDestroy() {
    // The handlers bound in Awake capture this, so they must be gone from the bus before the
    // object is.
    NotificationCenter::Instance().Unsubscribe(this);
}

void MonoWorld::OnEnable() {
    // Touch follows the enabled state, unlike the bus handlers, which stay bound from Awake to
    // OnDestroy even while the component is disabled.
    _touch.Subscribe();
}

void MonoWorld::OnDisable() {
    _touch.Unsubscribe();
}

void MonoWorld::Start() {
    // The boss's, the lasers' and the tap's templates may be missing from a field that never
    // uses them.
    assert(WallTemplate && BrickTemplate && BallTemplate && SparkSystemTemplate && ExplodeTemplate &&
           ShardTemplate && "the field builder sets the templates of every field");
    _field.Build();
    const int32_t lasers = GameData::TheProfile().GetTalentLevel(World::TALENT_LASER);
    for (int32_t i = 0; i < lasers; ++i) {
        CreateLaser(i);
    }
    _field.CreateProfileBalls();
}

void MonoWorld::FixedUpdate() {
    _timer += GameLoop::FIXED_DELTA;
    _field.Tick();
    // The timer restarts from 0, so with 0.02 s ticks the step comes every 51 ticks.
    if (_timer > ONCE_A_SECOND) {
        _timer = 0.0f;
        OnceASecond();
    }
    // Runs after the once-a-second work, so bricks removed by that step are gone before the shield
    // turns.
    _arena.TurnShield();
}

void MonoWorld::OnceASecond() {
    _field.PickRecycleBin();
    {
        // Bricks and a boss the plague finishes leave before it spreads.
        const FieldChanges::Hold hold(_changes);
        // The inner block ends the hold, and so lets the waiting changes through, before
        // SpreadPlague runs; without it the plague could spread from bricks that are already
        // finished.
        _effects.DamageOverTime();
    }
    _effects.SpreadPlague();
}

// The field hears of a broken brick at once, though the brick itself stays until Apply removes it.
// An ended fight needs no early notice.
void MonoWorld::Notice(const FieldChange& change) {
    if (change.What == FieldChange::Kind::BrickBroken) {
        _field.Broken(change.Brick);
    }
}

void MonoWorld::Apply(const FieldChange& change) {
    switch (change.What) {
        case FieldChange::Kind::BrickBroken:
            _field.RemoveBrick(change);
            break;
        case FieldChange::Kind::FightEnded:
            _arena.DestroyBoss();
            break;
    }
}

void MonoWorld::CreateBrick(int32_t col, int32_t row, int32_t entry, int32_t health) {
    _field.CreateBrick(col, row, entry, health);
}

void MonoWorld::CreateBall(const Launcher& launcher) {
    _field.CreateBall(launcher);
}

void MonoWorld::DestroyBall(const Launcher& launcher) {
    _field.DestroyBall(launcher);
}

// Takes effect directly instead of waiting in _changes, so it must not be called while walking
// Bricks() or Balls().
void MonoWorld::DespawnAll() {
    _field.DespawnAll();
    _arena.Drop();
}

void MonoWorld::DespawnAllBrick() {
    _field.DespawnAllBrick();
}

// Only asks for the end: a hit still being resolved under a hold can go on using the boss until
// Apply destroys it.
void MonoWorld::FightEnded() {
    _changes.Request({FieldChange::Kind::FightEnded});
}

void MonoWorld::Impact(const NotifyImpact& notify) {
    _router.Impact(notify);
}

void MonoWorld::ImpactFx(Vector2 point, Color color) {
    _router.ImpactFx(point, color);
}

void MonoWorld::TapFx(const MonoBrick* brick, int64_t coins) {
    _router.TapFx(brick, coins);
}

void MonoWorld::Explode(MonoBall* ball, Vector2 point) {
    // One blast can break several bricks; the hold delays their removal until the whole blast is
    // worked out.
    const FieldChanges::Hold hold(_changes);
    _effects.Explode(ball, point);
}

void MonoWorld::Freeze() {
    _arena.Freeze();
}

void MonoWorld::Shield() {
    _arena.Shield();
}

void MonoWorld::Wind() {
    _arena.Wind();
}

// Start calls this with 0 up to the talent level minus one, so level 3 gives indices 0, 1 and 2. A
// talent gained later goes through AddForTalent instead.
void MonoWorld::CreateLaser(int32_t index) {
    _lasers.CreateLaser(index);
}
