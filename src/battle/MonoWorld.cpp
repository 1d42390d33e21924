#include "battle/MonoWorld.h"

#include <algorithm>
#include <stdexcept>

#include "battle/Impact.h"
#include "battle/LaserSystemCtrl.h"
#include "battle/Layer.h"
#include "battle/MonoBall.h"
#include "battle/MonoBoss.h"
#include "battle/MonoBrick.h"
#include "battle/MonoCoinPop.h"
#include "battle/MonoFlash.h"
#include "battle/MonoShard.h"
#include "battle/MonoWall.h"
#include "battle/NotifyImpact.h"
#include "battle/SparkSystemCtrl.h"
#include "battle/Tag.h"
#include "core/ArchiveKey.h"
#include "core/AudioManager.h"
#include "core/BossTableData.h"
#include "core/CounterKey.h"
#include "core/GameData.h"
#include "core/Launcher.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/NotifyCreateBrick.h"
#include "core/SaveArchive.h"
#include "core/SoundName.h"
#include "platform/Collider2D.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/Prefab.h"
#include "rules/Wallet.h"
#include "rules/World.h"
#include "util/GameHelper.h"

namespace {

constexpr float WALL_THICK = 0.32f;
constexpr float SPREAD_RADIUS = 0.7f;
constexpr float ONCE_A_SECOND = 1.0f;

struct WallPlacement {
    float length;
    Vector3 position;
    float rotation;
};

// The inner faces of the walls lie on the field's edges.
constexpr WallPlacement WALLS[] = {
    {MonoWorld::TOTAL_W, {0.0f, MonoWorld::TOTAL_H / 2 + WALL_THICK / 2, 0.0f}, 0.0f},
    {MonoWorld::TOTAL_W, {0.0f, -(MonoWorld::TOTAL_H / 2 + WALL_THICK / 2), 0.0f}, 180.0f},
    {MonoWorld::TOTAL_H, {-(MonoWorld::TOTAL_W / 2 + WALL_THICK / 2), 0.0f, 0.0f}, 90.0f},
    {MonoWorld::TOTAL_H, {MonoWorld::TOTAL_W / 2 + WALL_THICK / 2, 0.0f, 0.0f}, 270.0f},
};

}  // namespace

void MonoWorld::Awake() {
    NotificationCenter::Instance().AddSubscriber(this);
}

void MonoWorld::OnDestroy() {
    NotificationCenter::Instance().RemoveSubscriber(this);
}

void MonoWorld::OnEnable() {
    _fingerDownHandle = Input::SubscribeFingerDown([this](const Finger& finger) { OnFingerDown(finger); });
    _fingerSetHandle = Input::SubscribeFingerSet([this](const Finger& finger) { OnFingerSet(finger); });
}

void MonoWorld::OnDisable() {
    Input::Unsubscribe(_fingerDownHandle);
    Input::Unsubscribe(_fingerSetHandle);
    _fingerDownHandle = 0;
    _fingerSetHandle = 0;
}

void MonoWorld::Start() {
    for (const WallPlacement& placement : WALLS) {
        GameObject* wall = Prefabs::Instantiate(*WallTemplate, gameObject());
        wall->GetComponent<MonoWall>()->Length(placement.length);
        wall->LocalPosition(placement.position);
        wall->LocalRotation(placement.rotation);
    }

    GameObject* spark = ObjectPool::Spawn(*SparkSystemTemplate, gameObject()->Parent());
    ObjectPool::SetCapacity(*SparkSystemTemplate, SPARK_SYSTEM_CAPACITY, true);
    ObjectPool::Despawn(spark);

    GameObject* explode = ObjectPool::Spawn(*ExplodeTemplate, gameObject()->Parent());
    ObjectPool::SetCapacity(*ExplodeTemplate, EXPLODE_CAPACITY, true);
    ObjectPool::Despawn(explode);

    Profile& profile = GameData::TheProfile;
    World::CreateLevel(profile.Level);

    int32_t lasers = profile.GetTalentLevel(World::TALENT_LASER);
    for (int32_t i = 0; i < lasers; ++i) {
        CreateLaser(i);
    }

    for (const auto& [entry, launcher] : profile.Launchers) {
        for (int32_t i = 0; i < launcher.Count; ++i) {
            CreateBall(launcher);
        }
    }
}

