/*
 * Defines how the objects of the battle field are put together and registers each recipe as a
 * prefab. A builder creates the object, adds renderer, collider or body as needed, and finally
 * hands those parts to the Mono component that drives it. BuildBattleField then looks the prefabs
 * up by name and gives them to the world component, so they must be registered before it runs.
 * Which objects can touch is decided by their layers together with the layer matrix, not by the
 * builders alone.
 */
#include "screens/BattleTemplates.h"

#include "battle/Layer.h"
#include "battle/MonoBall.h"
#include "battle/MonoBrick.h"
#include "battle/MonoCoinPop.h"
#include "battle/MonoExplode.h"
#include "battle/MonoFlash.h"
#include "battle/MonoProbe.h"
#include "battle/MonoShard.h"
#include "battle/MonoWall.h"
#include "battle/MonoWorld.h"
#include "battle/SparkSystemCtrl.h"
#include "core/AssetAddress.h"
#include "core/SpriteName.h"
#include "core/SpriteSheet.h"
#include "platform/Animator.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Light2D.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics2D.h"
#include "platform/Prefab.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "rules/World.h"

namespace {

// Sprites of the sheet that only these templates draw.
constexpr const char* PLAGUE_SIGN = "Plague";
constexpr const char* WALL_SPRITE = "Wall";
constexpr const char* SHARD_SPRITE = "Shard";
constexpr const char* EXPLOSION_SPRITE = "Explosion";

constexpr Color PLAGUE_TINT = Color::FromBytes(176, 255, 120, 255);
constexpr float SHARD_RADIUS = 0.08f;
constexpr float BALL_GLOW_RADIUS = 0.9f;
constexpr float BRICK_FONT_SIZE = 0.42f;
// Draw order of the field: walls and bricks, then shards and balls, then effects, then numbers.
constexpr int32_t ORDER_BRICK = 0;
constexpr int32_t ORDER_SHARD = 1;
constexpr int32_t ORDER_BALL = 2;
constexpr int32_t ORDER_EFFECT = 3;
// The coin pop draws at ORDER_NUMBER + 1, so a new order after this one has to leave that value
// free.
constexpr int32_t ORDER_NUMBER = 4;
constexpr const char* FLASH_SPRITE = "White";
// A little larger than a brick's number, so the pay reads over the bricks.
constexpr float COIN_POP_FONT_SIZE = 0.42f;

// The sheet is asked each time a builder runs, so it has to be loaded before the first object is
// built, not before registration.
const Sprite* SheetSprite(const char* name) {
    return SpriteSheet::GetSprite(AssetAddress::AllSheet, name);
}

// Unlike a brick, the wall gets no size here: sprite and box keep their defaults.
GameObject* BuildWall(GameObject* parent) {
    GameObject* wall = GameObject::Create("Wall", parent);
    wall->Layer(Layer::Wall);
    auto* render = wall->AddComponent<SpriteRenderer>();
    render->Sprite(SheetSprite(WALL_SPRITE));
    render->SortingOrder(ORDER_BRICK);
    wall->AddComponent<BoxCollider2D>();
    wall->AddComponent<MonoWall>();
    return wall;
}

GameObject* BuildBrick(GameObject* parent) {
    GameObject* brick = GameObject::Create("Brick", parent);
    brick->Layer(Layer::Brick);
    auto* render = brick->AddComponent<SpriteRenderer>();
    render->Sprite(SheetSprite(SpriteName::IronBrick));
    render->Size({MonoWorld::BRICK_W, MonoWorld::BRICK_H});
    render->SortingOrder(ORDER_BRICK);
    // The box fills its cell at scale 1; the gems brick's scale of 4 grows it with the sprite.
    brick->AddComponent<BoxCollider2D>()->Size({MonoWorld::BRICK_W, MonoWorld::BRICK_H});
    // The number is a child object, so it moves with its brick while having a draw order of its
    // own, above shards, balls and effects.
    GameObject* number = GameObject::Create("Number", brick);
    auto* text = number->AddComponent<TextMesh>();
    text->FontSize(BRICK_FONT_SIZE);
    text->SortingOrder(ORDER_NUMBER);
    text->Emblem(PlagueEmblem());
    auto* mono = brick->AddComponent<MonoBrick>();
    mono->Render = render;
    mono->Number = text;
    return brick;
}

// A ball carries two circles of the same radius. Its own, on the Ball layer, meets only walls and
// gives the bounce; the child's, on the Probe layer, meets bricks, so touching a brick does not
// deflect the ball through its own collider. Both circles and the sprite, at twice the radius,
// follow World::BALL_RADIUS and stay in step when it changes.
GameObject* BuildBall(GameObject* parent) {
    GameObject* ball = GameObject::Create("Ball", parent);
    ball->Layer(Layer::Ball);
    auto* body = ball->AddComponent<Rigidbody2D>();
    body->BodyType(Rigidbody2D::BodyType::Dynamic);
    // With rotation frozen, glancing contacts change the ball's path but do not turn its picture.
    body->Constraints(RigidbodyConstraints2D::FreezeRotation);
    // A unit mass, so the boss's wind (a force of Speed × 50) pushes every ball alike.
    body->Mass(1.0f);
    ball->AddComponent<CircleCollider2D>()->Radius(World::BALL_RADIUS);
    auto* render = ball->AddComponent<SpriteRenderer>();
    render->Size({2 * World::BALL_RADIUS, 2 * World::BALL_RADIUS});
    render->SortingOrder(ORDER_BALL);
    auto* animator = ball->AddComponent<Animator>();
    auto* glow = ball->AddComponent<Light2D>();
    glow->Radius(BALL_GLOW_RADIUS);

    GameObject* probe = GameObject::Create("Probe", ball);
    probe->Layer(Layer::Probe);
    auto* probeCollider = probe->AddComponent<CircleCollider2D>();
    probeCollider->Radius(World::BALL_RADIUS);
    probe->AddComponent<MonoProbe>();

    auto* mono = ball->AddComponent<MonoBall>();
    // Mind the names: Body is the animator, while the rigid body goes into PhysicsBody.
    mono->Body = animator;
    mono->Render = render;
    mono->PhysicsBody = body;
    mono->ProbeCollider = probeCollider;
    mono->light = glow;
    return ball;
}

// A shard needs no probe: its single circle meets walls and bricks alike. SHARD_RADIUS sets both
// the collider and the sprite, which is 2 * 0.08 = 0.16 across.
GameObject* BuildShard(GameObject* parent) {
    GameObject* shard = GameObject::Create("Shard", parent);
    shard->Layer(Layer::Shard);
    auto* body = shard->AddComponent<Rigidbody2D>();
    body->BodyType(Rigidbody2D::BodyType::Dynamic);
    body->Constraints(RigidbodyConstraints2D::FreezeRotation);
    shard->AddComponent<CircleCollider2D>()->Radius(SHARD_RADIUS);
    auto* render = shard->AddComponent<SpriteRenderer>();
    render->Sprite(SheetSprite(SHARD_SPRITE));
    render->Size({2 * SHARD_RADIUS, 2 * SHARD_RADIUS});
    render->SortingOrder(ORDER_SHARD);
    auto* mono = shard->AddComponent<MonoShard>();
    mono->PhysicsBody = body;
    mono->Render = render;
    return shard;
}

// A burst is small and short: 8 particles at speed 2 for 0.4 seconds get about 2 * 0.4 = 0.8 units
// away if nothing slows them.
GameObject* BuildSparkSystem(GameObject* parent) {
    GameObject* spark = GameObject::Create("SparkSystem", parent);
    auto* particles = spark->AddComponent<ParticleSystem>();
    particles->Count(8);
    particles->Lifetime(0.4f);
    particles->Speed(2.0f);
    particles->Size(0.12f);
    auto* ctrl = spark->AddComponent<SparkSystemCtrl>();
    ctrl->Particles = particles;
    return spark;
}

GameObject* BuildFlash(GameObject* parent) {
    GameObject* flash = GameObject::Create("Flash", parent);
    auto* render = flash->AddComponent<SpriteRenderer>();
    render->Sprite(SheetSprite(FLASH_SPRITE));
    // Over the brick and its number, under the coin pop.
    render->SortingOrder(ORDER_NUMBER);
    flash->AddComponent<MonoFlash>()->Render = render;
    return flash;
}

GameObject* BuildCoinPop(GameObject* parent) {
    GameObject* pop = GameObject::Create("CoinPop", parent);
    auto* text = pop->AddComponent<TextMesh>();
    text->FontSize(COIN_POP_FONT_SIZE);
    text->SortingOrder(ORDER_NUMBER + 1);
    pop->AddComponent<MonoCoinPop>()->Label = text;
    return pop;
}

GameObject* BuildExplode(GameObject* parent) {
    GameObject* explode = GameObject::Create("Explode", parent);
    auto* render = explode->AddComponent<SpriteRenderer>();
    render->Sprite(SheetSprite(EXPLOSION_SPRITE));
    render->Size({2.0f, 2.0f});
    render->SortingOrder(ORDER_EFFECT);
    explode->AddComponent<MonoExplode>()->Render = render;
    return explode;
}

}  // namespace

