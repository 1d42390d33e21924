#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "ParamNames.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/FieldSolver.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/Prefab.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "ui/GameState.h"

namespace {

// Layer numbers are bit positions in the masks: WALL is 1 << 8 = 256 and BRICK is 1 << 9 = 512, so
// the literal 768 in the raycasts below means both.
constexpr int32_t WALL = 8;
constexpr int32_t BRICK = 9;
constexpr int32_t BALL = 10;
constexpr int32_t PROBE = 11;
constexpr int32_t SHARD = 12;
// Goes into most of the expected positions. A ball touching a 0.64 wide box centred at x = 2 has
// its centre at 2 - 0.32 - 0.32 = 1.36.
constexpr float BALL_RADIUS = 0.32f;

/// Keeps every report its object receives.
class ContactRecorder : public Component {
  public:
    // The determinism test writes these values into its trace as numbers.
    enum Kind { Enter, Stay, Trigger };
    struct Entry {
        Kind kind;
        Collision2D collision;
    };

    void OnCollisionEnter(const Collision2D& collision) override { entries.push_back({Enter, collision}); }
    void OnCollisionStay(const Collision2D& collision) override { entries.push_back({Stay, collision}); }
    void OnTriggerEnter(const Collision2D& collision) override { entries.push_back({Trigger, collision}); }

    int32_t Count(Kind kind) const {
        int32_t count = 0;
        for (const Entry& entry : entries) {
            count += entry.kind == kind ? 1 : 0;
        }
        return count;
    }
    // Returns null when no such report came, so check Count first. The pointer leads into entries,
    // and a later report may move that storage.
    const Entry* First(Kind kind) const {
        for (const Entry& entry : entries) {
            if (entry.kind == kind) {
                return &entry;
            }
        }
        return nullptr;
    }

    std::vector<Entry> entries;
};

/// Destroys whatever it touches first, as a handler that spends a shard on a brick would.
class Destroyer : public Component {
  public:
    void OnCollisionEnter(const Collision2D& collision) override {
        ++enters;
        // Destroying does not free the object on the spot: after plain physics steps it can still
        // be asked whether it is destroyed. GameLoop::Tick is what deletes it.
        GameObject::Destroy(collision.otherObject);
    }
    int32_t enters = 0;
};

/// Goes back to its pool and comes out again at its first touch, as the last brick of a level
/// does when the next level reuses it within the same call.
class Recycler : public Component {
  public:
    void OnCollisionEnter(const Collision2D&) override {
        ++enters;
        // Off and on within one handler leaves the object active as before, so a check of the
        // active flag alone could not tell that it was reused in between.
        gameObject()->SetActive(false);
        gameObject()->SetActive(true);
    }
    int32_t enters = 0;
};

/// Hears stays alone: the enters it leaves to the base class must not silence them.
class StayCounter : public Component {
  public:
    void OnCollisionStay(const Collision2D&) override { ++stays; }
    int32_t stays = 0;
};

/// Holds its body's velocity every tick, as the game's speed correction does.
class Pusher : public Component {
  public:
    explicit Pusher(Vector2 velocity) : _velocity(velocity) {}
    // Overwrites the velocity instead of adding to it, so a bounce lasts only until the next fixed
    // update.
    void FixedUpdate() override { gameObject()->GetComponent<Rigidbody2D>()->Velocity(_velocity); }

  private:
    Vector2 _velocity;
};

/// The pairs these tests name, as a game would at scene build: balls and walls, probes and
/// bricks, shards and both.
Physics2D::LayerMatrix TestLayers() {
    Physics2D::LayerMatrix masks{};
    auto meet = [&masks](int32_t a, int32_t b) {
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    };
    meet(BALL, WALL);
    meet(PROBE, BRICK);
    meet(SHARD, WALL);
    meet(SHARD, BRICK);
    return masks;
}

/// A fresh world on the backend under test; every test runs on both.
class PhysicsWorld : public ::testing::Test {
  protected:
    static void Use(PhysicsBackend backend) {
        GameState::Reset();
        Physics2D::Backend(backend);
        Physics2D::SetLayerMatrix(TestLayers());
    }
    void TearDown() override {
        GameState::Reset();
        Physics2D::Backend(Physics2D::DEFAULT_BACKEND);
    }

    /// A dynamic ball with a locked rotation, built the way templates are.
    static GameObject* Ball(Vector2 position, Vector2 velocity, int32_t layer = BALL) {
        GameObject* ball = nullptr;
        {
            // The scope covers creation and all components, and closes before the velocity is
            // written, so the velocity goes to a finished body.
            BuildScope build;
            ball = GameObject::Create("Ball");
            ball->Layer(layer);
            ball->Position(Vector3(position));
            ball->AddComponent<Rigidbody2D>()->Constraints(RigidbodyConstraints2D::FreezeRotation);
            ball->AddComponent<CircleCollider2D>()->Radius(BALL_RADIUS);
            ball->AddComponent<ContactRecorder>();
        }
        ball->GetComponent<Rigidbody2D>()->Velocity(velocity);
        return ball;
    }

    /// A box with no body of its own above it: a static collider.
    static GameObject* Box(const std::string& name, Vector2 position, Vector2 size, int32_t layer,
                           float degrees = 0.0f, GameObject* parent = nullptr) {
        // Position is in world space even with a parent, while the size is still multiplied by the
        // scales of the object and its parents. A null parent makes a root object.
        BuildScope build;
        GameObject* box = GameObject::Create(name, parent);
        box->Layer(layer);
        box->Position(Vector3(position));
        box->Rotation(degrees);
        box->AddComponent<BoxCollider2D>()->Size(size);
        box->AddComponent<ContactRecorder>();
        return box;
    }

    /// Walls far out hold the field's extent, so bricks between them are inner ones.
    static void FarWalls() {
        Box("Wall", {-8.0f, 0.0f}, {0.2f, 16.0f}, WALL);
        Box("Wall", {8.0f, 0.0f}, {0.2f, 16.0f}, WALL);
        Box("Wall", {0.0f, -8.0f}, {16.0f, 0.2f}, WALL);
        Box("Wall", {0.0f, 8.0f}, {16.0f, 0.2f}, WALL);
    }