void MonoWorld::FixedUpdate() {
    _timer += GameLoop::FIXED_DELTA;
    _archiveTimer += GameLoop::FIXED_DELTA;
    // The timer restarts from 0, so with 0.02 s ticks the step comes every 51 ticks.
    if (_timer > ONCE_A_SECOND) {
        _timer = 0.0f;
        OnceASecond();
    }
    if (_boss != nullptr && _boss->Data().Shield() > 0) {
        for (size_t i = 0; i < _bricks.size(); ++i) {
            RotateShield(_bricks[i]);
        }
    }
}

void MonoWorld::OnceASecond() {
    if (_bricks.empty()) {
        World::RecycleBin = Vector3();
    } else {
        int32_t i = World::Random.Range(0, static_cast<int32_t>(_bricks.size()));
        World::RecycleBin = _bricks[static_cast<size_t>(i)]->gameObject()->Position();
    }

    if (GameData::Dot > 0) {
        const ::Impact impact(ImpactSource::Ball, World::PLAGUE_BALL_ENTRY,
                              World::BallPower(World::PLAGUE_BALL_ENTRY));
        // A brick destroyed here leaves the live list; the one behind it moves into its index.
        for (size_t i = 0; i < _bricks.size(); ++i) {
            if (_bricks[i]->Dot()) {
                _bricks[i]->Hurt(impact, true);
            }
        }
        if (_boss != nullptr && _boss->Dot()) {
            _boss->Hurt(impact, true);
        }
    }

    if (GameData::Spread > 0) {
        SpreadPlague();
    }
}

void MonoWorld::SpreadPlague() {
    for (size_t i = 0; i < _bricks.size(); ++i) {
        MonoBrick* source = _bricks[i];
        if (source->Spread() || source->Infect() <= 1) {
            continue;
        }
        int32_t n = Physics2D::OverlapCircle(source->gameObject()->Position().XY(), SPREAD_RADIUS,
                                             Layer::Mask(Layer::Brick), results.data(),
                                             static_cast<int32_t>(results.size()));
        for (int32_t k = 0; k < n; ++k) {
            GameObject* other = results[static_cast<size_t>(k)]->gameObject();
            MonoBrick* brick = other->CompareTag(Tag::Boss) ? nullptr : MonoBrick::Find(other);
            if (brick != nullptr) {
                brick->Infect(source->Infect());
                brick->Dot(source->Dot());
            }
        }
        source->Spread(true);
    }
}

std::vector<NotificationId> MonoWorld::AttentionList() {
    namespace N = NotificationName;
    return {N::NotifySwitchLight,  N::NotifyCreateBrick,   N::NotifyDestroyBrick,  N::NotifyCreateBall,
            N::NotifyDestroyBall,  N::NotifyCreateBoss,    N::NotifyDestroyBoss,   N::NotifyImpact,
            N::NotifyConduction,   N::NotifyAbilityFreeze, N::NotifyAbilityShield, N::NotifyAbilityWind,
            N::NotifyUpgradePrime, N::NotifyUpgradePower,  N::NotifyUpgradeLaser,  N::NotifyReborn,
            N::NotifyTalent,       N::NotifyResetSkills};
}