// Ties the character '#' to the tinted plague sign, so a text that carries this emblem can show
// the sign among its digits. Brick numbers get it in BuildBrick.
TextEmblem PlagueEmblem() {
    return {'#', SheetSprite(PLAGUE_SIGN), PLAGUE_TINT};
}

// The names are the keys BuildBattleField looks up; a name changed here has to be changed there as
// well.
void RegisterBattleTemplates() {
    Prefabs::Register("Wall", BuildWall);
    Prefabs::Register("Brick", BuildBrick);
    Prefabs::Register("Ball", BuildBall);
    Prefabs::Register("Shard", BuildShard);
    Prefabs::Register("SparkSystem", BuildSparkSystem);
    Prefabs::Register("Explode", BuildExplode);
    Prefabs::Register("Flash", BuildFlash);
    Prefabs::Register("CoinPop", BuildCoinPop);
}

Physics2D::LayerMatrix BattleLayerMatrix() {
    // Starts with all masks at zero, so a pair that is not listed below never meets: balls pass
    // through each other, and a ball's own circle ignores bricks.
    Physics2D::LayerMatrix masks{};
    // Sets the bit on both sides, which keeps the matrix symmetric: meet(Ball, Wall) puts Wall
    // into Ball's mask and Ball into Wall's.
    auto meet = [&masks](int32_t a, int32_t b) {
        masks[a] |= Layer::Mask(b);
        masks[b] |= Layer::Mask(a);
    };
    // Balls bounce off walls, their probes hit bricks and the boss, shards meet both.
    meet(Layer::Ball, Layer::Wall);
    meet(Layer::Probe, Layer::Brick);
    meet(Layer::Shard, Layer::Wall);
    meet(Layer::Shard, Layer::Brick);
    return masks;
}

