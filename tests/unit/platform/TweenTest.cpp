/*
 * Checks the easing curves first, then the tweens that TweenManager runs on top of them. Tweens
 * move only when a test calls TweenManager::Update, so every expected value follows from the
 * seconds handed in so far. Values are observed through setter lambdas or the target object, and
 * events through counters and logs. The later tests cover what is hard to keep right: callbacks
 * that change tweens during an update, targets that vanish, and handles that outlive their tween.
 * The fixture resets the game state after each test because the manager is shared by all of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ParamNames.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/TweenManager.h"
#include "ui/GameState.h"

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, CurveValueAtPoint) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-6f);
}

std::string EaseName(const ::testing::TestParamInfo<EaseCase>& info) {
    // The enum's number is the index, so this order must match that of the enumerators, and a
    // seventh curve needs its name here or the read runs past the array. The point is part of the
    // name because some curves appear several times.
    constexpr const char* NAMES[] = {"Linear", "OutQuad", "OutCubic", "OutQuart", "OutExpo", "OutBack"};
    return NAMES[static_cast<int>(info.param.ease)] + std::string("At") + NumberName(info.param.t);
}

// The Out curves mirror a power: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and OutQuart at 0.25 is 1
// - 0.75^4 = 1 - 0.31640625. OutExpo is 1 - 2^(-10t), which gives 0.96875 at 0.5 but only about
// 0.999 at 1, so its end has a case of its own.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
                      EaseCase{Ease::OutQuart, 0.25f, 1.0f - 0.31640625f},
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::OutExpo, 1.0f, 1.0f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      // Progress outside 0..1 is clamped, so an overshooting frame never runs past the end.
                      EaseCase{Ease::OutBack, 1.5f, 1.0f}, EaseCase{Ease::OutQuart, -0.5f, 0.0f}),
    EaseName);

TEST(EaseEnds, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease :
         {Ease::Linear, Ease::OutQuad, Ease::OutCubic, Ease::OutQuart, Ease::OutExpo, Ease::OutBack}) {
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << static_cast<int>(ease);
        // The end is compared exactly, while the start may be off by rounding: a finished tween
        // has to rest on its end value.
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << static_cast<int>(ease);
    }
}

TEST(EaseEnds, OutBackOvershootsOnTheWay) {
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f), 1.05f);
}

class TweenTest : public ::testing::Test {
  protected:
    void TearDown() override { GameState::Reset(); }

    /// Frames of dt until total seconds have passed.
    static void Run(float total, float dt) {
        // Rounds to the nearest whole frame. 0.3 / 0.05 may come out just under 6 in floating
        // point, and a plain cast would then lose a frame.
        int32_t frames = static_cast<int32_t>(total / dt + 0.5f);
        for (int32_t i = 0; i < frames; ++i) {
            TweenManager::Update(dt);
        }
    }
};

TEST_F(TweenTest, UnsetEaseIsTheDefaultOutQuad) {
    float value = -1.0f;
    TweenManager::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    TweenManager::Update(0.5f);
    // Half the time gives 1 - 0.5 * 0.5 = 0.75 on OutQuad, where a linear tween would show 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_EQ(TweenManager::DEFAULT_EASE, Ease::OutQuad);
}

TEST_F(TweenTest, EndValueIsExactAndCompletionFiresOnce) {
    Vector3 value;
    int32_t completed = 0;
    Vector3 to{0.64f, 0.64f, 1.0f};
    Tween tween =
        TweenManager::To(nullptr, Vector3{0.1f, 0.1f, 1.0f}, to, 0.5f, [&](Vector3 v) { value = v; })
            .SetEase(Ease::OutQuart)
            .OnComplete([&] { ++completed; });
    TweenManager::Update(0.3f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completed, 0);
    // The frames add up to 0.6 s on a 0.5 s tween. The surplus must not push the value past its
    // end, hence the exact comparison, and the third update shows that completion does not fire
    // again.
    TweenManager::Update(0.3f);
    EXPECT_EQ(value, to);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    TweenManager::Update(0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, MoveAndScaleReadTheirStartWhenTheDelayEnds) {
    GameObject* object = GameObject::Create("Mover");
    object->Position(Vector3{1.0f, 0.0f, 0.0f});
    TweenManager::Move(object, Vector3{3.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    TweenManager::Scale(object, Vector3{2.0f, 2.0f, 1.0f}, 1.0f).SetEase(Ease::Linear);
    // Placed after the tweens were made but before they start: the move starts from here.
    object->Position(Vector3{2.0f, 0.0f, 0.0f});
    // The move is still waiting, so the object stays where it was put, while the scale has gone a
    // quarter of the way from 1 to 2.
    TweenManager::Update(0.25f);
    EXPECT_FLOAT_EQ(object->Position().x, 2.0f);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 1.25f);
    // One second in, the move has used 0.5 s after its delay: halfway from 2 to 3 is 2.5. A start
    // read when the tween was made would give 2, halfway from 1 to 3.
    TweenManager::Update(0.75f);
    EXPECT_FLOAT_EQ(object->Position().x, 2.5f);
    TweenManager::Update(0.5f);
    EXPECT_FLOAT_EQ(object->Position().x, 3.0f);
}

TEST_F(TweenTest, MoveLocalFollowsTheParentSpace) {
    GameObject* parent = GameObject::Create("Parent");
    parent->Position(Vector3{10.0f, 0.0f, 0.0f});
    GameObject* child = GameObject::Create("Child", parent);
    TweenManager::MoveLocal(child, Vector3{0.0f, 4.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    TweenManager::Update(0.5f);
    EXPECT_FLOAT_EQ(child->LocalPosition().y, 2.0f);
    // The goal's x of 0 is in the parent's space, so the child stays at 10 in the world.
    EXPECT_FLOAT_EQ(child->Position().x, 10.0f);
}

// The floating tip: a rise joined with a fade that waits 0.4 s and lasts 0.5 s.
TEST_F(TweenTest, SequenceWithJoinedDelayedFadeCompletesAtPointNineSeconds) {
    GameObject* tip = GameObject::Create("Tip");
    Vector2 anchored;
    float alpha = 1.0f;
    int32_t completed = 0;
    Sequence sequence = TweenManager::CreateSequence(tip);
    sequence
        .Append(TweenManager::To(tip, Vector2{0.0f, 0.0f}, Vector2{0.0f, 200.0f}, 0.6f,
                                 [&](Vector2 v) { anchored = v; })
                    .SetEase(Ease::OutExpo))
        .Join(TweenManager::To(tip, 1.0f, 0.0f, 0.5f, [&](float v) { alpha = v; }).SetDelay(0.4f))
        .OnComplete([&] { ++completed; });
    // The joined fade starts together with the rise and ends at 0.4 + 0.5 = 0.9 s, later than the
    // rise at 0.6 s, so it sets the length. The sequence alone counts as active; its elements are
    // driven through it.
    EXPECT_NEAR(sequence.Duration(), 0.9f, 1e-6f);
    EXPECT_EQ(TweenManager::ActiveCount(), 1);

    // At 0.3 s the rise is halfway in time, which OutExpo turns into 200 * 0.96875 = 193.75, while
    // the fade is still inside its delay.
    Run(0.3f, 0.05f);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_NEAR(anchored.y, 200.0f * Easing::Evaluate(Ease::OutExpo, 0.5f), 0.05f);
    Run(0.35f, 0.05f);
    EXPECT_FLOAT_EQ(anchored.y, 200.0f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_GT(alpha, 0.0f);
    // The checks sit at 0.85 s and 0.95 s, on either side of the end at 0.9 s, so that rounding in
    // the summed frame times cannot decide the outcome.
    Run(0.2f, 0.05f);  // 0.85 s
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(sequence.IsActive());
    Run(0.1f, 0.05f);  // 0.95 s
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, SequencePlacesAppendIntervalAndInsert) {
    std::vector<std::string> log;
    auto step = [&](const std::string& name, float duration) {
        // The name is captured by value because the callback runs long after this helper has
        // returned; the log outlives the tweens' updates and is shared by reference.
        return TweenManager::To(nullptr, 0.0f, 1.0f, duration, [](float) {}).OnComplete([&log, name] {
            log.push_back(name);
        });
    };
    Sequence sequence = TweenManager::CreateSequence();
    // The timeline: a runs from 0 to 0.2, the gap lasts until 0.5, b runs from 0.5 to 0.7, and c
    // is laid over them from 0.1 to 0.3 without making the sequence longer.
    sequence.Append(step("a", 0.2f))
        .AppendInterval(0.3f)
        .Append(step("b", 0.2f))
        .Insert(0.1f, step("c", 0.2f));
    sequence.OnComplete([&] { log.push_back("end"); });
    EXPECT_NEAR(sequence.Duration(), 0.7f, 1e-6f);
    TweenManager::Update(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    TweenManager::Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    TweenManager::Update(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    // At 0.75 s both b and the whole sequence are past their end; the element reports before the
    // sequence does.
    TweenManager::Update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b", "end"}));
}

// The laser: linear, endless, back and forth along its track.
TEST_F(TweenTest, EndlessYoyoGoesThereAndBackForever) {
    GameObject* laser = GameObject::Create("Laser");
    laser->Position(Vector3{-4.0f, 0.0f, 0.0f});
    int32_t steps = 0;
    Tween tween = TweenManager::Move(laser, Vector3{4.0f, 0.0f, 0.0f}, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([] { FAIL() << "an endless loop never completes"; });
    // The track is 8 units long and takes 1 s, so each quarter second moves the laser 2 units. It
    // turns at 4 after 1 s and at -4 after 2 s, which makes two steps in these 2.25 s.
    const float expected[] = {-2.0f, 0.0f, 2.0f, 4.0f, 2.0f, 0.0f, -2.0f, -4.0f, -2.0f};
    for (float x : expected) {
        TweenManager::Update(0.25f);
        EXPECT_NEAR(laser->Position().x, x, 1e-5f);
    }
    EXPECT_EQ(steps, 2);
    // The clock now stands at 102.25 s, and each one-way trip of 1 s counts as a step.
    Run(100.0f, 0.5f);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(steps, 102);
}

// The first-play finger: endless restart loop from the scale it had, a sound at every repetition,
// stopped without completing.
TEST_F(TweenTest, RestartLoopFiresEveryRepetitionAndKillByTargetDoesNotComplete) {
    GameObject* finger = GameObject::Create("Finger");
    int32_t dings = 0;
    bool completed = false;
    TweenManager::Scale(finger, Vector3{1.28f, 1.28f, 1.28f}, 1.28f)
        .SetLoops(-1, LoopType::Restart)
        .OnStepComplete([&] { ++dings; })
        .OnComplete([&] { completed = true; });
    // Repetitions end at 1.28, 2.56 and 3.84 s; the extra 0.04 s carries the clock clearly past
    // the third. The scale is then only about 3% into the next repetition in time, near 1.02 with
    // the default ease.
    Run(1.28f * 3.0f + 0.04f, 0.02f);
    EXPECT_EQ(dings, 3);
    // Just past a repetition: back near the scale it started from.
    EXPECT_LT(finger->LocalScale().x, 1.05f);
    EXPECT_GE(finger->LocalScale().x, 1.0f);

    Vector3 stoppedAt = finger->LocalScale();
    // Kill returns how many tweens it ended. Without the completion flag the scale stays where it
    // was, instead of jumping to either end.
    EXPECT_EQ(TweenManager::Kill(finger), 1);
    Run(3.0f, 0.02f);
    EXPECT_EQ(dings, 3);
    EXPECT_FALSE(completed);
    EXPECT_EQ(finger->LocalScale(), stoppedAt);
}

TEST_F(TweenTest, KillByTargetWithCompletionJumpsToTheEndAndSparesOtherTargets) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    int32_t completedA = 0;
    TweenManager::MoveLocal(a, Vector3{5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completedA; });
    Tween other = TweenManager::MoveLocal(b, Vector3{5.0f, 0.0f, 0.0f}, 1.0f);
    TweenManager::Update(0.1f);
    // The tween is only a tenth of the way in time, so reaching exactly 5 shows the jump to the
    // end. Another Kill on the same target finds nothing left to end.
    EXPECT_EQ(TweenManager::Kill(a, true), 1);
    EXPECT_EQ(a->LocalPosition().x, 5.0f);
    EXPECT_EQ(completedA, 1);
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(TweenManager::Kill(a), 0);
}

TEST_F(TweenTest, KillByTargetReachesTweensInsideSequences) {
    GameObject* icon = GameObject::Create("Icon");
    float value = 0.0f;
    int32_t sequenceDone = 0;
    Tween inner = TweenManager::To(icon, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    Sequence sequence = TweenManager::CreateSequence();
    sequence.Append(inner).OnComplete([&] { ++sequenceDone; });
    TweenManager::Update(0.2f);
    float before = value;
    // Only the element has the icon as its target; the sequence has none and lives on. The killed
    // element still takes up its time: the sequence is active at 0.7 s and completes once its full
    // second has passed.
    EXPECT_EQ(TweenManager::Kill(icon), 1);
    TweenManager::Update(0.5f);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(value, before);
    EXPECT_TRUE(sequence.IsActive());
    TweenManager::Update(0.5f);
    EXPECT_EQ(sequenceDone, 1);
}

TEST_F(TweenTest, PausePlayAndRestart) {
    GameObject* laser = GameObject::Create("Laser");
    Tween tween = TweenManager::MoveLocal(laser, Vector3{10.0f, 0.0f, 0.0f}, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo);
    TweenManager::Update(0.3f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // Paused time is not made up later: 0.3 s before and 0.3 s after the pause give 6, not 9.
    TweenManager::Update(0.3f);
    EXPECT_FLOAT_EQ(laser->LocalPosition().x, 3.0f);
    tween.Play();
    TweenManager::Update(0.3f);
    EXPECT_FLOAT_EQ(laser->LocalPosition().x, 6.0f);

    // Restart jumps back to the start and plays, also from a pause and on the way back.
    TweenManager::Update(0.9f);
    EXPECT_FLOAT_EQ(laser->LocalPosition().x, 5.0f);
    tween.Pause();
    tween.Restart();
    // Restart writes the start value at once, before any update runs.
    EXPECT_EQ(laser->LocalPosition().x, 0.0f);
    EXPECT_TRUE(tween.IsPlaying());
    TweenManager::Update(0.25f);
    EXPECT_FLOAT_EQ(laser->LocalPosition().x, 2.5f);
}

TEST_F(TweenTest, DestroyedTargetIsNeverTouchedAgain) {
    GameObject* spark = GameObject::Create("Spark");
    int32_t setterCalls = 0;
    int32_t completions = 0;
    Tween tween = TweenManager::To(spark, 0.0f, 1.0f, 1.0f, [&](float) { ++setterCalls; }).OnComplete([&] {
        ++completions;
    });
    Tween move = TweenManager::Move(spark, Vector3{1.0f, 1.0f, 0.0f}, 1.0f);
    TweenManager::Update(0.1f);
    EXPECT_EQ(setterCalls, 1);
    EXPECT_EQ(tween.Target(), spark);

    // Deleted outright (a scene change): the tweens must not read or write the freed object.
    SceneManager::Clear();
    TweenManager::Update(0.1f);
    // The updates since the object was deleted add up to more than the tween's full second, yet
    // neither the setter nor the completion callback runs.
    TweenManager::Update(1.0f);
    EXPECT_EQ(setterCalls, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(tween.Target(), nullptr);
    // The old address no longer matches a tween, so even a kill with completion ends nothing. The
    // handles below remain usable but have no effect, as their tweens have ended.
    EXPECT_EQ(TweenManager::Kill(spark, true), 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    tween.Restart();
    tween.Kill(true);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, TargetMarkedForDestructionDropsItsTweensAndTheirSequences) {
    GameObject* tip = GameObject::Create("Tip");
    GameObject* coin = GameObject::Create("Coin");
    int32_t completions = 0;
    float coinValue = 0.0f;
    Sequence sequence = TweenManager::CreateSequence(tip);
    sequence.Append(TweenManager::To(tip, 0.0f, 1.0f, 1.0f, [](float) {})).OnComplete([&] { ++completions; });
    Sequence untargeted = TweenManager::CreateSequence();
    // The coin's tween and the gap together last 1 s. The updates add up to 1.2 s, enough for this
    // sequence to finish after its element has been dropped.
    untargeted.Append(TweenManager::To(coin, 0.0f, 1.0f, 0.5f, [&](float v) { coinValue = v; }))
        .AppendInterval(0.5f)
        .OnComplete([&] { ++completions; });
    TweenManager::Update(0.1f);
    GameObject::Destroy(tip);
    GameObject::Destroy(coin);
    float coinBefore = coinValue;
    TweenManager::Update(0.1f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(coinValue, coinBefore);
    TweenManager::Update(1.0f);
    // The sequence without a target plays on to its end; only its element was dropped.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CallbacksMayMakeAndEndTweensDuringUpdate) {
    std::vector<std::string> log;
    // Both handles exist before the callback that captures them by reference, since later gets its
    // tween only after that callback has been attached.
    Tween later;
    Tween made;
    TweenManager::To(nullptr, 0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] {
        log.push_back("first done");
        later.Kill();
        made = TweenManager::To(nullptr, 0.0f, 1.0f, 0.1f, [&](float) { log.push_back("made runs"); });
    });
    later = TweenManager::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float) { log.push_back("later runs"); });
    // One update passes the first tween's end. Its callback kills later before later's own turn,
    // and the tween made there waits for the next update, so the log holds a single entry.
    TweenManager::Update(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"first done"}));
    EXPECT_FALSE(later.IsActive());
    EXPECT_TRUE(made.IsActive());
    TweenManager::Update(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"first done", "made runs"}));
}

TEST_F(TweenTest, StepCallbackMayKillRestartOrClear) {
    int32_t steps = 0;
    float value = 0.0f;
    // Declared empty first, so that the callback can refer to the handle that is assigned from the
    // same chain.
    Tween self;
    self = TweenManager::To(nullptr, 0.0f, 1.0f, 0.1f, [&](float v) { value = v; })
               .SetEase(Ease::Linear)
               .SetLoops(-1)
               .OnStepComplete([&] {
                   if (++steps == 2) {
                       self.Kill();
                   }
               });
    // One long frame covers many repetitions; the kill in the second stops the rest.
    TweenManager::Update(1.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.IsActive());

    int32_t restarts = 0;
    Tween again;
    again = TweenManager::To(nullptr, 0.0f, 1.0f, 0.1f, [&](float v) { value = v; })
                .SetEase(Ease::Linear)
                .SetLoops(2)
                .OnStepComplete([&] {
                    if (restarts++ == 0) {
                        again.Restart();
                    }
                });
    // The first repetition ends at 0.1 s and its callback restarts the tween; the value goes back
    // to 0, and the remaining 0.05 s are not spent on it.
    TweenManager::Update(0.15f);
    // The restart inside the frame dropped the rest of that frame's time.
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(value, 0.0f);
    // After the restart both repetitions are ahead again, 0.2 s in all, so 0.25 s brings the
    // second and third callback and the end.
    TweenManager::Update(0.25f);
    EXPECT_EQ(restarts, 3);
    EXPECT_FALSE(again.IsActive());

    Tween survivor = TweenManager::To(nullptr, 0.0f, 1.0f, 1.0f, [](float) {});
    // The tween that clears everything stands between an older and a newer one, so Clear is called
    // in the middle of an update with tweens on both sides of it.
    TweenManager::To(nullptr, 0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([] { TweenManager::Clear(); });
    Tween next = TweenManager::To(nullptr, 0.0f, 1.0f, 1.0f, [](float) {});
    TweenManager::Update(0.2f);
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_FALSE(next.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, EndedTweenReleasesCallbacksThatHoldItsOwnHandle) {
    std::weak_ptr<TweenCore> watch;
    {
        Tween tween = TweenManager::To(nullptr, 0.0f, 1.0f, 0.1f, [](float) {});
        // The callback holds a handle to the very tween that stores it, a circle that reference
        // counting alone would never free. The weak pointer expires only if the ended tween lets
        // go of its callbacks.
        tween.OnComplete([tween]() mutable { tween.Pause(); });
        watch = tween.Core();
    }
    EXPECT_FALSE(watch.expired());
    TweenManager::Update(0.2f);
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenTest, YoyoSequenceShowsTheLatestStateOfASharedValue) {
    float x = 0.0f;
    auto set = [&](float v) { x = v; };
    Sequence sequence = TweenManager::CreateSequence();
    sequence.Append(TweenManager::To(nullptr, 0.0f, 1.0f, 1.0f, set).SetEase(Ease::Linear))
        .Append(TweenManager::To(nullptr, 1.0f, 3.0f, 1.0f, set).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo);
    // Both elements write the same variable, each for one second. On the return trip the first
    // must have the last word once the second is back at its start: 3.5 s in, x has to be 0.5 and
    // not the 1 where the second begins.
    const float expected[] = {0.5f, 1.0f, 2.0f, 3.0f, 2.0f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 2.0f};
    for (float value : expected) {
        TweenManager::Update(0.5f);
        EXPECT_FLOAT_EQ(x, value);
    }
}

TEST_F(TweenTest, RestartingSequenceShowsItsStartValuesAgain) {
    float move = 0.0f;
    float alpha = 1.0f;
    int32_t moveDone = 0;
    Sequence sequence = TweenManager::CreateSequence();
    sequence
        .Append(TweenManager::To(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { move = v; })
                    .SetEase(Ease::Linear)
                    .OnComplete([&] { ++moveDone; }))
        .Join(TweenManager::To(nullptr, 1.0f, 0.0f, 0.5f, [&](float v) { alpha = v; }).SetDelay(0.5f))
        .SetLoops(2, LoopType::Restart);
    // The fade has run 0.4 of its 0.5 s, which is 0.8 in time and 0.96 on the default OutQuad,
    // leaving an alpha of 0.04.
    TweenManager::Update(0.9f);
    EXPECT_NEAR(alpha, 0.04f, 1e-5f);
    // At 1.25 s the second run is 0.25 s old: the move shows 0.25 and has completed only in the
    // first run.
    TweenManager::Update(0.35f);
    // The delayed fade has not begun again, yet it shows its start, not last run's end.
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_FLOAT_EQ(move, 0.25f);
    EXPECT_EQ(moveDone, 1);
    TweenManager::Update(1.0f);
    EXPECT_EQ(moveDone, 2);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, KillWithCompletionOfASequenceCompletesItsElements) {
    std::vector<std::string> log;
    Sequence sequence = TweenManager::CreateSequence();
    sequence
        .Append(
            TweenManager::To(nullptr, 0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([&] { log.push_back("a"); }))
        .Append(
            TweenManager::To(nullptr, 0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([&] { log.push_back("b"); }))
        .OnComplete([&] { log.push_back("sequence"); });
    TweenManager::Update(1.5f);
    // Element a completed during the update, so the kill finishes only b and then the sequence; a
    // is not reported twice. A second kill on the ended sequence adds nothing.
    sequence.Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "sequence"}));
    sequence.Kill(true);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenTest, ZeroDurationCompletesAtOnceEvenWhenEndless) {
    float value = 0.0f;
    int32_t completed = 0;
    // Repetitions of no length could fill a frame forever, so the endless loop count must not
    // apply: the tween shows its end value and completes once.
    TweenManager::To(nullptr, 0.0f, 2.0f, 0.0f, [&](float v) { value = v; }).SetLoops(-1).OnComplete([&] {
        ++completed;
    });
    TweenManager::Update(0.02f);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EmptyAndEndedHandlesAreHarmless) {
    Tween empty;
    empty.SetEase(Ease::Linear).SetDelay(1.0f).SetLoops(3).OnComplete([] {});
    empty.Pause();
    empty.Play();
    empty.Restart();
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_EQ(empty.Duration(), 0.0f);
    Sequence none;
    none.Append(empty).Join(empty).Insert(0.0f, empty).AppendInterval(1.0f);
    EXPECT_EQ(TweenManager::Kill(nullptr), 0);
}

TEST_F(TweenTest, ATweenCannotSitInTwoSequencesOrInItself) {
    Tween inner = TweenManager::To(nullptr, 0.0f, 1.0f, 1.0f, [](float) {});
    Sequence first = TweenManager::CreateSequence();
    Sequence second = TweenManager::CreateSequence();
    first.Append(inner);
    // inner already belongs to first and is refused, as is second itself; only first is taken in.
    // The length of second is therefore 1 s, where accepting inner as well would make it 2 s.
    second.Append(inner).Append(second).Append(first);
    EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(second.Duration(), 1.0f);
    // first now sits in second: it takes no more elements.
    first.Append(TweenManager::To(nullptr, 0.0f, 1.0f, 1.0f, [](float) {}));
    EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
}

}  // namespace