void MonoWorld::Notify(const Notification& notification) {
    namespace N = NotificationName;
    Profile& profile = GameData::TheProfile;

    switch (notification.id) {
        case N::NotifyImpact:
            Impact(notification.Data(N::NotifyImpact));
            break;
        case N::NotifySwitchLight:
            for (MonoBall* ball : _balls) {
                ball->Light(GameData::TheOptions.LightEnabled);
            }
            break;
        case N::NotifyCreateBrick: {
            const NotifyCreateBrick& brick = notification.Data(N::NotifyCreateBrick);
            CreateBrick(brick.Col, brick.Row, brick.Entry, brick.Health);
            break;
        }
        case N::NotifyDestroyBrick:
            DestroyBrick(notification.Data(N::NotifyDestroyBrick));
            break;
        case N::NotifyCreateBall:
            CreateBall(notification.Data(N::NotifyCreateBall));
            break;
        case N::NotifyDestroyBall:
            DestroyBall(notification.Data(N::NotifyDestroyBall));
            break;
        case N::NotifyCreateBoss:
            DespawnAllBrick();
            CreateBoss(notification.Data(N::NotifyCreateBoss));
            break;
        case N::NotifyDestroyBoss:
            DestroyBoss();
            break;
        case N::NotifyConduction:
            Conduction(notification.Data(N::NotifyConduction));
            break;
        case N::NotifyAbilityFreeze:
            Freeze();
            break;
        case N::NotifyAbilityShield:
            Shield();
            break;
        case N::NotifyAbilityWind:
            Wind();
            break;
        case N::NotifyUpgradePrime: {
            const int32_t entry = notification.Data(N::NotifyUpgradePrime).Entry;
            const int32_t prime = World::BallPrime(entry);
            const float speed = World::BallSpeed(entry);
            for (MonoBall* ball : _balls) {
                if (ball->Entry() == entry) {
                    ball->Prime(prime);
                    ball->Speed(speed);
                }
            }
            break;
        }
        case N::NotifyUpgradePower: {
            const int32_t entry = notification.Data(N::NotifyUpgradePower).Entry;
            const int32_t power = World::BallPower(entry);
            for (MonoBall* ball : _balls) {
                if (ball->Entry() == entry) {
                    ball->Power(power);
                }
            }
            break;
        }
        case N::NotifyUpgradeLaser:
            for (LaserSystemCtrl* laser : _lasers) {
                laser->Power(World::LaserPower());
            }
            break;
        case N::NotifyReborn:
            DespawnAll();
            World::CreateLevel(profile.Level);
            profile.AddCounter(CounterKey::REBORN_COUNT, 1);
            GameHelper::SaveArchive(ArchiveKey::Profile);
            break;
        case N::NotifyTalent:
            switch (notification.Data(N::NotifyTalent)) {
                case World::TALENT_GREEDY: {
                    const int32_t greedy = World::BrickGreedy();
                    for (MonoBrick* brick : _bricks) {
                        brick->Greedy(greedy);
                    }
                    break;
                }
                case World::TALENT_SPEED:
                    for (MonoBall* ball : _balls) {
                        ball->Speed(World::BallSpeed(ball->Entry()));
                    }
                    break;
                case World::TALENT_POWER:
                    for (MonoBall* ball : _balls) {
                        ball->Power(World::BallPower(ball->Entry()));
                    }
                    break;
                case World::TALENT_LASER:
                    if (static_cast<int32_t>(_lasers.size()) < World::LASER_MAX_COUNT) {
                        for (LaserSystemCtrl* laser : _lasers) {
                            laser->Restart();
                        }
                        CreateLaser(static_cast<int32_t>(_lasers.size()));
                    }
                    break;
                default:
                    break;
            }
            break;
        case N::NotifyResetSkills:
            GameHelper::SaveArchive(ArchiveKey::Profile);
            break;
        default:
            break;
    }
}

void MonoWorld::CreateBrick(int32_t col, int32_t row, int32_t entry, int32_t health) {
    GameObject* object = ObjectPool::Spawn(*BrickTemplate, gameObject());
    if (entry == World::GEMS_BRICK_ENTRY) {
        object->LocalPosition(Vector3());
    } else {
        object->LocalPosition(
            {START_X + static_cast<float>(col) * BRICK_W, START_Y - static_cast<float>(row) * BRICK_H, 0.0f});
    }
    MonoBrick* brick = MonoBrick::Find(object);
    brick->Init(entry, health);
    _bricks.push_back(brick);
}

