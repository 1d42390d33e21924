#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/CounterKey.h"
#include "integration/boss/BossFixture.h"

namespace {

// Fifty seconds of play a seed.
constexpr int32_t TICKS = 2500;
constexpr std::array<int32_t, 3> SEEDS{11, 22, 33};
constexpr int32_t KINDS = World::PLAGUE_BALL_ENTRY - World::NORMAL_BALL_ENTRY + 1;

/// A save to play: the boss to fight (0 for none), named after its ability.
struct Save {
    const char* name;
    int32_t boss;
};

/// What a run earned, summed over the seeds.
struct Outcome {
    std::array<double, KINDS> damage{};
    double levels = 0;
    double coins = 0;
};

/// Whether b lies within the share of a, plus slack for totals so small that a few hits more or
/// less are a large part of them.
bool Close(double a, double b, double share, double slack) {
    return std::fabs(a - b) <= share * std::max(a, b) + slack;
}

}  // namespace

class BackendDifferenceTest : public BossFixture, public ::testing::WithParamInterface<Save> {
  protected:
    void TearDown() override {
        BossFixture::TearDown();
        Physics2D::Backend(Physics2D::DEFAULT_BACKEND);
    }

    /// Every ball kind with its prime raised, the skills that make shards, plague and lightning
    /// matter, four lasers; the boss of the save, if any, fought from the start.
    Outcome Play(PhysicsBackend backend) {
        Outcome outcome;
        for (int32_t seed : SEEDS) {
            Physics2D::Backend(backend);
            ResetGame();
            RegisterBossTemplates();
            World::Random = RandomX(seed);
            for (int32_t entry = World::NORMAL_BALL_ENTRY; entry <= World::PLAGUE_BALL_ENTRY; ++entry) {
                LauncherOf(entry).Count = 4;
                LauncherOf(entry).Prime = 3;
            }
            GameData::Crit = 20;
            GameData::Conduction = 10;
            GameData::Dot = 1;
            GameData::Spread = 1;
            GameData::EndlessShard = 2;
            GameData::RecycleShard = 1;
            GameData::TheProfile.SetTalentLevel(World::TALENT_LASER, 4);
            GameData::TheProfile.Level = 20;
            Build();
            if (GetParam().boss != 0) {
                Fight(GetParam().boss);
            }
            Step(TICKS);
            const Profile& profile = GameData::TheProfile;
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

INSTANTIATE_TEST_SUITE_P(Saves, BackendDifferenceTest,
                         ::testing::Values(Save{"Levels", 0}, Save{"Cure", 1002}, Save{"Mirror", 1003},
                                           Save{"Freeze", 1004}, Save{"Shield", 1005}, Save{"Wind", 1006},
                                           Save{"Limit", 1007}),
                         [](const ::testing::TestParamInfo<Save>& info) {
                             return std::string(info.param.name);
                         });

// The field solver plays the same game as Box2D. Over three seeds of fifty seconds, each ball
// kind's damage stays within 25 % of the reference (plus 300 points, for the weak normal and
// explode balls whose totals are a few hundred hits), the levels cleared within 15 % and the
// coins within 10 %. Balls that bounce a little differently hit other bricks first; the totals
// stay close.
TEST_P(BackendDifferenceTest, TheFieldSolverPlaysLikeBox2D) {
    const Outcome field = Play(PhysicsBackend::Field);
    const Outcome box2d = Play(PhysicsBackend::Box2D);
    double total = 0;
    for (int32_t kind = 0; kind < KINDS; ++kind) {
        total += box2d.damage[kind];
        EXPECT_TRUE(Close(box2d.damage[kind], field.damage[kind], 0.25, 300.0))
            << "kind " << World::NORMAL_BALL_ENTRY + kind << ": field " << field.damage[kind] << ", box2d "
            << box2d.damage[kind];
    }
    EXPECT_GT(total, 10000.0);
    EXPECT_TRUE(Close(box2d.levels, field.levels, 0.15, 0.0)) << field.levels << " vs " << box2d.levels;
    EXPECT_TRUE(Close(box2d.coins, field.coins, 0.1, 0.0)) << field.coins << " vs " << box2d.coins;
}