    static void Steps(int32_t count) {
        // Advances the physics alone. GameLoop::Tick is not involved, so objects that handlers
        // destroyed stay readable after the call. One step lasts 0.02 seconds: speed 5 moves a
        // ball by 0.1.
        for (int32_t i = 0; i < count; ++i) {
            Physics2D::Step(GameLoop::FIXED_DELTA);
        }
    }
    static Rigidbody2D* Body(GameObject* object) { return object->GetComponent<Rigidbody2D>(); }
    // Asks for the base type, so it finds a box and a circle alike.
    static Collider2D* Shape(GameObject* object) { return object->GetComponent<Collider2D>(); }
    static ContactRecorder* Reports(GameObject* object) { return object->GetComponent<ContactRecorder>(); }
    static int32_t Overlaps(Vector2 point, float radius, uint32_t mask = ~0u) {
        // The count cannot exceed the 16 slots, so this suits only scenes with fewer matches than
        // that.
        Collider2D* results[16] = {};
        return Physics2D::OverlapCircle(point, radius, mask, results, 16);
    }
};

std::string BackendName(PhysicsBackend backend) {
    return backend == PhysicsBackend::Field ? "Field" : "Box2D";
}

const auto BACKENDS = ::testing::Values(PhysicsBackend::Field, PhysicsBackend::Box2D);

class PhysicsTest : public PhysicsWorld, public ::testing::WithParamInterface<PhysicsBackend> {
  protected:
    void SetUp() override { Use(GetParam()); }
    // Guards the calls that reach into one backend: World, Fixture and Body belong to Box2D, Field
    // to the other.
    bool OnBox2D() const { return GetParam() == PhysicsBackend::Box2D; }
};

INSTANTIATE_TEST_SUITE_P(Backends, PhysicsTest, BACKENDS,
                         [](const ::testing::TestParamInfo<PhysicsBackend>& info) {
                             return BackendName(info.param);
                         });

// Pairs each backend with each speed, which gives six runs of the one test.
class BounceTest : public PhysicsWorld,
                   public ::testing::WithParamInterface<std::tuple<PhysicsBackend, float>> {
  protected:
    void SetUp() override { Use(std::get<0>(GetParam())); }
};

// Slow balls matter most: with Box2D's default restitution threshold they would stick to the wall.
TEST_P(BounceTest, BallLeavesAStaticWallAtTheSpeedItCameWith) {
    float speed = std::get<1>(GetParam());
    GameObject* ball = Ball({0.0f, 0.0f}, {speed, 0.0f});
    // Laid along its local x axis and turned upright, as the field's side walls are.
    GameObject* wall = Box("Wall", {3.0f, 0.0f}, {15.36f, 0.32f}, WALL, 90.0f);

    // The upright wall is 0.32 thick, so its near face is at 3 - 0.16 = 2.84 and the ball's centre
    // can travel 2.52. At speed 5 that takes 25.2 steps, so 25 + 20 = 45 are run: enough to hit
    // and come part of the way back.
    float gap = 3.0f - 0.16f - BALL_RADIUS;
    Steps(static_cast<int32_t>(gap / speed / GameLoop::FIXED_DELTA) + 20);

    Vector2 velocity = Body(ball)->Velocity();
    // The tolerances grow with the speed, so the slow and the fast ball are held to the same
    // relative precision.
    EXPECT_NEAR(velocity.x, -speed, speed * 1e-4f);
    EXPECT_NEAR(velocity.y, 0.0f, speed * 1e-5f);
    EXPECT_LT(ball->Position().x, gap);
    // Fatal checks, because First would return null below if no report had arrived.
    ASSERT_EQ(Reports(ball)->Count(ContactRecorder::Enter), 1);
    ASSERT_EQ(Reports(wall)->Count(ContactRecorder::Enter), 1);
    const Collision2D& hit = Reports(ball)->First(ContactRecorder::Enter)->collision;
    // A report is told from its receiver's side: collider is its own shape, the other fields
    // belong to the opposite party.
    EXPECT_EQ(hit.collider, Shape(ball));
    EXPECT_EQ(hit.otherCollider, Shape(wall));
    EXPECT_EQ(hit.otherObject, wall);
    EXPECT_TRUE(hit.hasPoint);
    EXPECT_NEAR(hit.point.x, 2.84f, 0.02f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_EQ(Reports(wall)->First(ContactRecorder::Enter)->collision.otherObject, ball);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BounceTest,
                         ::testing::Combine(BACKENDS, ::testing::Values(0.5f, 5.0f, 20.0f)),
                         [](const auto& info) {
                             return BackendName(std::get<0>(info.param)) + "_Speed" +
                                    NumberName(std::get<1>(info.param));
                         });

TEST_P(PhysicsTest, PoseIsWrittenBackAndCodeTeleportsTheBodyKeepingItsVelocity) {
    GameObject* ball = Ball({0.0f, 0.0f}, {5.0f, 0.0f});
    // The rotation is written while the constraint is on: the lock stops the physics from turning
    // the body, not the code.
    ball->Rotation(30.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(ball->Position().x, 0.1f);
    // A body with a locked rotation hands back the exact degrees it was given.
    EXPECT_EQ(ball->Rotation(), 30.0f);

    ball->Position({0.0f, 2.0f, 0.0f});
    // The body has moved before any step runs, and the move leaves its velocity alone. The next
    // step therefore starts from x = 0 and ends at 0.1 again.
    EXPECT_FLOAT_EQ(Body(ball)->Position().y, 2.0f);
    EXPECT_FLOAT_EQ(Body(ball)->Velocity().x, 5.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(ball->Position().x, 0.1f);
    EXPECT_FLOAT_EQ(ball->Position().y, 2.0f);

    if (OnBox2D()) {
        // Only Box2D turns bodies; the field's circles never need to.
        Body(ball)->Constraints(0);
        // Half a turn per second for 0.02 seconds is 3.6 degrees, which takes the ball from 30 to
        // 33.6.
        Body(ball)->Body()->SetAngularVelocity(3.14159265f);
        Steps(1);
        EXPECT_NEAR(ball->Rotation(), 33.6f, 1e-3f);
    }
}

TEST_P(PhysicsTest, ChildColliderRidesOnTheParentBodyAndReportsToBothObjects) {
    GameObject* ball = Ball({0.0f, 0.0f}, {5.0f, 0.0f});
    GameObject* probe = nullptr;
    {
        BuildScope build;
        probe = GameObject::Create("Probe", ball);
        probe->Layer(PROBE);
        // The child gets no Rigidbody2D, so its collider has to attach to the body of the nearest
        // object above it that has one.
        probe->AddComponent<CircleCollider2D>()->Radius(BALL_RADIUS);
        probe->AddComponent<ContactRecorder>();
    }
    GameObject* brick = Box("Brick", {3.0f, 0.0f}, {1.28f, 0.64f}, BRICK);

    EXPECT_EQ(Shape(probe)->AttachedRigidbody(), Body(ball));
    EXPECT_EQ(Shape(probe)->BodyObject(), ball);
    if (OnBox2D()) {
        EXPECT_EQ(Shape(probe)->Fixture()->GetBody(), Body(ball)->Body());
        // One body for the ball and one for the static brick; the probe must not bring a third.
        EXPECT_EQ(Physics2D::World().GetBodyCount(), 2);
    } else {
        EXPECT_EQ(Shape(probe)->Field()->body, Body(ball)->Field());
    }

    // The brick's near face is at 3 - 0.64 = 2.36, so contact comes with the ball's centre at
    // 2.04, in the 21st step.
    Steps(40);

    ASSERT_EQ(Reports(probe)->Count(ContactRecorder::Enter), 1);
    ASSERT_EQ(Reports(ball)->Count(ContactRecorder::Enter), 1);
    ASSERT_EQ(Reports(brick)->Count(ContactRecorder::Enter), 1);
    // Both the probe and the ball that carries the body hear of the hit, and both are told that
    // the probe's shape made it. The brick likewise is told of the probe, not of the ball.
    for (GameObject* receiver : {probe, ball}) {
        const Collision2D& hit = Reports(receiver)->First(ContactRecorder::Enter)->collision;
        EXPECT_EQ(hit.collider, Shape(probe));
        EXPECT_EQ(hit.otherObject, brick);
    }
    EXPECT_EQ(Reports(brick)->First(ContactRecorder::Enter)->collision.otherObject, probe);
    // The solid probe makes the whole ball bounce off the brick its own layer would pass.
    EXPECT_LT(Body(ball)->Velocity().x, 0.0f);
}

// The body has flown before the probe comes, so what it meets is read again for the probe.
TEST_P(PhysicsTest, ChildColliderAddedInFlightMeetsWhatItsLayerMeets) {
    GameObject* ball = Ball({0.0f, 0.0f}, {5.0f, 0.0f});
    GameObject* brick = Box("Brick", {3.0f, 0.0f}, {1.28f, 0.64f}, BRICK);
    Steps(5);
    {
        BuildScope build;
        GameObject* probe = GameObject::Create("Probe", ball);
        probe->Layer(PROBE);
        probe->AddComponent<CircleCollider2D>()->Radius(BALL_RADIUS);
    }
    Steps(40);

    EXPECT_EQ(Reports(brick)->Count(ContactRecorder::Enter), 1);
    EXPECT_LT(Body(ball)->Velocity().x, 0.0f);
}

TEST_P(PhysicsTest, ChildColliderSitsAtItsOffsetInTheTurnedBody) {
    GameObject* ball = Ball({0.0f, 0.0f}, {});
    ball->Rotation(90.0f);
    {
        BuildScope build;
        GameObject* probe = GameObject::Create("Probe", ball);
        probe->Layer(PROBE);
        // One unit along the parent's x axis; with the parent turned by 90 degrees it lies at (0,
        // 1) in the world.
        probe->LocalPosition({1.0f, 0.0f, 0.0f});
        probe->AddComponent<CircleCollider2D>()->Radius(0.1f);
    }
    uint32_t probes = 1u << PROBE;
    Collider2D* found[2] = {};
    // The probe is found at the turned position, and the next query proves it is not at the
    // unturned one. The mask keeps the ball's own circle out of both counts.
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 1.0f}, 0.05f, probes, found, 2), 1);
    EXPECT_EQ(Physics2D::OverlapCircle({1.0f, 0.0f}, 0.05f, probes, found, 2), 0);
}

// The step writes poses back body by body, reading each parent's pose once for its children in a
// row: a body written back in between moves the parent the later children are read against.
TEST_P(PhysicsTest, BodiesUnderAMovingTurnedScaledBodyAreWrittenBackWhereTheirBodiesAre) {
    auto rider = [](const char* name, GameObject* parent, Vector2 position) {
        BuildScope build;
        GameObject* object = GameObject::Create(name, parent);
        object->Layer(BALL);
        object->Position(Vector3(position));
        object->AddComponent<Rigidbody2D>()->Constraints(RigidbodyConstraints2D::FreezeRotation);
        object->AddComponent<CircleCollider2D>()->Radius(BALL_RADIUS);
        return object;
    };
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->Position({1.0f, 2.0f, 0.0f});
    carrier->Rotation(90.0f);
    carrier->LocalScale({2.0f, 0.5f, 1.0f});
    // Made before the carrier's body, so it is written back first, against the carrier's pose
    // before the step.
    rider("Before", carrier, {3.0f, 2.0f});
    {
        BuildScope build;
        carrier->AddComponent<Rigidbody2D>()->Constraints(RigidbodyConstraints2D::FreezeRotation);
    }
    GameObject* after = rider("After", carrier, {1.0f, 5.0f});
    GameObject* sibling = rider("Sibling", carrier, {-2.0f, 2.0f});
    Body(carrier)->Velocity({5.0f, 0.0f});
    Body(after)->Velocity({-5.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(carrier->Position().x, 1.1f, 1e-5f);
    for (GameObject* object : {after, sibling}) {
        SCOPED_TRACE(object->Name());
        Vector2 body = Body(object)->Position();
        EXPECT_NEAR(object->Position().x, body.x, 1e-5f);
        EXPECT_NEAR(object->Position().y, body.y, 1e-5f);
    }
    EXPECT_NEAR(after->Position().x, 0.9f, 1e-5f);
    EXPECT_NEAR(sibling->Position().x, -2.0f, 1e-5f);
}

// One pair of layers and whether colliders on them should react to each other. The mover becomes a
// ball with a body, the standing one a static box.
struct MatrixCase {
    int32_t mover;
    int32_t standing;
    bool meets;
};

class LayerMatrixTest : public PhysicsWorld,
                        public ::testing::WithParamInterface<std::tuple<PhysicsBackend, MatrixCase>> {
  protected:
    void SetUp() override { Use(std::get<0>(GetParam())); }
};

TEST_P(LayerMatrixTest, OnlyTheNamedPairsMeet) {
    MatrixCase c = std::get<1>(GetParam());
    GameObject* mover = Ball({0.0f, 0.0f}, {5.0f, 0.0f}, c.mover);
    GameObject* standing = Box("Standing", {2.0f, 0.0f}, {0.64f, 0.64f}, c.standing);
    Steps(60);

    EXPECT_EQ(Physics2D::LayersMeet(c.mover, c.standing), c.meets);
    EXPECT_EQ(Body(mover)->Velocity().x < 0.0f, c.meets);
    EXPECT_EQ(Reports(mover)->Count(ContactRecorder::Enter), c.meets ? 1 : 0);
    EXPECT_EQ(Reports(standing)->Count(ContactRecorder::Enter), c.meets ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, LayerMatrixTest,
    ::testing::Combine(BACKENDS,
                       ::testing::Values(MatrixCase{BALL, WALL, true}, MatrixCase{BALL, BRICK, false},
                                         MatrixCase{PROBE, BRICK, true}, MatrixCase{PROBE, WALL, false},
                                         MatrixCase{SHARD, WALL, true}, MatrixCase{SHARD, BRICK, true},
                                         MatrixCase{SHARD, BALL, false}, MatrixCase{BALL, BALL, false},
                                         MatrixCase{0, 0, false})),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so layers are spelled out, as
        // in Field_BallOnWall. Layer 0 falls to the default case.
        const auto layer = [](int32_t value) {
            switch (value) {
                case WALL:
                    return "Wall";
                case BRICK:
                    return "Brick";
                case BALL:
                    return "Ball";
                case PROBE:
                    return "Probe";
                case SHARD:
                    return "Shard";
                default:
                    return "Default";
            }
        };
        const MatrixCase& c = std::get<1>(info.param);
        return BackendName(std::get<0>(info.param)) + "_" + layer(c.mover) + "On" + layer(c.standing);
    });

TEST_P(PhysicsTest, ChangedLayerMaskTakesEffectOnExistingColliders) {
    // At rest against the brick: only a refiltered pair can start touching.
    GameObject* ball = Ball({2.0f - 0.32f - BALL_RADIUS, 0.0f}, {});
    Box("Brick", {2.0f, 0.0f}, {0.64f, 0.64f}, BRICK);
    Steps(1);
    EXPECT_EQ(Reports(ball)->entries.size(), 0u);

    // Both sides must name the other before the pair meets.
    Physics2D::SetLayerCollisionMask(BALL, Physics2D::LayerCollisionMask(BALL) | (1u << BRICK));
    EXPECT_FALSE(Physics2D::LayersMeet(BALL, BRICK));
    Physics2D::SetLayerCollisionMask(BRICK, Physics2D::LayerCollisionMask(BRICK) | (1u << BALL));
    EXPECT_TRUE(Physics2D::LayersMeet(BALL, BRICK));
    // The world pairs the touched proxies at the end of the next step; they touch in the one after.
    Steps(2);
    EXPECT_EQ(Reports(ball)->Count(ContactRecorder::Enter), 1);

    int32_t stays = Reports(ball)->Count(ContactRecorder::Stay);
    Physics2D::SetLayerCollisionMask(BALL, 1u << WALL);
    Steps(2);
    EXPECT_EQ(Reports(ball)->Count(ContactRecorder::Stay), stays);

    // A fresh world knows nothing of the pairs: every layer meets every layer until they are named again.
    Physics2D::Reset();
    EXPECT_TRUE(Physics2D::LayersMeet(BALL, BALL));
    EXPECT_EQ(Physics2D::LayerCollisionMask(BRICK), ~0u);
    Physics2D::SetLayerMatrix(TestLayers());
    EXPECT_FALSE(Physics2D::LayersMeet(BALL, BRICK));
    EXPECT_EQ(Physics2D::LayerCollisionMask(BRICK), (1u << PROBE) | (1u << SHARD));
}

TEST_P(PhysicsTest, TriggerReportsItsEntryWithoutAPointAndLetsTheBodyPass) {
    GameObject* probe = Ball({0.0f, 0.0f}, {5.0f, 0.0f}, PROBE);
    // These two layers do meet, so a solid probe would bounce here; the trigger flag alone lets it
    // through.
    Shape(probe)->IsTrigger(true);
    GameObject* brick = Box("Brick", {2.0f, 0.0f}, {0.64f, 0.64f}, BRICK);
    Steps(60);

    EXPECT_FLOAT_EQ(Body(probe)->Velocity().x, 5.0f);
    // Sixty steps of 0.1 take it to about 6, well past the brick's far side at 2.32.
    EXPECT_GT(probe->Position().x, 4.0f);
    EXPECT_EQ(Reports(probe)->Count(ContactRecorder::Enter), 0);
    EXPECT_EQ(Reports(probe)->Count(ContactRecorder::Stay), 0);
    // One trigger is enough for both parties to get the trigger report, though the brick itself is
    // solid, and neither gets an enter for it.
    ASSERT_EQ(Reports(probe)->Count(ContactRecorder::Trigger), 1);
    ASSERT_EQ(Reports(brick)->Count(ContactRecorder::Trigger), 1);
    const Collision2D& entry = Reports(probe)->First(ContactRecorder::Trigger)->collision;
    EXPECT_FALSE(entry.hasPoint);
    EXPECT_EQ(entry.otherObject, brick);
    EXPECT_EQ(Reports(brick)->First(ContactRecorder::Trigger)->collision.otherObject, probe);
}

TEST_P(PhysicsTest, SwitchingTriggerModeAtRunTimeStartsContactsAfresh) {
    // At rest and just touching the brick, so only the mode decides what is reported.
    GameObject* probe = Ball({2.0f - 0.32f - BALL_RADIUS, 0.0f}, {}, PROBE);
    GameObject* brick = Box("Brick", {2.0f, 0.0f}, {0.64f, 0.64f}, BRICK);
    ContactRecorder* reports = Reports(probe);

    Steps(1);
    EXPECT_EQ(reports->Count(ContactRecorder::Enter), 1);
    // Nothing moves between the steps. Each switch has to end the running contact, so the
    // following step reports a new one of the new kind: enter, trigger, enter.
    Shape(probe)->IsTrigger(true);
    Steps(1);
    EXPECT_EQ(reports->Count(ContactRecorder::Trigger), 1);
    Shape(probe)->IsTrigger(false);
    Steps(1);
    EXPECT_EQ(reports->Count(ContactRecorder::Enter), 2);
    EXPECT_EQ(reports->Count(ContactRecorder::Trigger), 1);
    EXPECT_EQ(Reports(brick)->Count(ContactRecorder::Enter), 2);
}

TEST_P(PhysicsTest, StayFollowsFromTheStepAfterTheEnterWhileTheyTouch) {
    GameObject* ball = Ball({2.0f - 0.32f - BALL_RADIUS, 0.0f}, {});
    GameObject* wall = Box("Wall", {2.0f, 0.0f}, {0.64f, 0.64f}, WALL);
    ContactRecorder* reports = Reports(ball);

    Steps(1);
    EXPECT_EQ(reports->Count(ContactRecorder::Enter), 1);
    // The step that reports the enter gives no stay. Each later step in touch adds one: one step,
    // then three more, makes four.
    EXPECT_EQ(reports->Count(ContactRecorder::Stay), 0);
    Steps(1);
    EXPECT_EQ(reports->Count(ContactRecorder::Stay), 1);
    Steps(3);
    EXPECT_EQ(reports->Count(ContactRecorder::Enter), 1);
    EXPECT_EQ(reports->Count(ContactRecorder::Stay), 4);
    EXPECT_EQ(Reports(wall)->Count(ContactRecorder::Stay), 4);
    const Collision2D& stay = reports->First(ContactRecorder::Stay)->collision;
    EXPECT_EQ(stay.otherObject, wall);
    EXPECT_TRUE(stay.hasPoint);

    // Once apart, the stays end.
    Body(ball)->Velocity({-5.0f, 0.0f});
    // Two steps let the contact come apart before the reference count is taken; after that not a
    // single stay may follow.
    Steps(2);
    int32_t stays = reports->Count(ContactRecorder::Stay);
    Steps(3);
    EXPECT_EQ(reports->Count(ContactRecorder::Stay), stays);
}

// Reports pass by the hooks a class leaves empty, each kind on its own: a component that only
// hears stays still gets every one after the enter went by it, and one added later hears too.
TEST_P(PhysicsTest, AComponentHearsTheKindsOfReportItOverridesWhateverItLeavesEmpty) {
    GameObject* ball = Ball({2.0f - 0.32f - BALL_RADIUS, 0.0f}, {});
    Box("Wall", {2.0f, 0.0f}, {0.64f, 0.64f}, WALL);
    auto* early = ball->AddComponent<StayCounter>();

    Steps(3);
    EXPECT_EQ(Reports(ball)->Count(ContactRecorder::Enter), 1);
    EXPECT_EQ(early->stays, 2);
    auto* late = ball->AddComponent<StayCounter>();
    Steps(2);
    EXPECT_EQ(early->stays, 4);
    EXPECT_EQ(late->stays, 2);
    EXPECT_EQ(Reports(ball)->Count(ContactRecorder::Stay), 4);
}

TEST_P(PhysicsTest, OverlapCircleFiltersByMaskTestsRealShapesAndHonoursCapacity) {
    for (int32_t i = 0; i < 5; ++i) {
        // Centres 1.28 apart with boxes 1.28 wide form an unbroken row from x = -3.2 to 3.2.
        Box("Brick", {-2.56f + 1.28f * static_cast<float>(i), 0.0f}, {1.28f, 0.64f}, BRICK);
    }
    Box("Wall", {0.0f, 1.0f}, {10.0f, 0.32f}, WALL);
    GameObject* probe = Ball({0.0f, -1.0f}, {}, PROBE);
    Shape(probe)->IsTrigger(true);

    EXPECT_EQ(Overlaps({0.0f, 0.0f}, 3.5f, 1u << BRICK), 5);
    EXPECT_EQ(Overlaps({0.0f, 0.0f}, 3.5f, (1u << BRICK) | (1u << WALL)), 6);
    // The seventh hit is the probe: a trigger is found by the query just as solid colliders are.
    EXPECT_EQ(Overlaps({0.0f, 0.0f}, 3.5f), 7);
    EXPECT_EQ(Overlaps({0.0f, 0.0f}, 3.5f, 1u << PROBE), 1);
    EXPECT_EQ(Overlaps({0.0f, 0.0f}, 3.5f, 1u << SHARD), 0);

    // Near the corner of the last brick: the boxes overlap, the shapes only at the larger radius.
    EXPECT_EQ(Overlaps({3.4f, 0.52f}, 0.25f), 0);
    EXPECT_EQ(Overlaps({3.4f, 0.52f}, 0.3f), 1);

    // The fourth slot holds a marker and the call is told of only three. With five bricks in reach
    // it must return 3 and leave the marker alone.
    Collider2D* results[4] = {};
    Collider2D* untouched = Shape(probe);
    results[3] = untouched;
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, 3.5f, 1u << BRICK, results, 3), 3);
    EXPECT_EQ(results[3], untouched);
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_NE(results[i], nullptr);
        EXPECT_EQ(results[i]->gameObject()->Layer(), BRICK);
    }
}

