#include <cmath>
#include <tuple>
#include <vector>

#include "BattleFixture.h"
#include "ParamNames.h"
#include "battle/MonoProbe.h"
#include "battle/NotifyImpact.h"
#include "platform/Collider2D.h"

namespace {

// Signed, and zero for parallel vectors whether they point the same way or opposite ways. A caller
// that needs the same heading must also check that Dot is positive.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Runs ticks until the ball's horizontal velocity changes sign (its wall bounce) or the limit.
int32_t TickUntilBounce(MonoBall* ball, int32_t limit) {
    // A ball with no horizontal velocity at this moment can never make the product negative, so
    // the function would run to the limit and return -1.
    const float before = ball->PhysicsBody->Velocity().x;
    for (int32_t i = 1; i <= limit; ++i) {
        GameLoop::Tick();
        if (ball->PhysicsBody->Velocity().x * before < 0.0f) {
            return i;
        }
    }
    // Negative so that the callers' ASSERT_GT(..., 0) fails when no bounce came in time.
    return -1;
}

}  // namespace

using BallMotionTest = OnBackend<PhysicsBackend>;

INSTANTIATE_TEST_SUITE_P(Backends, BallMotionTest, PHYSICS_BACKENDS, BackendNamer());

TEST_P(BallMotionTest, EveryBallKeepsItsSpeedOnAFullLevel) {
    for (int32_t entry = World::NORMAL_BALL_ENTRY; entry <= World::PLAGUE_BALL_ENTRY; ++entry) {
        LauncherOf(entry).Count = 4;
    }
    // Bricks too strong to fall in this run: a new level's bricks appearing on top of balls
    // would knock them about.
    GameData::TheProfile().Level = 99999;
    Build();
    ASSERT_EQ(field->BallCount(), 24);
    // A bounce on the seam between two bricks may add a little speed within one step; the next
    // tick's correction takes it back before the ball moves again.
    std::vector<bool> off(field->Balls().size(), false);
    for (int32_t tick = 0; tick < 1500; ++tick) {
        Tick();
        for (size_t i = 0; i < off.size(); ++i) {
            const MonoBall* ball = field->Balls()[i];
            const float drift = std::fabs(VelocityOf(ball).Magnitude() - ball->Speed()) / ball->Speed();
            ASSERT_LT(drift, 0.25f) << "kind " << ball->Entry() << " at tick " << tick;
            const bool nowOff = drift > 0.1f;
            ASSERT_FALSE(nowOff && off[i]) << "kind " << ball->Entry() << " at tick " << tick;
            off[i] = nowOff;
        }
    }
}

TEST_P(BallMotionTest, SpeedCorrectionRestoresTheExactSpeedOnlyBeyondTenPercent) {
    BuildEmpty();
    MonoBall* ball = PlaceBall(World::NORMAL_BALL_ENTRY, {0.0f, 0.0f}, {1.0f, 1.0f});
    Rigidbody2D& body = *ball->PhysicsBody;
    const float speed = ball->Speed();

    // (0.6, 0.8) has length 1, so the factor alone sets the magnitude. Half a percent too fast
    // lies inside the tolerance and must stay as it is.
    body.Velocity(Vector2(0.6f, 0.8f) * (speed * 1.005f));
    MonoBall::CorrectSpeed(body, speed);
    EXPECT_FLOAT_EQ(body.Velocity().Magnitude(), speed * 1.005f);

    // Just past ten percent the speed is reset. The ratio 0.6 / 0.8 = 0.75 shows that only the
    // length changed, not the heading.
    body.Velocity(Vector2(0.6f, 0.8f) * (speed * 1.101f));
    MonoBall::CorrectSpeed(body, speed);
    EXPECT_NEAR(body.Velocity().Magnitude(), speed, 1e-5f);
    EXPECT_NEAR(body.Velocity().x / body.Velocity().y, 0.75f, 1e-5f);

    // Almost at rest, but not zero, so there is still a direction to scale up to full speed.
    body.Velocity({0.005f, 0.0f});
    MonoBall::CorrectSpeed(body, speed);
    EXPECT_NEAR(body.Velocity().Magnitude(), speed, 1e-4f);
}

// One heading given to CorrectAngle, and whether it is close enough to an axis to be replaced.
struct AngleCase {
    Vector2 velocity;
    bool reheads;
};

using CorrectAngleTest = OnBackend<std::tuple<PhysicsBackend, AngleCase>>;