void MonoWorld::DestroyBrick(MonoBrick* brick) {
    // Read before the object goes back: the next level may hand it out again as another brick.
    const int32_t entry = brick->Entry();
    auto it = std::find(_bricks.begin(), _bricks.end(), brick);
    if (it != _bricks.end()) {
        _bricks.erase(it);
        if (entry == World::IRON_BRICK_ENTRY) {
            World::IronBrickCount -= 1;
        }
    }
    ObjectPool::Despawn(brick->gameObject());

    Profile& profile = GameData::TheProfile;
    if (_bricks.empty() && !World::BossFighting) {
        profile.SetCounter(CounterKey::LEVEL, profile.Level);
        World::FinishLevel();
        World::CreateLevel(profile.Level);
    }

    switch (entry) {
        case World::GEMS_BRICK_ENTRY:
            profile.AddCounter(CounterKey::GEMS_BRICK_COUNT, 1);
            break;
        case World::GOLD_BRICK_ENTRY:
            profile.AddCounter(CounterKey::GOLD_BRICK_COUNT, 1);
            break;
        case World::IRON_BRICK_ENTRY:
            profile.AddCounter(CounterKey::IRON_BRICK_COUNT, 1);
            break;
        default:
            break;
    }

    if (_archiveTimer > ARCHIVE_INTERVAL) {
        GameHelper::SaveArchive(ArchiveKey::Profile);
        _archiveTimer = 0.0f;
    }
}

void MonoWorld::CreateBall(const Launcher& launcher) {
    GameObject* object = ObjectPool::Spawn(*BallTemplate, gameObject());
    object->LocalPosition(Vector3(World::GetRandomSpawn()));
    auto* ball = object->GetComponent<MonoBall>();
    ball->Init(launcher);
    _balls.push_back(ball);
}

void MonoWorld::DestroyBall(const Launcher& launcher) {
    auto it = std::find_if(_balls.rbegin(), _balls.rend(),
                           [&](const MonoBall* ball) { return ball->Entry() == launcher.Entry; });
    if (it == _balls.rend()) {
        return;
    }
    MonoBall* ball = *it;
    _balls.erase(std::next(it).base());
    ObjectPool::Despawn(ball->gameObject());
}

void MonoWorld::DespawnAll() {
    ObjectPool::DespawnAll();
    _bricks.clear();
    _balls.clear();
    if (_boss != nullptr) {
        GameObject::Destroy(_boss->gameObject());
        _boss = nullptr;
    }
}

void MonoWorld::DespawnAllBrick() {
    for (MonoBrick* brick : _bricks) {
        ObjectPool::Despawn(brick->gameObject());
    }
    _bricks.clear();
}

Color MonoWorld::GetBrickDustColor(const MonoBrick* brick) {
    switch (brick->Entry()) {
        case World::GEMS_BRICK_ENTRY:
            return GEMS_BRICK_DUST;
        case World::GOLD_BRICK_ENTRY:
            return GOLD_BRICK_DUST;
        default:
            return IRON_BRICK_DUST;
    }
}

void MonoWorld::Impact(const NotifyImpact& notify) {
    switch (notify.Target) {
        case ImpactTarget::Wall:
            ImpactWall(notify);
            break;
        case ImpactTarget::Brick:
            ImpactBrick(notify);
            break;
        case ImpactTarget::Boss:
            ImpactBoss(notify);
            break;
        case ImpactTarget::Ball:
            ImpactBall(notify);
            break;
    }
}

void MonoWorld::ImpactWall(const NotifyImpact& notify) {
    if (notify.Source == ImpactSource::Ball) {
        if (notify.Ball->Entry() == World::DIVIDE_BALL_ENTRY) {
            Divide(notify.Ball);
        } else if (notify.Ball->Entry() == World::SNIPER_BALL_ENTRY) {
            Sniper(notify.Ball);
        }
    } else if (notify.Source == ImpactSource::Shard) {
        MonoShard* shard = notify.Shard;
        // A shard older than 3 s multiplies on a wall, at most once per 3 s of its life.
        if (GameData::EndlessShard > 0 && shard->Timer() > 3.0f) {
            shard->Timer(0.0f);
            for (int32_t i = 0; i < GameData::EndlessShard - 1; ++i) {
                GameObject* object = ObjectPool::Spawn(*ShardTemplate, gameObject());
                object->Position({notify.Point.x, notify.Point.y, 0.0f});
                object->GetComponent<MonoShard>()->Init(shard->Speed(), shard->Power());
            }
        }
    }
}