// Creates only the world object and fills in its templates; walls, bricks and balls are made from
// them later by MonoWorld. The returned pointer belongs to the object tree.
MonoWorld* BuildBattleField(GameObject* parent) {
    // The matrix is set for the physics as a whole, not for this field, and before any object of
    // the field exists.
    Physics2D::SetLayerMatrix(BattleLayerMatrix());
    // Stays open until the return, so the world component is created and given all its templates
    // within one scope.
    BuildScope scope;
    GameObject* field = GameObject::Create("World", parent);
    auto* world = field->AddComponent<MonoWorld>();
    world->WallTemplate = Prefabs::Find("Wall");
    world->BrickTemplate = Prefabs::Find("Brick");
    world->BallTemplate = Prefabs::Find("Ball");
    world->BossTemplate = Prefabs::Find("Boss");
    world->SparkSystemTemplate = Prefabs::Find("SparkSystem");
    world->LaserSystemTemplate = Prefabs::Find("LaserSystem");
    world->ClickTemplate = Prefabs::Find("Click");
    world->ExplodeTemplate = Prefabs::Find("Explode");
    world->ShardTemplate = Prefabs::Find("Shard");
    world->FlashTemplate = Prefabs::Find("Flash");
    world->CoinPopTemplate = Prefabs::Find("CoinPop");
    return world;
}