TEST_P(PhysicsTest, RaycastReturnsTheClosestHitOnTheMaskedLayers) {
    GameObject* near = Box("Near", {3.0f, 0.0f}, {0.64f, 0.64f}, BRICK);
    GameObject* far = Box("Far", {6.0f, 0.0f}, {0.32f, 4.0f}, WALL);
    Box("Behind", {-3.0f, 0.0f}, {0.64f, 0.64f}, BRICK);

    // The direction has length 2 on purpose. The distance must still come out in world units, 3 -
    // 0.32 = 2.68, not halved.
    RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {2.0f, 0.0f}, 20.0f, 768);
    ASSERT_EQ(hit.collider, Shape(near));
    EXPECT_NEAR(hit.point.x, 2.68f, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.68f, 1e-4f);

    // With bricks masked out the ray passes through the nearer box and stops at the wall's face, 6
    // - 0.16 = 5.84.
    hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, 1u << WALL);
    ASSERT_EQ(hit.collider, Shape(far));
    EXPECT_NEAR(hit.distance, 5.84f, 1e-4f);

    // Three ways to miss: a range that ends before 2.68, a layer nobody is on, and a direction
    // with nothing in it. A miss is a null collider.
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 2.0f, 768).collider, nullptr);
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, 1u << BALL).collider, nullptr);
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 1.0f}, 20.0f, 768).collider, nullptr);
}