void MonoWorld::ImpactBrick(const NotifyImpact& notify) {
    MonoBrick* brick = notify.Brick;
    // Judged by this hit: a destroyed brick's pooled object may already serve the next level.
    const Color dust = GetBrickDustColor(brick);
    const int32_t health = brick->Health();
    const uint32_t life = brick->Life();
    const int64_t greedy = brick->Greedy();
    const int64_t pay = greedy * brick->Hurt(::Impact(notify.Source, notify.Ball, notify.Power), false);
    // A brick gone from the field fell to 0 during this hit, by its own damage or by the
    // conduction the hit set off.
    const bool hurt = brick->Life() != life ? health > 0 : brick->Health() < health;

    switch (notify.Source) {
        case ImpactSource::Ball:
        case ImpactSource::Click:
            if (hurt) {
                ImpactFx(notify.Point, dust);
                if (notify.Source == ImpactSource::Click) {
                    TapFx(brick, pay);
                }
            }
            ImpactSound();
            if (notify.Source == ImpactSource::Ball) {
                const int32_t entry = notify.Ball->Entry();
                if (entry == World::PLAGUE_BALL_ENTRY && brick->Life() == life) {
                    Plague(notify, hurt);
                } else if (entry == World::EXPLODE_BALL_ENTRY) {
                    Explode(notify.Ball, notify.Point);
                }
            }
            break;
        case ImpactSource::Laser:
            if (!notify.NoFx) {
                ImpactFx(notify.Point, dust);
            }
            break;
        case ImpactSource::Shard:
            if (hurt) {
                ImpactFx(notify.Point, dust);
            }
            ObjectPool::Despawn(notify.Shard->gameObject());
            if (GameData::RecycleShard > 0) {
                Wallet::Add(Money::Coin, notify.Shard->Power(), Wallet::Notice::Quiet);
            }
            break;
    }
}

void MonoWorld::ImpactBall(const NotifyImpact& notify) {
    if (notify.Source == ImpactSource::Click && notify.Ball->Frozen()) {
        notify.Ball->Frozen(false);
    }
}

void MonoWorld::ImpactFx(Vector2 point, Color color) {
    GameObject* object = ObjectPool::Spawn(*SparkSystemTemplate, gameObject()->Parent());
    object->Position({point.x, point.y, 0.0f});
    object->GetComponent<SparkSystemCtrl>()->SetColor(color);
}

void MonoWorld::TapFx(const MonoBrick* brick, int64_t coins) {
    // The brick's object may already serve the next level when this tap broke it; it still
    // stands where the broken brick stood.
    const Vector3 at = brick->gameObject()->Position();
    if (FlashTemplate != nullptr) {
        GameObject* object = ObjectPool::Spawn(*FlashTemplate, gameObject()->Parent());
        ObjectPool::SetCapacity(*FlashTemplate, TAP_FX_CAPACITY, true);
        object->Position(at);
        object->LocalScale(brick->gameObject()->LocalScale());
        object->GetComponent<MonoFlash>()->Play({BRICK_W, BRICK_H});
    }
    if (CoinPopTemplate != nullptr && coins > 0) {
        GameObject* object = ObjectPool::Spawn(*CoinPopTemplate, gameObject()->Parent());
        ObjectPool::SetCapacity(*CoinPopTemplate, TAP_FX_CAPACITY, true);
        object->Position(at + Vector3(0.0f, BRICK_H / 2, 0.0f));
        object->GetComponent<MonoCoinPop>()->Play(coins);
    }
}

bool MonoWorld::OnField(Vector2 point) {
    const float halfW = TOTAL_W / 2 + WALL_THICK;
    const float halfH = TOTAL_H / 2 + WALL_THICK;
    return point.x >= -halfW && point.x <= halfW && point.y >= -halfH && point.y <= halfH;
}

void MonoWorld::ImpactSound() {
    AudioManager::Instance().LoadSound(SoundName::Ding, false, 0.5f, 100);
}