TEST_P(CorrectAngleTest, ReheadsOnlyAxisParallelPaths) {
    BuildEmpty();
    // Neither coordinate is a whole number, so the offset to a grid point is never zero and never
    // parallel to an axis. Every candidate in the search below can therefore be normalized.
    MonoBall* ball = PlaceBall(World::NORMAL_BALL_ENTRY, {1.5f, -2.25f}, {1.0f, 0.0f});
    Rigidbody2D& body = *ball->PhysicsBody;
    const AngleCase c = std::get<1>(GetParam());
    body.Velocity(c.velocity);
    MonoBall::CorrectAngle(body, 5.0f);
    const Vector2 v = body.Velocity();
    if (!c.reheads) {
        // Compared exactly: a heading that is left alone must not even be rescaled.
        EXPECT_EQ(v, c.velocity);
        return;
    }
    EXPECT_NEAR(v.Magnitude(), 5.0f, 1e-4f);
    // The new heading points at a whole-number point with x in -3..3 and y in -6..6.
    bool found = false;
    // The test cannot know which point was picked, so it tries all 7 x 13 = 91. A near-zero cross
    // product puts the point on the line of flight, and a positive dot product puts it ahead of
    // the ball.
    for (int32_t x = -3; x <= 3; ++x) {
        for (int32_t y = -6; y <= 6; ++y) {
            const Vector2 d = Vector2(static_cast<float>(x), static_cast<float>(y)) - body.Position();
            if (std::fabs(Cross(d.Normalized(), v.Normalized())) < 1e-4f && Dot(d, v) > 0.0f) {
                found = true;
            }
        }
    }
    EXPECT_TRUE(found) << v.x << ", " << v.y;
}

// The cases close in on the bound from both sides: a smaller component of 0.005 or 0.009 is
// reheaded, while 0.01 itself and 0.02 are not. Signs and both axes are covered too.
INSTANTIATE_TEST_SUITE_P(
    Headings, CorrectAngleTest,
    ::testing::Combine(PHYSICS_BACKENDS,
                       ::testing::Values(AngleCase{{5.0f, 0.005f}, true}, AngleCase{{0.0f, -5.0f}, true},
                                         AngleCase{{-0.009f, 5.0f}, true}, AngleCase{{5.0f, 0.02f}, false},
                                         AngleCase{{0.01f, 5.0f}, false}, AngleCase{{3.0f, -4.0f}, false})),
    [](const auto& info) {
        // Both components go into the name because instance names must be unique within the suite.
        const Vector2 velocity = std::get<1>(info.param).velocity;
        return BackendName(std::get<0>(info.param)) + "_X" + NumberName(velocity.x) + "_Y" +
               NumberName(velocity.y);
    });

TEST_P(BallMotionTest, AHorizontalBallLeavesItsPathAfterAWallBounce) {
    BuildEmpty();
    MonoBall* ball = PlaceBall(World::NORMAL_BALL_ENTRY, {0.0f, 0.5f}, {-1.0f, 0.0f});
    // A plain reflection of this level path would stay level, so the vertical speed found
    // afterwards must come from the angle correction.
    ASSERT_GT(TickUntilBounce(ball, 200), 0);
    const Vector2 v = VelocityOf(ball);
    EXPECT_GE(std::fabs(v.y), 0.01f);
    EXPECT_NEAR(v.Magnitude(), ball->Speed(), 1e-3f);
}

TEST_P(BallMotionTest, ASniperBallKeepsItsBounceWithNothingToAimAt) {
    BuildEmpty();
    MonoBall* ball = PlaceBall(World::SNIPER_BALL_ENTRY, {0.0f, 0.5f}, {-1.0f, 0.0f});
    ASSERT_GT(TickUntilBounce(ball, 200), 0);
    const Vector2 v = VelocityOf(ball);
    // Unlike the normal ball above, this one stays level: it started leftwards and comes back at
    // full speed to the right.
    EXPECT_LT(std::fabs(v.y), 0.01f);
    EXPECT_NEAR(v.x, ball->Speed(), 1e-3f);
}

