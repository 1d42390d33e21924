#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/CounterKey.h"
#include "integration/boss/BossFixture.h"

namespace {

// Thirty seconds of play a seed, every save.
constexpr int32_t TICKS = 1500;
constexpr std::array<int32_t, 10> SEEDS{11, 22, 33, 44, 55, 66, 77, 88, 99, 110};
constexpr int32_t KINDS = World::PLAGUE_BALL_ENTRY - World::NORMAL_BALL_ENTRY + 1;

/// A save to play: the boss to fight (0 for none), named after its ability.
struct Save {
    const char* name;
    int32_t boss;
};

constexpr std::array<Save, 7> SAVES{Save{"Levels", 0},    Save{"Cure", 1002},   Save{"Mirror", 1003},
                                    Save{"Freeze", 1004}, Save{"Shield", 1005}, Save{"Wind", 1006},
                                    Save{"Limit", 1007}};

/// What the runs earned, summed over the seeds.
struct Outcome {
    std::array<double, KINDS> damage{};
    double levels = 0;
    double coins = 0;
};

/// Whether b lies within the share of a.
bool Close(double a, double b, double share) {
    return std::fabs(a - b) <= share * std::max(a, b);
}

}  // namespace

class BackendDifferenceTest : public BossFixture {
  protected:
    void TearDown() override {
        BossFixture::TearDown();
        Physics2D::Backend(Physics2D::DEFAULT_BACKEND);
    }

    /// Every ball kind with its prime raised, the skills that make shards, plague and lightning
    /// matter, four lasers; the boss of the save, if any, fought from the start.
    Outcome Play(PhysicsBackend backend, const Save& save) {
        Outcome outcome;
        for (int32_t seed : SEEDS) {
            Physics2D::Backend(backend);
            ResetGame();
            RegisterBossTemplates();
            World::Random() = RandomX(seed);
            for (int32_t entry = World::NORMAL_BALL_ENTRY; entry <= World::PLAGUE_BALL_ENTRY; ++entry) {
                LauncherOf(entry).Count = 4;
                LauncherOf(entry).Prime = 3;
            }
            GameData::Crit() = 20;
            GameData::Conduction() = 10;
            GameData::Dot() = 1;
            GameData::Spread() = 1;
            GameData::EndlessShard() = 2;
            GameData::RecycleShard() = 1;
            GameData::TheProfile().SetTalentLevel(World::TALENT_LASER, 4);
            GameData::TheProfile().Level = 20;
            Build();
            if (save.boss != 0) {
                Fight(save.boss);
            }
            Step(TICKS);
            const Profile& profile = GameData::TheProfile();
            for (int32_t kind = 0; kind < KINDS; ++kind) {
                auto it = profile.Counters.find(CounterKey::NORMAL_BALL_DAMAGE + kind);
                outcome.damage[kind] += it == profile.Counters.end() ? 0.0 : static_cast<double>(it->second);
            }
            outcome.levels += profile.Level - 20;
            outcome.coins += static_cast<double>(profile.Coin);
            SceneManager::Clear();
        }
        return outcome;
    }
};

// The field solver plays the same game as Box2D. Over ten seeds of every save (the level field
// and a fight against each boss), each ball kind deals within 5 % of the reference, and the
// levels cleared and the coins earned stay within 10 %.
//
// Two of Box2D's own artefacts remain in the reference and the solver rightly does not copy them:
// a fast head-on hit is often reported again a step later as the ball settles, and a ball landing
// within 0.08 of the seam of two bricks is reported on both (its contacts reach that far). Both
// add hits of solid balls; they show most in the normal ball's small total, which may lie up to
// 10 % from the reference.
TEST_F(BackendDifferenceTest, TheFieldSolverPlaysLikeBox2D) {
    constexpr double NORMAL_BALL_SHARE = 0.10;
    Outcome field;
    Outcome box2d;
    for (const Save& save : SAVES) {
        SCOPED_TRACE(save.name);
        const Outcome ours = Play(PhysicsBackend::Field, save);
        const Outcome reference = Play(PhysicsBackend::Box2D, save);
        for (int32_t kind = 0; kind < KINDS; ++kind) {
            field.damage[kind] += ours.damage[kind];
            box2d.damage[kind] += reference.damage[kind];
        }
        field.levels += ours.levels;
        box2d.levels += reference.levels;
        field.coins += ours.coins;
        box2d.coins += reference.coins;
    }
    for (int32_t kind = 0; kind < KINDS; ++kind) {
        const double share = kind == 0 ? NORMAL_BALL_SHARE : 0.05;
        EXPECT_GT(box2d.damage[kind], 1000.0) << "kind " << World::NORMAL_BALL_ENTRY + kind;
        EXPECT_TRUE(Close(box2d.damage[kind], field.damage[kind], share))
            << "kind " << World::NORMAL_BALL_ENTRY + kind << ": field " << field.damage[kind] << ", box2d "
            << box2d.damage[kind];
    }
    EXPECT_TRUE(Close(box2d.levels, field.levels, 0.1)) << field.levels << " vs " << box2d.levels;
    EXPECT_TRUE(Close(box2d.coins, field.coins, 0.1)) << field.coins << " vs " << box2d.coins;
}
