/*
 * Checks the state that components keep for a renderer to read, such as drawn sizes, live
 * particles, animator time, the list of drawables and text that is written on demand. The tests
 * create objects, set up their components, step time with GameLoop::Frame where it matters, and
 * read the values back without drawing. Some state is shared between tests, so one fixture resets
 * the game state and the other clears the scene after each test, while the shown flag and the
 * format counter are handled in the tests that use them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Light2D.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "rules/World.h"
#include "ui/GameState.h"

namespace {

// TearDown also runs when an ASSERT has ended a test early, so the reset doesn't depend on a test
// reaching its last line.
class RenderDataTest : public ::testing::Test {
  protected:
    void TearDown() override { GameState::Reset(); }
};

TEST_F(RenderDataTest, ASpriteIsDrawnAtItsSetSizeOrAtItsPixelsOverOneHundred) {
    const Sprite brick{"IronBrick", "AllSheet.png", 0, 0, 128, 64, {}};
    struct Case {
        const Sprite* sprite;
        Vector2 size;
        Vector2 drawn;
    };
    // A zero means "not set" and is judged for each axis alone: size {2, 0} on the 128 by 64
    // sprite keeps its width of 2 and takes 64 / 100 = 0.64 as height. Without a sprite there are
    // no pixels to fall back on, so zero stays zero, while a set size still holds.
    const Case cases[] = {
        {&brick, {0.0f, 0.0f}, {1.28f, 0.64f}}, {&brick, {0.64f, 0.64f}, {0.64f, 0.64f}},
        {&brick, {2.0f, 0.0f}, {2.0f, 0.64f}},  {nullptr, {0.0f, 0.0f}, {0.0f, 0.0f}},
        {nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}},
    };
    // One renderer serves all cases, so each case must also fully replace the sprite and size of
    // the one before, including a change to no sprite.
    auto* renderer = GameObject::Create("Brick")->AddComponent<SpriteRenderer>();
    for (const Case& c : cases) {
        renderer->Sprite(c.sprite);
        renderer->Size(c.size);
        EXPECT_FLOAT_EQ(renderer->DrawnSize().x, c.drawn.x);
        EXPECT_FLOAT_EQ(renderer->DrawnSize().y, c.drawn.y);
    }
}

TEST_F(RenderDataTest, ABurstFliesFromTheObjectInColoursBetweenTheTwoStartColours) {
    GameObject* parent = GameObject::Create("Field");
    parent->LocalPosition({1.0f, 2.0f, 0.0f});
    GameObject* spark = GameObject::Create("Spark", parent);
    spark->LocalPosition({0.5f, -1.0f, 0.0f});
    auto* particles = spark->AddComponent<ParticleSystem>();
    particles->Count(40);
    particles->Speed(3.0f);
    particles->Lifetime(0.1f);
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color blue{0.0f, 0.0f, 1.0f, 0.5f};
    particles->StartColorRandomBetween(red, blue);
    particles->Play();

    ASSERT_EQ(particles->Particles().size(), 40u);
    std::set<float> reds;
    for (const Particle& p : particles->Particles()) {
        // Particles start at the object's world position, with the parent's offset added: 1 + 0.5
        // = 1.5 and 2 - 1 = 1. No frame has run yet, so they haven't moved.
        EXPECT_FLOAT_EQ(p.position.x, 1.5f);
        EXPECT_FLOAT_EQ(p.position.y, 1.0f);
        float speed = p.velocity.Magnitude();
        // Speeds spread from half the set speed up to all of it, here 1.5 to 3. The small margin
        // absorbs rounding in the magnitude.
        EXPECT_GE(speed, 1.5f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
        // One blend of the pair: red falls as blue rises, alpha follows.
        EXPECT_GE(p.color.r, 0.0f);
        EXPECT_LE(p.color.r, 1.0f);
        EXPECT_NEAR(p.color.r + p.color.b, 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(p.color.g, 0.0f);
        // Red doubles as the blend weight, since alpha runs from 0.5 at blue to 1 at red: a red of
        // 0.4 needs an alpha of 0.7. Channels picked separately would fail this.
        EXPECT_NEAR(p.color.a, 0.5f + 0.5f * p.color.r, 1e-5f);
        reds.insert(p.color.r);
    }
    // Rules out one colour shared by the whole burst, while leaving room for a few equal picks.
    EXPECT_GT(reds.size(), 10u);

    // A second Play adds to the particles still alive, 40 + 40, and doesn't replace them.
    particles->Play();
    EXPECT_EQ(particles->Particles().size(), 80u);
    // The frame limit makes particles that never die fail the check below, where an open loop
    // would hang.
    for (int32_t frame = 0; frame < 10 && particles->IsAlive(); ++frame) {
        GameLoop::Frame(GameLoop::FIXED_DELTA);
    }
    EXPECT_FALSE(particles->IsAlive());
}

TEST_F(RenderDataTest, BurstsMoveWithFramesAndVanishWhenTheObjectIsSwitchedOff) {
    auto* particles = GameObject::Create("Spark")->AddComponent<ParticleSystem>();
    particles->Lifetime(10.0f);
    particles->StartColor(Colors::Black);
    particles->Play();
    GameLoop::Frame(GameLoop::FIXED_DELTA);
    const Particle p = particles->Particles().front();
    EXPECT_EQ(p.color, Colors::Black);
    EXPECT_FLOAT_EQ(p.age, GameLoop::FIXED_DELTA);
    // The object sits at the origin, so after one frame the position is just velocity times the
    // step.
    EXPECT_NEAR(p.position.x, p.velocity.x * GameLoop::FIXED_DELTA, 1e-6f);
    EXPECT_NEAR(p.position.y, p.velocity.y * GameLoop::FIXED_DELTA, 1e-6f);

    // Only one frame of a ten-second lifetime has passed, so age can't be what ends these
    // particles.
    particles->gameObject()->SetActive(false);
    EXPECT_FALSE(particles->IsAlive());
}

TEST_F(RenderDataTest, NoBurstIsMadeWhileNothingShowsParticlesAndTheyComeBackWhenShown) {
    auto* particles = GameObject::Create("Spark")->AddComponent<ParticleSystem>();
    particles->Count(5);
    GameLoop::Shown(false);
    particles->Play();
    particles->Emit(3);
    // The answer is stored so that the shared flag is switched back on before anything is checked.
    const bool aliveUnshown = particles->IsAlive();
    GameLoop::Shown(true);
    EXPECT_FALSE(aliveUnshown);
    particles->Play();
    // Exactly five: neither the burst of five nor the three emitted while hidden were saved up for
    // later.
    EXPECT_EQ(particles->Particles().size(), 5u);
}

TEST_F(RenderDataTest, BurstsNeverDrawFromTheGamesGenerator) {
    World::Random().Seed(12345);
    auto* first = GameObject::Create("A")->AddComponent<ParticleSystem>();
    auto* second = GameObject::Create("B")->AddComponent<ParticleSystem>();
    first->StartColorRandomBetween(Colors::Black, Colors::White);
    first->Play();
    second->Play();
    EXPECT_EQ(World::Random().Seed(), 12345);
    // Each system has a stream of its own, so two bursts side by side differ.
    EXPECT_NE(first->Particles().front().velocity, second->Particles().front().velocity);
}

TEST_F(RenderDataTest, AnAnimatorRestartsItsStateOnPlayAndRunsAtItsSpeed) {
    auto* animator = GameObject::Create("Ball")->AddComponent<Animator>();
    animator->Play("Spin");
    animator->Speed(2.0f);
    GameLoop::Frame(0.25f);
    EXPECT_EQ(animator->State(), "Spin");
    // A frame of 0.25 at speed 2 moves the state on by 0.5. The speed was set after Play and still
    // applies to the running state.
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.5f);
    animator->Play("Idle");
    EXPECT_EQ(animator->State(), "Idle");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
}

TEST_F(RenderDataTest, AnObjectListsForTheRendererEachDrawnComponentWithItsKindInOrder) {
    GameObject* object = GameObject::Create("Everything");
    object->AddComponent<Button>();
    Component* rect = object->AddComponent<RectTransform>();
    // Braced initializers are evaluated left to right, so the components are added in the order of
    // this table, and the list is expected to keep that order. The buttons added before and after
    // have no entry, which also shows that they take up no place.
    const std::pair<Component*, Drawable> drawn[] = {
        {rect, Drawable::Rect},
        {object->AddComponent<SpriteRenderer>(), Drawable::Sprite},
        {object->AddComponent<TextMesh>(), Drawable::WorldText},
        {object->AddComponent<Light2D>(), Drawable::Light},
        {object->AddComponent<ParticleSystem>(), Drawable::Particles},
        {object->AddComponent<Animator>(), Drawable::Animator},
        {object->AddComponent<Image>(), Drawable::Image},
        {object->AddComponent<Text>(), Drawable::Text},
        {object->AddComponent<Canvas>(), Drawable::Canvas},
        {object->AddComponent<CanvasGroup>(), Drawable::Group},
    };
    object->AddComponent<Button>();
    ASSERT_EQ(object->Drawables().size(), std::size(drawn));
    for (size_t i = 0; i < std::size(drawn); ++i) {
        EXPECT_EQ(object->Drawables()[i].component, drawn[i].first) << i;
        EXPECT_EQ(object->Drawables()[i].kind, drawn[i].second) << i;
        EXPECT_EQ(object->Drawn(drawn[i].second), drawn[i].first) << i;
    }
    // The two buttons must not be found under None either.
    EXPECT_EQ(object->Drawn(Drawable::None), nullptr);
    // A widget finds its rect through the same list.
    EXPECT_EQ(static_cast<Graphic*>(drawn[6].first)->Rect(), rect);
}

// Shared by the runs for both widget types, so the test sets it to zero before counting.
int formats = 0;
std::string CountedFormat(int64_t number) {
    ++formats;
    return "#" + std::to_string(number);
}

/// Both text widgets hold a number unwritten until their text is read.
template <class Widget>
class LazyNumberTest : public ::testing::Test {
  protected:
    void TearDown() override { SceneManager::Clear(); }
    // These overloads hide the different accessor names of the two widgets, so that one test body
    // can serve both.
    static const std::string& Read(const Text& text) { return text.Value(); }
    static const std::string& Read(const TextMesh& mesh) { return mesh.Text(); }
    static void Write(Text& text, std::string value) { text.Value(std::move(value)); }
    static void Write(TextMesh& mesh, std::string value) { mesh.Text(std::move(value)); }
};
using TextWidgets = ::testing::Types<Text, TextMesh>;
TYPED_TEST_SUITE(LazyNumberTest, TextWidgets);

TYPED_TEST(LazyNumberTest, ANumberIsWrittenOnceAtTheFirstReadAfterItIsSetAndATextSetLaterWins) {
    auto* widget = GameObject::Create("Label")->AddComponent<TypeParam>();
    formats = 0;
    for (int64_t number = 1; number <= 100; ++number) {
        widget->Number(number, CountedFormat);
    }
    EXPECT_EQ(formats, 0) << "numbers set but never read were written";
    EXPECT_EQ(this->Read(*widget), "#100");
    // The second read must reuse the text made by the first, which keeps the count at 1.
    EXPECT_EQ(this->Read(*widget), "#100");
    EXPECT_EQ(formats, 1);

    widget->Number(7, CountedFormat);
    // The 7 is still unwritten at this point, and setting a text has to drop it, or the next read
    // would give "#7".
    this->Write(*widget, "plain");
    EXPECT_EQ(this->Read(*widget), "plain");
    widget->Number(8, CountedFormat);
    EXPECT_EQ(this->Read(*widget), "#8");
    // Two in all, for 100 and 8. The 7 was replaced before anyone read it, so it was never
    // formatted.
    EXPECT_EQ(formats, 2);
}

}  // namespace