TEST_P(BallMotionTest, ASolidProbeBouncesOffABrickAndHurtsIt) {
    BuildEmpty();
    MonoBrick* brick = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 1000);
    const Vector2 cell = CellCentre(3, 12);
    MonoBall* ball = PlaceBall(World::NORMAL_BALL_ENTRY, {cell.x, cell.y - 3.0f}, {0.0f, 1.0f});
    ball->Power(7);
    // Stops at the first tick on which the ball no longer rises, so a single hit is measured: 1000
    // - 7 = 993.
    for (int32_t i = 0; i < 40 && VelocityOf(ball).y > 0.0f; ++i) {
        Tick();
    }
    EXPECT_LT(VelocityOf(ball).y, 0.0f);
    EXPECT_LT(PositionOf(ball).y, cell.y);
    EXPECT_EQ(brick->Health(), 993);
}

TEST_P(BallMotionTest, TheLightningProbePassesThroughBricksAndHitsEachOnce) {
    BuildEmpty();
    // Rows count downwards, so row 14 lies below row 12 and is reached first by the rising ball.
    MonoBrick* lower = PlaceBrick(3, 14, World::IRON_BRICK_ENTRY, 1000);
    MonoBrick* upper = PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 1000);
    const Vector2 cell = CellCentre(3, 12);
    MonoBall* ball = PlaceBall(World::LIGHTNING_BALL_ENTRY, {cell.x, cell.y - 3.0f}, {0.0f, 1.0f});
    EXPECT_TRUE(ball->gameObject()->Find("Probe")->GetComponent<Collider2D>()->IsTrigger());
    ball->Power(9);
    // There is no tick limit here; the assertion inside ends the test if the ball stops rising.
    while (PositionOf(ball).y < cell.y + 1.0f) {
        Tick();
        ASSERT_GT(VelocityOf(ball).y, 0.0f);
    }
    EXPECT_NEAR(VelocityOf(ball).x, 0.0f, 1e-4f);
    // 1000 - 9 = 991 on both bricks: passing through costs each of them one hit, not one per tick
    // of overlap.
    EXPECT_EQ(lower->Health(), 991);
    EXPECT_EQ(upper->Health(), 991);
}