// Bricks edge to edge with gaps, as a level lays them, and boxes of other sizes across their
// rows and columns: whichever way a ray points, it meets first the box that a plain walk over
// all of them finds nearest.
TEST_P(PhysicsTest, RaycastMeetsTheNearestBoxWhicheverWayItPoints) {
    constexpr float W = 1.28f;
    constexpr float H = 0.64f;
    struct Placed {
        GameObject* object;
        Vector2 centre;
        Vector2 half;
    };
    std::vector<Placed> boxes;
    auto place = [&](Vector2 centre, Vector2 size) {
        boxes.push_back({Box("Box", centre, size, BRICK), centre, size * 0.5f});
    };
    std::vector<Vector2> gaps;
    for (int32_t row = 0; row < 12; ++row) {
        for (int32_t col = 0; col < 6; ++col) {
            const Vector2 centre{(static_cast<float>(col) - 2.5f) * W, (static_cast<float>(row) - 5.5f) * H};
            if ((row * 7 + col * 3) % 5 == 0) {
                gaps.push_back(centre + Vector2(0.13f, 0.07f));
            } else {
                place(centre, {W, H});
            }
        }
    }
    // Boxes of every size at random across the bricks' rows and columns and beyond them, and
    // rays from random points between them.
    uint32_t state = 12345u;
    auto unit = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int32_t i = 0; i < 40; ++i) {
        place({(unit() - 0.5f) * 14.0f, (unit() - 0.5f) * 14.0f},
              {0.05f + unit() * 2.0f, 0.05f + unit() * 2.0f});
    }
    auto inside = [&boxes](Vector2 point) {
        return std::any_of(boxes.begin(), boxes.end(), [point](const Placed& box) {
            return std::fabs(point.x - box.centre.x) <= box.half.x &&
                   std::fabs(point.y - box.centre.y) <= box.half.y;
        });
    };
    std::vector<Vector2> origins;
    std::copy_if(gaps.begin(), gaps.end(), std::back_inserter(origins),
                 [&](Vector2 gap) { return !inside(gap); });
    while (origins.size() < 300) {
        const Vector2 point{(unit() - 0.5f) * 16.0f, (unit() - 0.5f) * 16.0f};
        if (!inside(point)) {
            origins.push_back(point);
        }
    }

    // Where the ray from origin along unit enters the axis-aligned box, or a negative number.
    auto enters = [](const Placed& box, Vector2 origin, Vector2 unit, float length) {
        float enter = 0.0f;
        float leave = length;
        bool entered = false;
        const float from[2] = {origin.x - box.centre.x, origin.y - box.centre.y};
        const float along[2] = {unit.x, unit.y};
        const float half[2] = {box.half.x, box.half.y};
        for (int32_t axis = 0; axis < 2; ++axis) {
            if (along[axis] == 0.0f) {
                if (std::fabs(from[axis]) > half[axis]) {
                    return -1.0f;
                }
                continue;
            }
            const float a = (-half[axis] - from[axis]) / along[axis];
            const float b = (half[axis] - from[axis]) / along[axis];
            if (std::min(a, b) > enter) {
                enter = std::min(a, b);
                entered = true;
            }
            leave = std::min(leave, std::max(a, b));
        }
        return entered && enter <= leave ? enter : -1.0f;
    };
    std::vector<Vector2> directions = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
    for (int32_t i = 0; i < 60; ++i) {
        const float angle = unit() * 360.0f * DEG2RAD;
        directions.push_back({std::cos(angle), std::sin(angle)});
    }
    constexpr float LENGTH = 20.0f;
    for (Vector2 origin : origins) {
        for (Vector2 direction : directions) {
            const Vector2 unit = direction.Normalized();
            const Placed* nearest = nullptr;
            float nearestAt = LENGTH;
            for (const Placed& box : boxes) {
                const float at = enters(box, origin, unit, LENGTH);
                if (at >= 0.0f && at <= nearestAt) {
                    nearest = &box;
                    nearestAt = at;
                }
            }
            SCOPED_TRACE(testing::Message()
                         << "from " << origin.x << ", " << origin.y << " along " << unit.x << ", " << unit.y);
            const RaycastHit2D hit = Physics2D::Raycast(origin, unit, LENGTH, 1u << BRICK);
            ASSERT_EQ(hit.collider, nearest == nullptr ? nullptr : Shape(nearest->object));
            if (nearest != nullptr) {
                EXPECT_NEAR(hit.distance, nearestAt, 1e-4f);
            }
        }
    }
}

