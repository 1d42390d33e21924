/*
 * Drives the finger input by hand and checks which events reach subscribers, in what order and at
 * what age. Press, move and release calls only take note of a change; DispatchFrame delivers the
 * events and adds the frame time to the age of a held finger. The fixture subscribes to all three
 * event kinds and records them, and the tests compare the record frame by frame. Input state is
 * global, so it is reset on both sides of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Input.h"
#include "ui/GameState.h"

namespace {

/// Records every finger event as "down/set/up@age" with its position and over-UI flag.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameState::Reset();
        ids.push_back(Input::SubscribeFingerDown([this](const Finger& f) { Log("down", f); }));
        ids.push_back(Input::SubscribeFingerSet([this](const Finger& f) { Log("set", f); }));
        ids.push_back(Input::SubscribeFingerUp([this](const Finger& f) { Log("up", f); }));
    }
    void TearDown() override { GameState::Reset(); }

    void Log(const char* event, const Finger& f) {
        // Age is in seconds and is logged as whole milliseconds. The added half rounds to the
        // nearest, since the cast alone would cut a float just under 36 down to 35.
        log.push_back(std::string(event) + "@" + std::to_string(static_cast<int>(f.age * 1000.0f + 0.5f)));
        fingers.push_back(f);
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // Empties the log so the next check sees only new events. The fingers vector is left alone
        // and keeps growing over the test.
        out.swap(log);
        return out;
    }

    std::vector<int32_t> ids;
    std::vector<std::string> log;
    std::vector<Finger> fingers;
};

TEST_F(InputTest, DownOnceThenSetEveryFrameIncludingTheFirstThenUp) {
    Input::DispatchFrame(0.016f);
    EXPECT_TRUE(Take().empty());

    Input::PressFinger({100.0f, 200.0f});
    // The state changes with the press itself, while the event waits for the next dispatch.
    EXPECT_TRUE(Input::IsFingerDown());
    EXPECT_TRUE(log.empty());
    Input::DispatchFrame(0.016f);
    // The first frame reports age 0 whatever its length. After that the times add up: 16, then 16
    // + 20 = 36, then 52.
    EXPECT_EQ(Take(), (std::vector<std::string>{"down@0", "set@0"}));
    Input::DispatchFrame(0.016f);
    Input::MoveFinger({110.0f, 190.0f});
    Input::DispatchFrame(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"set@16", "set@36"}));
    EXPECT_EQ(fingers.back().screenPosition, (Vector2{110.0f, 190.0f}));
    EXPECT_EQ(fingers.back().index, 0);

    Input::ReleaseFinger();
    EXPECT_FALSE(Input::IsFingerDown());
    Input::DispatchFrame(0.016f);
    // The releasing frame still sends a last set before up, both at the same age.
    EXPECT_EQ(Take(), (std::vector<std::string>{"set@52", "up@52"}));
    Input::DispatchFrame(0.016f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(InputTest, QuickTapBetweenTwoFramesIsNotLost) {
    Input::PressFinger({5.0f, 5.0f});
    Input::ReleaseFinger();
    Input::DispatchFrame(0.016f);
    // Both changes arrive before a dispatch, yet one frame must deliver the full sequence, all at
    // age 0.
    EXPECT_EQ(Take(), (std::vector<std::string>{"down@0", "set@0", "up@0"}));
}

TEST_F(InputTest, LiftAndTouchAgainWithinOneFrameEndsTheOldFingerFirst) {
    Input::PressFinger({5.0f, 5.0f});
    Input::DispatchFrame(0.016f);
    Take();
    Input::ReleaseFinger();
    Input::PressFinger({50.0f, 60.0f});
    Input::DispatchFrame(0.016f);
    // The old finger finishes at its own age of 16 ms before the new one starts again from 0.
    EXPECT_EQ(Take(), (std::vector<std::string>{"set@16", "up@16", "down@0", "set@0"}));
    EXPECT_EQ(fingers.back().screenPosition, (Vector2{50.0f, 60.0f}));
}

TEST_F(InputTest, MovesWithoutATouchAndSecondPressesOnlyMove) {
    Input::MoveFinger({1.0f, 1.0f});
    Input::ReleaseFinger();
    Input::DispatchFrame(0.016f);
    EXPECT_TRUE(Take().empty());
    Input::PressFinger({1.0f, 1.0f});
    Input::PressFinger({2.0f, 2.0f});
    Input::DispatchFrame(0.016f);
    // The second press while a finger is down gives no second down event. It only replaces the
    // position that the first dispatch reports.
    EXPECT_EQ(Take(), (std::vector<std::string>{"down@0", "set@0"}));
    EXPECT_EQ(fingers.back().screenPosition, (Vector2{2.0f, 2.0f}));
}

TEST_F(InputTest, OverUiFlagFollowsTheReplaceableTest) {
    // With no test installed, no position counts as over the UI.
    EXPECT_FALSE(Input::IsOverUi({10.0f, 1800.0f}));
    // Say the bottom of the screen holds the pages.
    Input::SetOverUiTest([](Vector2 screen) { return screen.y > 1500.0f; });
    Input::PressFinger({10.0f, 1800.0f});
    Input::DispatchFrame(0.016f);
    // One down and one set are expected. The assertion stops the test before indexing if there are
    // fewer.
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_TRUE(fingers[0].isOverGui);
    // Dragged up onto the field: the held finger is no longer over the UI.
    Input::MoveFinger({10.0f, 400.0f});
    Input::DispatchFrame(0.016f);
    // The flag is worked out anew for each event, not kept from the moment of the press.
    EXPECT_FALSE(fingers.back().isOverGui);
    Input::SetOverUiTest(nullptr);
    EXPECT_FALSE(Input::IsOverUi({10.0f, 1800.0f}));
}

TEST_F(InputTest, HandlersMaySubscribeAndUnsubscribeDuringDispatch) {
    int32_t lateCalls = 0;
    int32_t victimCalls = 0;
    // Captured by reference because the handler that removes the victim is subscribed first,
    // before the victim has an id.
    int32_t victim = 0;
    Input::SubscribeFingerDown([&](const Finger&) {
        Input::Unsubscribe(victim);
        Input::SubscribeFingerDown([&](const Finger&) { ++lateCalls; });
    });
    victim = Input::SubscribeFingerDown([&](const Finger&) { ++victimCalls; });
    Input::PressFinger({1.0f, 1.0f});
    Input::DispatchFrame(0.016f);
    // The victim was still subscribed when dispatch began, but it was removed before its turn and
    // must not be called.
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(lateCalls, 0);
    Input::ReleaseFinger();
    Input::PressFinger({1.0f, 1.0f});
    Input::DispatchFrame(0.016f);
    // The second press adds one more late handler, which again waits. Only the one from the first
    // press runs, so the count is 1 and not 2.
    EXPECT_EQ(lateCalls, 1);

    for (int32_t id : ids) {
        Input::Unsubscribe(id);
    }
    // Ids that belong to no subscription must be ignored without an error.
    Input::Unsubscribe(0);
    Input::Unsubscribe(12345);
    Take();
    Input::ReleaseFinger();
    Input::DispatchFrame(0.016f);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