TEST_P(BallMotionTest, OnlyTheLightningBallsProbeIsATrigger) {
    BuildEmpty();
    for (int32_t entry = World::NORMAL_BALL_ENTRY; entry <= World::PLAGUE_BALL_ENTRY; ++entry) {
        MonoBall* ball = PlaceBall(entry, {0.0f, 0.0f}, {1.0f, 1.0f});
        const bool trigger = ball->gameObject()->Find("Probe")->GetComponent<Collider2D>()->IsTrigger();
        EXPECT_EQ(trigger, entry == World::LIGHTNING_BALL_ENTRY) << entry;
    }
    // A pooled ball reused for another kind takes that kind's probe mode.
    field->DestroyBall(LauncherOf(World::PLAGUE_BALL_ENTRY));
    // One ball with a solid probe and one with a trigger have now been given back. The next ball
    // must have a solid probe, whichever of them it reuses.
    field->DestroyBall(LauncherOf(World::LIGHTNING_BALL_ENTRY));
    MonoBall* reused = PlaceBall(World::NORMAL_BALL_ENTRY, {0.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_FALSE(reused->gameObject()->Find("Probe")->GetComponent<Collider2D>()->IsTrigger());
}

TEST_P(BallMotionTest, AStuckBallEscapesToASpawnPointOnItsSixthStayReport) {
    BuildEmpty();
    PlaceBrick(3, 12, World::IRON_BRICK_ENTRY, 1000000);
    const Vector2 cell = CellCentre(3, 12);
    // Pressed against the brick's underside and held there.
    const Vector2 pressed{cell.x, cell.y - MonoWorld::BRICK_H / 2 - World::BALL_RADIUS + 0.005f};
    MonoBall* ball = PlaceBall(World::NORMAL_BALL_ENTRY, pressed, {0.0f, 1.0f});
    ball->Frozen(true);

    int32_t escapedAt = -1;
    for (int32_t tick = 1; tick <= 20 && escapedAt < 0; ++tick) {
        Tick();
        if ((PositionOf(ball) - pressed).Magnitude() > 0.5f) {
            escapedAt = tick;
        }
    }
    ASSERT_GT(escapedAt, 5);
    // The first touching step reports an enter; every later one a stay.
    EXPECT_EQ(escapedAt, 7);
    EXPECT_GT(ball->StayTimer(), 5.0f);
    bool atSpawn = false;
    for (const Vector2& spawn : World::SpawnList()) {
        atSpawn = atSpawn || (PositionOf(ball) - spawn).Magnitude() < 1e-4f;
    }
    EXPECT_TRUE(atSpawn);
}

/// Balls of one kind at one speed, flying freely among strong bricks.
struct FreeFlightCase {
    const char* name;
    int32_t entry;
    float speed;
};

class FreeFlightTest : public OnBackend<std::tuple<PhysicsBackend, FreeFlightCase>> {};

INSTANTIATE_TEST_SUITE_P(
    Backends, FreeFlightTest,
    ::testing::Combine(PHYSICS_BACKENDS,
                       ::testing::Values(FreeFlightCase{"Normal36", World::NORMAL_BALL_ENTRY, 36.0f},
                                         FreeFlightCase{"Normal72", World::NORMAL_BALL_ENTRY, 72.0f},
                                         FreeFlightCase{"Sniper36", World::SNIPER_BALL_ENTRY, 36.0f},
                                         FreeFlightCase{"Sniper72", World::SNIPER_BALL_ENTRY, 72.0f})),
    [](const auto& info) { return BackendName(std::get<0>(info.param)) + std::get<1>(info.param).name; });

// A ball that keeps moving is never taken for stuck: over twenty seconds of bounces off bricks and
// walls (bricks against the side walls among them, where a ball meets wall and brick in turn), no
// ball jumps to a spawn point. A ball that comes back to a brick it had left hears an enter, so
// its stays never pile up. No gap here is as narrow as a ball, where a ball can truly stick.
TEST_P(FreeFlightTest, NoFreelyFlyingBallIsMovedByTheStuckEscape) {
    const FreeFlightCase& c = std::get<1>(GetParam());
    BuildEmpty();
    // Every other cell of every third row from the third, the rows shifted by one in turn.
    for (int32_t row = 2; row <= 11; row += 3) {
        for (int32_t col = (row / 3) % 2; col < 8; col += 2) {
            PlaceBrick(col, row, World::IRON_BRICK_ENTRY, 1000000000);
        }
    }
    constexpr int32_t BALLS = 12;
    for (int32_t i = 0; i < BALLS; ++i) {
        const float radians = 0.4f + 1.3f * static_cast<float>(i);
        const Vector2 start{-4.0f + 0.7f * static_cast<float>(i), -5.0f + 0.3f * static_cast<float>(i % 3)};
        MonoBall* ball = PlaceBall(c.entry, start, {std::cos(radians), std::sin(radians)});
        ball->Speed(c.speed);
        ball->Velocity(Vector3(VelocityOf(ball)));
    }
    std::vector<Vector2> before(BALLS);
    int32_t escapes = 0;
    for (int32_t tick = 0; tick < 1000; ++tick) {
        for (int32_t i = 0; i < BALLS; ++i) {
            before[i] = PositionOf(field->Balls()[i]);
        }
        Tick();
        for (int32_t i = 0; i < BALLS; ++i) {
            // Farther than the ball can fly in a tick, even sped up a little by a bounce on a
            // seam or pushed out of a brick: it was put somewhere.
            const float jump = (PositionOf(field->Balls()[i]) - before[i]).Magnitude();
            escapes += jump > 1.5f * c.speed * GameLoop::FIXED_DELTA + 0.05f ? 1 : 0;
        }
    }
    EXPECT_EQ(escapes, 0);
}

TEST_P(BallMotionTest, AFrozenBallThawsAfterFiveSecondsOrWhenTapped) {
    BuildEmpty();
    MonoBall* ball = PlaceBall(World::NORMAL_BALL_ENTRY, {0.0f, 0.0f}, {1.0f, 1.0f});
    ball->Frozen(true);
    const Vector2 held = PositionOf(ball);
    // 250 ticks of 0.02 s add up to 5 s or less in float; the 251st passes it.
    Tick(250);
    EXPECT_TRUE(ball->Frozen());
    EXPECT_EQ(PositionOf(ball), held);
    Tick();
    EXPECT_FALSE(ball->Frozen());
    // The tick that thaws the ball also moves it, so no further tick is needed to see it leave.
    EXPECT_GT((PositionOf(ball) - held).Magnitude(), 0.05f);

    ball->Frozen(true);
    NotifyImpact tap;
    tap.Source = ImpactSource::Click;
    tap.Target = ImpactTarget::Ball;
    tap.Ball = ball;
    // The tap thaws the ball within this call, without waiting for a tick.
    field->Impact(tap);
    EXPECT_FALSE(ball->Frozen());
}