// The far box is the tall one that the ray passes first; the near one starts just past the
// row of the field where the ray set out, and the ray meets it before the tall one's side.
TEST_P(PhysicsTest, RaycastMeetsABoxJustPastTheRowWhereItFoundAFartherOne) {
    Box("Corner", {0.1f, 0.1f}, {0.2f, 0.2f}, BRICK);
    Box("Tall", {2.1f, 0.55f}, {0.2f, 0.9f}, BRICK);
    GameObject* near = Box("Near", {1.945f, 0.775f}, {0.09f, 0.25f}, BRICK);
    const Vector2 unit = Vector2(1.0f, 1.0f).Normalized();
    const Vector2 origin = Vector2(1.97f, 0.65f) - unit * 0.4f;

    const RaycastHit2D hit = Physics2D::Raycast(origin, unit, 20.0f, 1u << BRICK);
    ASSERT_EQ(hit.collider, Shape(near));
    EXPECT_NEAR(hit.distance, 0.4f, 1e-4f);
}

TEST_P(PhysicsTest, FrozenBodyStaysInPlaceUntilThawed) {
    GameObject* ball = Ball({0.0f, 0.0f}, {3.0f, 4.0f});
    Rigidbody2D* body = Body(ball);
    body->Constraints(RigidbodyConstraints2D::FreezeAll);
    // The freeze does not store the velocity for later: it is zero after the step, so a thawed
    // body needs a new one.
    Steps(1);
    EXPECT_EQ(ball->Position(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(body->Velocity(), Vector2(0.0f, 0.0f));

    // Velocity written while frozen is dropped by the step.
    body->Velocity({5.0f, 0.0f});
    Steps(5);
    EXPECT_EQ(ball->Position(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(body->Velocity(), Vector2(0.0f, 0.0f));

    body->Constraints(RigidbodyConstraints2D::FreezeRotation);
    body->Velocity({5.0f, 0.0f});
    Steps(1);
    EXPECT_FLOAT_EQ(ball->Position().x, 0.1f);

    // Freezing one axis acts on that axis alone. The x speed of 3 is dropped and x stays at 0.1,
    // while y moves by 4 * 0.02 = 0.08.
    body->Constraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
    body->Velocity({3.0f, 4.0f});
    Steps(1);
    EXPECT_FLOAT_EQ(ball->Position().x, 0.1f);
    EXPECT_FLOAT_EQ(ball->Position().y, 0.08f);
    EXPECT_EQ(body->Velocity(), Vector2(0.0f, 4.0f));
}

TEST_P(PhysicsTest, FrozenBodyIsNotPushedOutOfAnOverlap) {
    // The ball's edge reaches 1.82 and the wall begins at 1.68, so they overlap by 0.14. A free
    // ball would be pushed out; a frozen one stays but the contact is still reported.
    GameObject* ball = Ball({1.5f, 0.0f}, {});
    Body(ball)->Constraints(RigidbodyConstraints2D::FreezeAll);
    GameObject* wall = Box("Wall", {2.0f, 0.0f}, {0.64f, 0.64f}, WALL);
    Steps(3);
    EXPECT_EQ(ball->Position(), Vector3(1.5f, 0.0f, 0.0f));
    EXPECT_EQ(Reports(wall)->Count(ContactRecorder::Enter), 1);
}

TEST_P(PhysicsTest, AddForceActsOverOneStep) {
    GameObject* ball = Ball({0.0f, 0.0f}, {});
    Rigidbody2D* body = Body(ball);
    float mass = body->Mass();
    // The default mass is the circle's area at density 1, about 0.322.
    EXPECT_NEAR(mass, 3.14159265f * BALL_RADIUS * BALL_RADIUS, 1e-5f);

    body->AddForce({2.0f, -1.0f});
    Steps(1);
    Vector2 velocity = body->Velocity();
    EXPECT_NEAR(velocity.x, 2.0f / mass * GameLoop::FIXED_DELTA, 1e-5f);
    EXPECT_NEAR(velocity.y, -1.0f / mass * GameLoop::FIXED_DELTA, 1e-5f);
    Steps(1);
    // The force is used up by the step it was given for; the next step must not add it again.
    EXPECT_EQ(body->Velocity(), velocity);
    EXPECT_GT(ball->Position().x, 0.0f);
}

TEST_P(PhysicsTest, SetMassHoldsWhileCollidersComeAndGo) {
    GameObject* ball = Ball({0.0f, 0.0f}, {});
    Rigidbody2D* body = Body(ball);
    // A mass set by code has to outlive the changes below. Box2D works out a body's mass anew when
    // a fixture is added or its rotation lock changes, so the set value must be put back each
    // time.
    body->Mass(1.0f);
    GameObject* probe = GameObject::Create("Probe", ball);
    probe->Layer(PROBE);
    probe->AddComponent<CircleCollider2D>()->Radius(BALL_RADIUS);
    Shape(ball)->IsTrigger(true);
    body->Constraints(RigidbodyConstraints2D::FreezeAll);
    body->Constraints(RigidbodyConstraints2D::FreezeRotation);
    EXPECT_FLOAT_EQ(body->Mass(), 1.0f);

    body->AddForce({3.0f, 0.0f});
    Steps(1);
    // With the mass at 1 the speed is simply 3 * 0.02 = 0.06; a mass taken from the shapes would
    // give another result.
    EXPECT_FLOAT_EQ(body->Velocity().x, 3.0f * GameLoop::FIXED_DELTA);
}

TEST_P(PhysicsTest, DespawnedObjectsNeitherCollideNorShowInQueries) {
    Prefab brickTemplate{"Brick", [](GameObject* parent) {
                             GameObject* brick = GameObject::Create("Brick", parent);
                             brick->Layer(BRICK);
                             // The template places the brick, so a pooled one must come back to x
                             // = 2 each time it is spawned.
                             brick->LocalPosition({2.0f, 0.0f, 0.0f});
                             brick->AddComponent<BoxCollider2D>()->Size({0.64f, 0.64f});
                             brick->AddComponent<ContactRecorder>();
                             return brick;
                         }};
    GameObject* brick = ObjectPool::Spawn(brickTemplate, nullptr);
    EXPECT_EQ(Overlaps({2.0f, 0.0f}, 0.1f), 1);
    ObjectPool::Despawn(brick);
    // Checked with no step in between: a despawned collider has to leave the queries immediately.
    EXPECT_EQ(Overlaps({2.0f, 0.0f}, 0.1f), 0);
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, ~0u).collider, nullptr);

    GameObject* probe = Ball({0.0f, 0.0f}, {5.0f, 0.0f}, PROBE);
    // Thirty steps carry the probe to about 3, straight through the spot where the brick would
    // have stopped it at 1.36.
    Steps(30);
    EXPECT_GT(probe->Position().x, 2.5f);
    EXPECT_EQ(Reports(probe)->entries.size(), 0u);

    // Handed out again, the same object is solid where its template puts it.
    EXPECT_EQ(ObjectPool::Spawn(brickTemplate, nullptr), brick);
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, ~0u).collider, Shape(brick));
    // The teleport keeps the speed of 5, so the same run is repeated, this time against a solid
    // brick.
    probe->Position({0.0f, 0.0f, 0.0f});
    Steps(30);
    EXPECT_EQ(Reports(brick)->Count(ContactRecorder::Enter), 1);
    EXPECT_LT(Body(probe)->Velocity().x, 0.0f);
}

