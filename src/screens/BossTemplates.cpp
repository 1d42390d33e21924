#include "screens/BossTemplates.h"

#include "screens/BattleTemplates.h"

#include <string>

#include "battle/LaserSystemCtrl.h"
#include "battle/Layer.h"
#include "battle/MonoBoss.h"
#include "battle/MonoClick.h"
#include "battle/Tag.h"
#include "core/AssetAddress.h"
#include "core/AssetManager.h"
#include "core/SoundName.h"
#include "core/SpriteSheet.h"
#include "platform/Asset.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/SoundSource.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

namespace {

// Sprites of the sheet drawn for these templates.
constexpr const char* BOSS_FRAME = "BossFrame";
constexpr const char* BAR_BACK = "BarBack";
constexpr const char* BAR_FILL = "BarFill";
constexpr const char* LIFE = "Life";
constexpr const char* LASER_HEAD = "LaserHead";
constexpr const char* LASER_LINE = "LaserLine";
// The beam and its end glow in the emitter's green, a little see-through.
constexpr Color BEAM_COLOR{0.45f, 1.0f, 0.45f, 0.85f};
constexpr const char* LASER_TAIL = "LaserTail";
constexpr const char* CLICK_RING = "ClickRing";

// Enough slots for every boss row: six abilities, six ball kinds, at most six lives.
constexpr int32_t ABILITY_SLOTS = 6;
constexpr int32_t BALL_SLOTS = 6;
constexpr int32_t LIFE_SLOTS = 6;

// The boss stands inside its shield ring (radius 4 less half a brick), so its target and its
// labels stay within about 3.6 units of the centre.
constexpr float BOSS_RADIUS = 1.6f;
constexpr float PHOTO_SIZE = 3.0f;
constexpr float FRAME_SIZE = 3.4f;
constexpr float NAME_Y = 3.1f;
constexpr float BAR_Y = 2.35f;
constexpr float LIVES_Y = 1.85f;
constexpr float ABILITY_Y = -2.0f;
// Neighbouring icons are closer than a countdown is wide, so the countdowns of odd slots sit a
// line lower than those of even slots and each stays readable under its own icon.
constexpr float TIMER_OFFSET_Y = -0.47f;
constexpr float TIMER_STAGGER_Y = -0.34f;
constexpr float TIMER_FONT = 0.26f;
constexpr float BALLS_Y = -3.25f;
constexpr float PERCENT_OFFSET_Y = -0.4f;
constexpr float ABILITY_ICON_SIZE = 0.6f;
constexpr float BALL_ICON_SIZE = 0.5f;
constexpr float LIFE_ICON_SIZE = 0.26f;

constexpr float LASER_HEAD_SIZE = 0.48f;
constexpr float LASER_TAIL_SIZE = 0.32f;
constexpr float LASER_VOLUME = 0.5f;
constexpr int32_t LASER_PRIORITY = 50;

// Draw order above the field's bricks (0), shards (1), balls (2) and effects (3).
constexpr int32_t ORDER_FRAME = 0;
constexpr int32_t ORDER_PHOTO = 1;
constexpr int32_t ORDER_BAR = 2;
constexpr int32_t ORDER_EFFECT = 3;
constexpr int32_t ORDER_TEXT = 4;

const Sprite* SheetSprite(const std::string& name) {
    return SpriteSheet::GetSprite(AssetAddress::AllSheet, name);
}

SpriteRenderer* AddSprite(GameObject* parent, const std::string& name, const char* sprite, Vector2 size,
                          int32_t order, Vector3 position = {}) {
    GameObject* object = GameObject::Create(name, parent);
    object->LocalPosition(position);
    auto* render = object->AddComponent<SpriteRenderer>();
    if (sprite != nullptr) {
        render->Sprite(SheetSprite(sprite));
    }
    render->Size(size);
    render->SortingOrder(order);
    return render;
}

TextMesh* AddText(GameObject* parent, const std::string& name, float fontSize, Vector3 position = {}) {
    GameObject* object = GameObject::Create(name, parent);
    object->LocalPosition(position);
    auto* text = object->AddComponent<TextMesh>();
    text->FontSize(fontSize);
    text->SortingOrder(ORDER_TEXT);
    return text;
}

GameObject* BuildBoss(GameObject* parent) {
    GameObject* boss = GameObject::Create("Boss", parent);
    boss->Tag(std::string(Tag::Boss));
    boss->Layer(Layer::Brick);
    boss->AddComponent<CircleCollider2D>()->Radius(BOSS_RADIUS);

    AddSprite(boss, "Frame", BOSS_FRAME, {FRAME_SIZE, FRAME_SIZE}, ORDER_FRAME);
    SpriteRenderer* photo = AddSprite(boss, "Photo", nullptr, {PHOTO_SIZE, PHOTO_SIZE}, ORDER_PHOTO);
    TextMesh* name = AddText(boss, "Name", 0.4f, {0.0f, NAME_Y, 0.0f});

    GameObject* bar = GameObject::Create("Bar", boss);
    bar->LocalPosition({0.0f, BAR_Y, 0.0f});
    AddSprite(bar, "Back", BAR_BACK, {MonoBoss::FULL_BAR_WIDTH, MonoBoss::FULL_BAR_HEIGHT}, ORDER_PHOTO);
    SpriteRenderer* healthBar = AddSprite(bar, "HealthBar", BAR_FILL,
                                          {MonoBoss::FULL_BAR_WIDTH, MonoBoss::FULL_BAR_HEIGHT}, ORDER_BAR);
    TextMesh* healthText = AddText(bar, "HealthText", 0.36f);
    healthText->Emblem(PlagueEmblem());

    auto* mono = boss->AddComponent<MonoBoss>();
    mono->Photo = photo;
    mono->NameText = name;
    mono->HealthBar = healthBar;
    mono->HealthText = healthText;

    GameObject* lives = GameObject::Create("Lives", boss);
    lives->LocalPosition({0.0f, LIVES_Y, 0.0f});
    for (int32_t i = 0; i < LIFE_SLOTS; ++i) {
        mono->LivesIcon.push_back(
            AddSprite(lives, "Life" + std::to_string(i), LIFE, {LIFE_ICON_SIZE, LIFE_ICON_SIZE}, ORDER_BAR));
    }
    // A countdown and a percentage ride on their icon, so they follow it and hide with it.
    GameObject* abilities = GameObject::Create("Abilities", boss);
    abilities->LocalPosition({0.0f, ABILITY_Y, 0.0f});
    for (int32_t i = 0; i < ABILITY_SLOTS; ++i) {
        SpriteRenderer* icon = AddSprite(abilities, "Ability" + std::to_string(i), nullptr,
                                         {ABILITY_ICON_SIZE, ABILITY_ICON_SIZE}, ORDER_BAR);
        mono->AbilityIcon.push_back(icon);
        const float timerY = TIMER_OFFSET_Y + (i % 2 == 1 ? TIMER_STAGGER_Y : 0.0f);
        mono->AbilityTimer.push_back(AddText(icon->gameObject(), "Timer", TIMER_FONT, {0.0f, timerY, 0.0f}));
    }
    GameObject* balls = GameObject::Create("Balls", boss);
    balls->LocalPosition({0.0f, BALLS_Y, 0.0f});
    for (int32_t i = 0; i < BALL_SLOTS; ++i) {
        SpriteRenderer* icon = AddSprite(balls, "Ball" + std::to_string(i), nullptr,
                                         {BALL_ICON_SIZE, BALL_ICON_SIZE}, ORDER_BAR);
        mono->BallsIcon.push_back(icon);
        mono->BallsPercent.push_back(
            AddText(icon->gameObject(), "Percent", 0.26f, {0.0f, PERCENT_OFFSET_Y, 0.0f}));
    }
    return boss;
}

GameObject* BuildLaserSystem(GameObject* parent) {
    GameObject* laser = GameObject::Create("LaserSystem", parent);
    auto* head = laser->AddComponent<SpriteRenderer>();
    head->Sprite(SheetSprite(LASER_HEAD));
    head->Size({LASER_HEAD_SIZE, LASER_HEAD_SIZE});
    head->Color(LaserSystemCtrl::POWER_OFF_COLOR);
    head->SortingOrder(ORDER_EFFECT);
    auto* sound = laser->AddComponent<SoundSource>();
    sound->Clip(AssetManager::GetAsset<AudioClip>(SoundName::Laser));
    sound->Loop(true);
    sound->PlayOnAwake(false);
    sound->Volume(LASER_VOLUME);
    sound->Priority(LASER_PRIORITY);

    // The beam is a unit sprite stretched along local y to the length of each tick's ray.
    SpriteRenderer* line = AddSprite(laser, "LaserLine", LASER_LINE, {1.0f, 1.0f}, ORDER_BAR);
    line->gameObject()->LocalScale({LaserSystemCtrl::LINE_W, 0.0f, 1.0f});
    line->Color(BEAM_COLOR);
    SpriteRenderer* tail =
        AddSprite(laser, "LaserTail", LASER_TAIL, {LASER_TAIL_SIZE, LASER_TAIL_SIZE}, ORDER_EFFECT);
    tail->Color(BEAM_COLOR);

    auto* ctrl = laser->AddComponent<LaserSystemCtrl>();
    ctrl->LaserHead = head;
    ctrl->LaserLine = line->gameObject();
    ctrl->LaserTail = tail->gameObject();
    ctrl->Sound = sound;
    return laser;
}

GameObject* BuildClick(GameObject* parent) {
    GameObject* click = GameObject::Create("Click", parent);
    auto* render = click->AddComponent<SpriteRenderer>();
    render->Sprite(SheetSprite(CLICK_RING));
    // A unit ring: the effect's scale is its diameter.
    render->Size({1.0f, 1.0f});
    render->SortingOrder(ORDER_EFFECT);
    click->AddComponent<MonoClick>()->Render = render;
    return click;
}

}  // namespace

void RegisterBossTemplates() {
    Prefabs::Register("Boss", BuildBoss);
    Prefabs::Register("LaserSystem", BuildLaserSystem);
    Prefabs::Register("Click", BuildClick);
}
