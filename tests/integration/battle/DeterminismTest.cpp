/*
 * Plays the same long battle several times and compares a hash of the state it ends in. Run resets
 * the game, seeds the random generator, turns on many skills, builds the field, ticks it and feeds
 * the result to a Digest. Equal seeds must give equal hashes and another seed a different one, on
 * each physics backend.
 */
#include <cstring>

#include "BattleFixture.h"
#include "battle/MonoShard.h"

namespace {

// Mixes in one byte at a time, so the result depends on the order of the values as well as on the
// values themselves. Callers must add them in the same order in each run.
class Digest {
  public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            _hash = (_hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    // Hashes the bits of the float, so a difference in the last digit counts, and 0.0 and -0.0
    // differ.
    void Add(float value) { Add(&value, sizeof value); }
    void Add(int64_t value) { Add(&value, sizeof value); }
    // Leaves z out; a change in depth alone does not show in the digest.
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
    }
    uint64_t Value() const { return _hash; }

  private:
    uint64_t _hash = 14695981039346656037ull;
};

}  // namespace

class DeterminismTest : public OnBackend<PhysicsBackend> {
  protected:
    /// Ten thousand ticks of a field with every ball kind and most skills, digested: every body's
    /// position, every brick's health and every counter of the profile.
    uint64_t Run(int32_t seed) {
        ResetGame();
        // Must come after ResetGame, which seeds the generator with SEED; the other way round,
        // every run would use the same seed.
        World::Random() = RandomX(seed);
        for (int32_t entry = World::NORMAL_BALL_ENTRY; entry <= World::PLAGUE_BALL_ENTRY; ++entry) {
            // The counts must be set before Build, because the field's Start reads the profile to
            // decide which balls to create.
            LauncherOf(entry).Count = 5;
            LauncherOf(entry).Prime = 2;
        }
        GameData::Crit() = 20;
        GameData::Destroyer() = 5;
        GameData::Conduction() = 10;
        GameData::Dot() = 1;
        GameData::Spread() = 1;
        GameData::EndlessShard() = 2;
        GameData::RecycleShard() = 1;
        GameData::TheProfile().Level = 30;
        Build();
        Tick(10000);

        Digest digest;
        for (const auto& child : field->gameObject()->Children()) {
            // Inactive children are passed over, so where an unused object was left does not
            // affect the hash.
            if (child->ActiveSelf()) {
                digest.Add(child->Position());
            }
            if (const auto* shard = child->GetComponent<MonoShard>();
                shard != nullptr && !shard->Recycled()) {
                digest.Add(shard->PhysicsBody->Velocity().x);
            }
        }
        for (const MonoBall* ball : field->Balls()) {
            digest.Add(VelocityOf(ball).x);
            digest.Add(VelocityOf(ball).y);
        }
        for (const MonoBrick* brick : field->Bricks()) {
            digest.Add(int64_t{brick->Health()});
        }
        const Profile& profile = GameData::TheProfile();
        for (const auto& [key, value] : profile.Counters) {
            digest.Add(value);
        }
        digest.Add(profile.Coin);
        digest.Add(profile.Gold);
        digest.Add(int64_t{profile.Level});
        digest.Add(World::RecycleBin());
        // Kept beside the hash so that a test can tell how far the run got.
        levels = profile.Level;
        return digest.Value();
    }

    int32_t levels = 0;
};

INSTANTIATE_TEST_SUITE_P(Backends, DeterminismTest, PHYSICS_BACKENDS, BackendNamer());

TEST_P(DeterminismTest, TheSameSeedReplaysTheSameField) {
    const uint64_t first = Run(SEED);
    const int32_t firstLevels = levels;
    const uint64_t second = Run(SEED);
    EXPECT_EQ(first, second);
    // The run did play: levels were cleared on the way.
    EXPECT_EQ(levels, firstLevels);
    // Run starts at level 30, so a higher level proves that bricks were broken and fields rebuilt.
    EXPECT_GT(levels, 30);
    // Guards against a digest that would come out the same whatever happened on the field.
    EXPECT_NE(Run(SEED + 1), first);
}

TEST_P(DeterminismTest, ReducedEffectsReplayTheSameFieldAsFullOnes) {
    const uint64_t full = Run(SEED);
    GameData::TheOptions().ReducedEffects = true;
    const uint64_t reduced = Run(SEED);
    GameData::TheOptions().ReducedEffects = false;
    EXPECT_EQ(reduced, full);
}