TEST_P(PhysicsTest, BrickSwitchedOffAmongOthersGivesUpOnlyItsOwnPlace) {
    // The two small bricks share a cell.
    FarWalls();
    GameObject* off = Box("Brick", {1.7f, 0.0f}, {0.2f, 0.2f}, BRICK);
    GameObject* neighbour = Box("Brick", {2.0f, -0.3f}, {0.2f, 0.2f}, BRICK);
    EXPECT_EQ(Overlaps({1.7f, 0.0f}, 0.05f), 1);

    off->SetActive(false);
    EXPECT_EQ(Overlaps({1.7f, 0.0f}, 0.05f), 0);
    EXPECT_EQ(Overlaps({2.0f, -0.3f}, 0.05f), 1);
    GameObject* passing = Ball({0.0f, 0.2f}, {5.0f, 0.0f}, PROBE);
    Steps(30);
    EXPECT_GT(passing->Position().x, 2.5f);
    EXPECT_EQ(Reports(passing)->entries.size(), 0u);

    GameObject* stopped = Ball({0.0f, -0.3f}, {5.0f, 0.0f}, PROBE);
    Steps(30);
    EXPECT_EQ(Reports(neighbour)->Count(ContactRecorder::Enter), 1);
    EXPECT_LT(Body(stopped)->Velocity().x, 0.0f);

    off->SetActive(true);
    EXPECT_EQ(Overlaps({1.7f, 0.0f}, 0.05f), 1);
    passing->Position({0.0f, 0.2f, 0.0f});
    Steps(30);
    EXPECT_EQ(Reports(off)->Count(ContactRecorder::Enter), 1);
    EXPECT_LT(Body(passing)->Velocity().x, 0.0f);
}

// Balls already fly when the brick goes, so what the field knows of its cells from before has to
// let go of that brick alone, and only once, though it is switched off twice over.
TEST_P(PhysicsTest, BrickSwitchedOffWhileBallsFlyLeavesItsCellmateSolid) {
    FarWalls();
    GameObject* off = Box("Brick", {1.7f, 0.0f}, {0.2f, 0.2f}, BRICK);
    GameObject* neighbour = Box("Brick", {2.0f, -0.3f}, {0.2f, 0.2f}, BRICK);
    GameObject* early = Ball({0.0f, 0.2f}, {5.0f, 0.0f}, PROBE);
    Steps(30);
    EXPECT_EQ(Reports(off)->Count(ContactRecorder::Enter), 1);

    Shape(off)->enabled(false);
    off->SetActive(false);
    early->Position({0.0f, 0.2f, 0.0f});
    Body(early)->Velocity({5.0f, 0.0f});
    GameObject* stopped = Ball({0.0f, -0.3f}, {5.0f, 0.0f}, PROBE);
    Steps(30);
    EXPECT_GT(early->Position().x, 2.5f);
    EXPECT_EQ(Reports(off)->Count(ContactRecorder::Enter), 1);
    EXPECT_EQ(Reports(neighbour)->Count(ContactRecorder::Enter), 1);
    EXPECT_LT(Body(stopped)->Velocity().x, 0.0f);
}

TEST_P(PhysicsTest, InactiveBodyHoldsStillAndComesBackWhereItsObjectIs) {
    GameObject* ball = Ball({0.0f, 0.0f}, {5.0f, 0.0f});
    ball->SetActive(false);
    EXPECT_EQ(Overlaps({0.0f, 0.0f}, 0.1f), 0);
    Steps(10);
    EXPECT_EQ(ball->Position().x, 0.0f);

    // Moved while inactive. The body has to take the new position when it comes back, and since it
    // kept its speed of 5 one step leads from -1 to -0.9.
    ball->Position({-1.0f, 1.0f, 0.0f});
    ball->SetActive(true);
    EXPECT_EQ(Overlaps({-1.0f, 1.0f}, 0.1f), 1);
    Steps(1);
    EXPECT_FLOAT_EQ(ball->Position().x, -0.9f);
    EXPECT_FLOAT_EQ(ball->Position().y, 1.0f);
}

TEST_P(PhysicsTest, StaticColliderFollowsItsObjectWhenCodeMovesOrTurnsIt) {
    GameObject* brick = Box("Brick", {3.0f, 0.0f}, {2.0f, 0.1f}, BRICK);
    // No step runs before the queries, so the static collider must follow the write directly.
    brick->Position({-3.0f, 0.0f, 0.0f});
    EXPECT_EQ(Overlaps({3.0f, 0.0f}, 0.05f), 0);
    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {-1.0f, 0.0f}, 20.0f, ~0u).collider, Shape(brick));

    brick->Rotation(90.0f);
    // Turned upright, the 2.0 by 0.1 brick reaches one unit up and down but only 0.05 to each
    // side. The first point lies inside it now, the second only did before the turn.
    EXPECT_EQ(Overlaps({-3.0f, 0.9f}, 0.05f), 1);
    EXPECT_EQ(Overlaps({-2.1f, 0.0f}, 0.05f), 0);

    // A ball meets the brick where it now stands.
    GameObject* probe = Ball({-3.0f, -3.0f}, {0.0f, 5.0f}, PROBE);
    Steps(30);
    EXPECT_EQ(Reports(probe)->Count(ContactRecorder::Enter), 1);
    EXPECT_LT(Body(probe)->Velocity().y, 0.0f);
}

TEST_P(PhysicsTest, ColliderSizeFollowsTheLossyScale) {
    GameObject* gems = Box("Gems", {0.0f, 0.0f}, {1.28f, 0.64f}, BRICK);
    gems->LocalScale({4.0f, 4.0f, 1.0f});
    // Scaled by 4, the box reaches 2.56 sideways and 1.28 upwards, so the first point is inside
    // and x = 2.7 is outside.
    EXPECT_EQ(Overlaps({2.5f, 1.2f}, 0.01f), 1);
    EXPECT_EQ(Overlaps({2.7f, 0.0f}, 0.01f), 0);

    // A pooled brick handed out again at its usual size.
    gems->LocalScale({1.0f, 1.0f, 1.0f});
    EXPECT_EQ(Overlaps({2.5f, 0.0f}, 0.01f), 0);
    EXPECT_EQ(Overlaps({0.6f, 0.0f}, 0.01f), 1);

    GameObject* parent = GameObject::Create("Scaled");
    parent->LocalScale({2.0f, 2.0f, 1.0f});
    // Scales multiply down the tree: 2 * 2 across and 2 * 1 up make the unit box 4 by 2, reaching
    // from x = 8 to 12 and one unit up and down.
    Box("Child", {10.0f, 0.0f}, {1.0f, 1.0f}, BRICK, 0.0f, parent)->LocalScale({2.0f, 1.0f, 1.0f});
    EXPECT_EQ(Overlaps({11.9f, 0.0f}, 0.01f), 1);
    EXPECT_EQ(Overlaps({12.1f, 0.0f}, 0.01f), 0);
    EXPECT_EQ(Overlaps({10.0f, 0.9f}, 0.01f), 1);
    EXPECT_EQ(Overlaps({10.0f, 1.1f}, 0.01f), 0);

    GameObject* round = GameObject::Create("Round");
    round->Position({-10.0f, 0.0f, 0.0f});
    // A circle cannot stretch, so it takes the larger of the two scales: 0.5 * 3 = 1.5. Its edge
    // is then at x = -8.5, although x itself is not scaled.
    round->LocalScale({1.0f, 3.0f, 1.0f});
    round->AddComponent<CircleCollider2D>()->Radius(0.5f);
    EXPECT_EQ(Overlaps({-8.6f, 0.0f}, 0.01f), 1);
    EXPECT_EQ(Overlaps({-8.4f, 0.0f}, 0.01f), 0);
}

TEST_P(PhysicsTest, ReportToAnObjectDestroyedByAnEarlierHandlerIsDropped) {
    GameObject* ball = Ball({0.0f, 0.0f}, {5.0f, 0.0f});
    GameObject* wall = Box("Wall", {2.0f, 0.0f}, {0.64f, 0.64f}, WALL);
    // Added after the recorder that Ball and Box attach, so the side that hears first has its
    // report noted.
    Destroyer* ballSide = ball->AddComponent<Destroyer>();
    Destroyer* wallSide = wall->AddComponent<Destroyer>();
    Steps(30);
    // Whichever side hears first destroys the other, whose half of the report is then dropped.
    EXPECT_EQ(ballSide->enters + wallSide->enters, 1);
    EXPECT_EQ(Reports(ball)->entries.size() + Reports(wall)->entries.size(), 1u);
    // Exactly one of the two is destroyed; neither both nor none would pass.
    EXPECT_TRUE(ball->IsDestroyed() != wall->IsDestroyed());
}

// The box, handed out again by its first report, hears neither report after it; the balls hear
// theirs, marked as about a box that is gone, as a ball hears a brick an earlier hit broke.
TEST_P(PhysicsTest, ReportsTakenBeforeAnObjectWasHandedOutAgainReachOnlyItsPartnerMarkedGone) {
    // Two balls reach the same box in the same step, from either side.
    GameObject* left = Ball({-1.0f, 0.0f}, {5.0f, 0.0f});
    GameObject* right = Ball({1.0f, 0.0f}, {-5.0f, 0.0f});
    GameObject* box = Box("Box", {0.0f, 0.0f}, {0.64f, 0.64f}, WALL);
    Recycler* recycler = box->AddComponent<Recycler>();
    Steps(30);
    EXPECT_EQ(recycler->enters, 1);
    EXPECT_EQ(Reports(box)->Count(ContactRecorder::Enter), 1);
    for (GameObject* ball : {left, right}) {
        ASSERT_EQ(Reports(ball)->Count(ContactRecorder::Enter), 1);
        const Collision2D& collision = Reports(ball)->First(ContactRecorder::Enter)->collision;
        EXPECT_TRUE(collision.otherGone);
        EXPECT_EQ(collision.otherObject, box);
    }
}

TEST_P(PhysicsTest, TickStepsAfterFixedUpdateAndDeletesWhatHandlersDestroyed) {
    GameObject* ball = Ball({0.0f, 0.0f}, {});
    ball->AddComponent<Pusher>(Vector2{5.0f, 0.0f});
    GameObject* wall = Box("Wall", {2.0f, 0.0f}, {0.64f, 0.64f}, WALL);
    wall->AddComponent<Destroyer>();

    GameLoop::Tick();
    // The ball was built at rest, so it can only have moved 0.1 if the pusher's fixed update ran
    // before the step of the same tick.
    EXPECT_FLOAT_EQ(ball->Position().x, 0.1f);
    // Looks the ball up by name, because the pointer is no longer valid once a tick has deleted
    // the object. The limit of 30 is ample, as contact comes in the 14th tick.
    for (int32_t i = 0; i < 30 && GameObject::FindRoot("Ball") != nullptr; ++i) {
        GameLoop::Tick();
    }
    // The wall's handler destroyed the ball; the tick then deleted it with its body.
    EXPECT_EQ(GameObject::FindRoot("Ball"), nullptr);
    EXPECT_EQ(Reports(wall)->Count(ContactRecorder::Enter), 1);
    if (OnBox2D()) {
        EXPECT_EQ(Physics2D::World().GetBodyCount(), 1);
    }
    // One more tick with the ball gone, to show that the loop holds on to nothing of it.
    GameLoop::Tick();
}

TEST_P(PhysicsTest, ResetKeepsLiveComponentsWorkingInTheFreshWorld) {
    GameObject* ball = Ball({0.0f, 0.0f}, {5.0f, 0.0f});
    GameObject* wall = Box("Wall", {2.0f, 0.0f}, {0.64f, 0.64f}, WALL);
    // Replaces the world while both objects are alive, so their bodies and shapes must be created
    // again in the new one and linked to each other as before.
    Physics2D::Reset();
    if (OnBox2D()) {
        EXPECT_EQ(Physics2D::World().GetBodyCount(), 2);
        EXPECT_EQ(Shape(ball)->Fixture()->GetBody(), Body(ball)->Body());
    } else {
        EXPECT_EQ(Shape(ball)->Field()->body, Body(ball)->Field());
    }
    // Written afresh, so this test says nothing about whether a reset keeps the old speed.
    Body(ball)->Velocity({5.0f, 0.0f});
    Steps(30);
    EXPECT_EQ(Reports(wall)->Count(ContactRecorder::Enter), 1);
    EXPECT_LT(Body(ball)->Velocity().x, 0.0f);

    SceneManager::Clear();
    if (OnBox2D()) {
        EXPECT_EQ(Physics2D::World().GetBodyCount(), 0);
    }
    // The query must come up empty on both backends, whether or not bodies can be counted.
    EXPECT_EQ(Overlaps({0.0f, 0.0f}, 10.0f), 0);
}

TEST_P(PhysicsTest, SameInputsGiveTheSameMotionAndTheSameReports) {
    auto run = []() {
        std::vector<float> trace;
        Physics2D::SetLayerMatrix(TestLayers());
        Box("Top", {0.0f, 4.0f}, {8.0f, 0.32f}, WALL);
        Box("Bottom", {0.0f, -4.0f}, {8.0f, 0.32f}, WALL, 180.0f);
        Box("Left", {-4.0f, 0.0f}, {8.0f, 0.32f}, WALL, 90.0f);
        Box("Right", {4.0f, 0.0f}, {8.0f, 0.32f}, WALL, 270.0f);
        std::vector<GameObject*> balls;
        for (int32_t i = 0; i < 24; ++i) {
            float a = static_cast<float>(i) * 0.7f;
            balls.push_back(Ball({-3.0f + 0.25f * static_cast<float>(i), 0.1f * static_cast<float>(i % 5)},
                                 {4.0f * std::cos(a), 4.0f * std::sin(a)}, i % 2 == 0 ? BALL : SHARD));
        }
        Steps(300);
        for (GameObject* ball : balls) {
            trace.push_back(ball->Position().x);
            trace.push_back(ball->Position().y);
            for (const ContactRecorder::Entry& entry : Reports(ball)->entries) {
                trace.push_back(static_cast<float>(entry.kind));
                trace.push_back(entry.collision.point.x);
            }
        }
        SceneManager::Clear();
        Physics2D::Reset();
        return trace;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    EXPECT_GT(first.size(), 48u);
    EXPECT_EQ(first, second);
}

}  // namespace

/// A ball shuttling between two walls, its centre free over `room` units: every wall it hits, it
/// had left, so each hit is an enter and none a stay, whether the hits come within one step or
/// across steps.
struct ShuttleCase {
    const char* name;
    float room;
    float speed;
    int32_t steps;
};

class ShuttleTest : public PhysicsWorld, public ::testing::WithParamInterface<ShuttleCase> {
  protected:
    void SetUp() override { Use(PhysicsBackend::Field); }
};

TEST_P(ShuttleTest, EveryHitOnAWallTheBallHadLeftIsAnEnter) {
    const ShuttleCase& c = GetParam();
    const float half = c.room / 2 + BALL_RADIUS + 0.16f;
    GameObject* left = Box("Left", {-half, 0.0f}, {0.32f, 2.0f}, WALL);
    GameObject* right = Box("Right", {half, 0.0f}, {0.32f, 2.0f}, WALL);
    GameObject* ball = Ball({0.0f, 0.0f}, {c.speed, 0.0f});
    Steps(c.steps);

    // From the middle, the first hit comes after half the room, then one every room.
    const float path = c.speed * GameLoop::FIXED_DELTA * static_cast<float>(c.steps);
    const auto hits = static_cast<int32_t>(std::floor((path - c.room / 2) / c.room)) + 1;
    EXPECT_EQ(Reports(ball)->Count(ContactRecorder::Enter), hits);
    EXPECT_EQ(Reports(ball)->Count(ContactRecorder::Stay), 0);
    EXPECT_EQ(Reports(right)->Count(ContactRecorder::Enter), (hits + 1) / 2);
    EXPECT_EQ(Reports(left)->Count(ContactRecorder::Enter), hits / 2);
    EXPECT_NEAR(std::fabs(Body(ball)->Velocity().x), c.speed, c.speed * 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Field, ShuttleTest,
                         ::testing::Values(ShuttleCase{"ThreeHitsAStep", 0.21f, 36.0f, 10},
                                           ShuttleCase{"AHitEveryOtherStep", 0.5f, 12.0f, 40},
                                           ShuttleCase{"AHitEveryStepAtTopSpeed", 1.3f, 72.0f, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The field solver's contacts as the rules mean them, where Box2D's own contact margin and
/// sub-steps make it report otherwise.
class FieldContactTest : public PhysicsWorld {
  protected:
    void SetUp() override { Use(PhysicsBackend::Field); }
};

// A ball landing on the seam of two bricks touches both: both hear an enter in the same step, and
// the ball bounces once, off the face they share. Just beside the seam it touches one.
TEST_F(FieldContactTest, ABallOnTheSeamOfTwoBricksTouchesBothAndOneBesideIt) {
    struct Case {
        float offset;   ///< of the ball's path from the seam, world units
        float degrees;  ///< of its heading from straight down
        int32_t touched;
    };
    for (const Case& c : {Case{0.0f, 0.0f, 2}, Case{0.0f, 30.0f, 2}, Case{0.0f, -45.0f, 2},
                          Case{0.05f, 0.0f, 1}, Case{-0.05f, 20.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << ", heading " << c.degrees);
        GameState::Reset();
        Use(PhysicsBackend::Field);
        GameObject* a = Box("A", {-0.64f, 0.0f}, {1.28f, 0.64f}, BRICK);
        GameObject* b = Box("B", {0.64f, 0.0f}, {1.28f, 0.64f}, BRICK);
        const float radians = c.degrees * 0.017453292f;
        const Vector2 heading{std::sin(radians), -std::cos(radians)};
        const Vector2 landing{c.offset, 0.32f + BALL_RADIUS};
        GameObject* probe = Ball(landing - heading * 1.03f, heading * 10.0f, PROBE);
        Steps(15);

        EXPECT_EQ(Reports(a)->Count(ContactRecorder::Enter) + Reports(b)->Count(ContactRecorder::Enter),
                  c.touched);
        EXPECT_EQ(Reports(probe)->Count(ContactRecorder::Enter), c.touched);
        // One bounce off the top faces: the heading mirrored about the horizontal.
        EXPECT_NEAR(Body(probe)->Velocity().x, heading.x * 10.0f, 1e-3f);
        EXPECT_NEAR(Body(probe)->Velocity().y, -heading.y * 10.0f, 1e-3f);
    }
}

// Between two shapes exactly one ball-width apart the ball slides on as it bounces from one to the
// other, at the speed along the gap its heading gives, and stays in touch with both.
TEST_F(FieldContactTest, ABallPinchedInAGapOneWidthAcrossSlidesAlongIt) {
    struct Case {
        const char* name;
        Vector2 across;  ///< the unit normal of the gap's sides
    };
    for (const Case& c : {Case{"one-row slot", {0.0f, 1.0f}}, Case{"one-width shaft", {1.0f, 0.0f}}}) {
        SCOPED_TRACE(c.name);
        GameState::Reset();
        Use(PhysicsBackend::Field);
        const Vector2 along{c.across.y, c.across.x};
        const Vector2 sideSize = along * 8.0f + c.across * 0.64f;
        Box("Side", c.across * (0.32f + BALL_RADIUS), {std::fabs(sideSize.x), std::fabs(sideSize.y)}, BRICK);
        Box("Other side", c.across * -(0.32f + BALL_RADIUS), {std::fabs(sideSize.x), std::fabs(sideSize.y)},
            BRICK);
        const Vector2 velocity = along * 4.0f + c.across * 3.0f;
        GameObject* probe = Ball({}, velocity, PROBE);
        Steps(25);

        const Vector2 at = probe->Position().XY();
        EXPECT_NEAR(at.x * along.x + at.y * along.y, 4.0f * 0.5f, 0.01f);
        EXPECT_NEAR(at.x * c.across.x + at.y * c.across.y, 0.0f, 0.01f);
        EXPECT_NEAR(Body(probe)->Velocity().Magnitude(), 5.0f, 1e-3f);
        EXPECT_EQ(Reports(probe)->Count(ContactRecorder::Enter), 2);
    }
}

// A pocket one ball-width wide: the ball slides to its end, bounces back and slides out.
TEST_F(FieldContactTest, ABallLeavesAPocketOneWidthAcross) {
    Box("Left", {-0.32f - BALL_RADIUS, -1.0f}, {0.64f, 2.0f}, BRICK);
    Box("Right", {0.32f + BALL_RADIUS, -1.0f}, {0.64f, 2.0f}, BRICK);
    GameObject* end = Box("End", {0.0f, -2.32f}, {2.0f, 0.64f}, BRICK);
    // From the mouth, heading in and a little aside.
    GameObject* probe = Ball({0.0f, 0.0f}, {1.0f, -5.0f}, PROBE);
    Steps(40);

    EXPECT_GT(probe->Position().y, 0.5f);
    EXPECT_GT(Body(probe)->Velocity().y, 0.0f);
    EXPECT_EQ(Reports(end)->Count(ContactRecorder::Enter), 1);
}

/// A circle put down overlapping a shape hears the touch on its first step, whichever way it
/// moves, as on Box2D: a shard thrown inside a brick is spent there.
class StartInsideTest : public PhysicsWorld,
                        public ::testing::WithParamInterface<std::tuple<PhysicsBackend, float, float>> {
  protected:
    void SetUp() override { Use(std::get<0>(GetParam())); }
};

TEST_P(StartInsideTest, ACircleThatStartsOverlappingAShapeHearsAnEnterAtOnce) {
    const float above = std::get<1>(GetParam());
    const float degrees = std::get<2>(GetParam());
    constexpr float SHARD_RADIUS = 0.08f;
    GameObject* brick = Box("Brick", {0.0f, 0.0f}, {1.28f, 0.64f}, BRICK);
    const float radians = degrees * 0.017453292f;
    // Fast enough to be clear of the brick after one step, whichever way it leaves.
    GameObject* shard =
        Ball({0.2f, 0.32f + above}, Vector2{std::cos(radians), std::sin(radians)} * 12.0f, SHARD);
    shard->GetComponent<CircleCollider2D>()->Radius(SHARD_RADIUS);
    Steps(1);
    EXPECT_EQ(Reports(shard)->Count(ContactRecorder::Enter), 1);
    EXPECT_EQ(Reports(brick)->Count(ContactRecorder::Enter), 1);
    Steps(10);
    EXPECT_EQ(Reports(shard)->Count(ContactRecorder::Enter), 1);
}

INSTANTIATE_TEST_SUITE_P(Starts, StartInsideTest,
                         ::testing::Combine(BACKENDS,
                                            // Its centre above the top face by that much: outside
                                            // it, on it, inside it.
                                            ::testing::Values(0.04f, 0.0f, -0.1f),
                                            // Heading straight out, out aslant, in.
                                            ::testing::Values(90.0f, 60.0f, -60.0f)),
                         [](const auto& info) {
                             return BackendName(std::get<0>(info.param)) + "_Above" +
                                    NumberName(std::get<1>(info.param)) + "_Heading" +
                                    NumberName(std::get<2>(info.param));
                         });
