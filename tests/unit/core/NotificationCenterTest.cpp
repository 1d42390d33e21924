/*
 * Pins the delivery rules of the notification bus: subscription order, payload, duplicates, the
 * on/off switch, and what happens when a handler posts, subscribes or unsubscribes while a post is
 * being delivered. Listeners append "id:name" to one log owned by the fixture, and the tests
 * compare that log with the expected sequence. The bus is a singleton that outlives each test, so
 * the fixture records what it subscribed and takes it off again afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "core/NotificationName.h"

namespace NN = NotificationName;

namespace {

/// A subscriber whose names and reaction each test chooses; it writes its id into a shared log.
class Listener : public INotificationSubscriber {
  public:
    // The log is held by reference and has to outlive the listener; the fixture's log does, as it
    // is declared before the listeners and so destroyed after them.
    Listener(std::string id, std::vector<std::string_view> names, std::vector<std::string>& log)
        : _id(std::move(id)), _names(std::move(names)), _log(log) {}

    std::vector<std::string_view> AttentionList() override { return _names; }
    void Notify(const Notification& notification) override {
        // Logged before the reaction runs, so notifications posted from inside OnNotify appear
        // after the one that caused them.
        _log.push_back(_id + ":" + std::string(notification.name));
        if (OnNotify) {
            OnNotify(notification);
        }
    }

    std::function<void(const Notification&)> OnNotify;

  private:
    std::string _id;
    std::vector<std::string_view> _names;
    std::vector<std::string>& _log;
};

class NotificationCenterTest : public ::testing::Test {
  protected:
    // Runs before the fixture's members are destroyed, so the bus holds no pointer to a dead
    // listener. A listener may be listed twice or already be off the bus, so RemoveSubscriber has
    // to accept one that is not subscribed.
    void TearDown() override {
        for (Listener* l : _subscribed) {
            Bus().RemoveSubscriber(l);
        }
        // Undoes the switch-off even if a test stopped before switching the bus on again.
        Bus().Enabled(true);
    }
    static NotificationCenter& Bus() { return NotificationCenter::Instance(); }

    // Each listener has its own heap allocation, so the returned reference and the pointer given
    // to the bus stay valid when the vector grows.
    Listener& Make(const std::string& id, std::vector<std::string_view> names) {
        _listeners.push_back(std::make_unique<Listener>(id, std::move(names), log));
        return *_listeners.back();
    }
    void Subscribe(Listener& l) {
        Bus().AddSubscriber(&l);
        _subscribed.push_back(&l);
    }

    std::vector<std::string> log;

  private:
    std::vector<std::unique_ptr<Listener>> _listeners;
    std::vector<Listener*> _subscribed;
};

}  // namespace

TEST(NotificationNameTest, EveryTextEqualsItsName) {
    EXPECT_EQ(std::size(NN::ALL), 32u);
    EXPECT_EQ(NN::NotifyImpact, "NotifyImpact");
    EXPECT_EQ(NN::NotifyReward, "NotifyReward");
    for (std::string_view name : NN::ALL) {
        EXPECT_EQ(name.substr(0, 6), "Notify");
    }
}

TEST_F(NotificationCenterTest, DeliversInSubscriptionOrderWithThePayload) {
    Listener& a = Make("a", {NN::NotifyTalent});
    Listener& b = Make("b", {NN::NotifyTalent, NN::NotifyReborn});
    int32_t seen = 0;
    b.OnNotify = [&seen](const Notification& n) {
        if (n.name == NN::NotifyTalent) {
            // any_cast needs the exact stored type, which is why the post below spells out
            // int32_t{1004}.
            seen = std::any_cast<int32_t>(n.data);
        } else {
            EXPECT_FALSE(n.data.has_value());
        }
    };
    Subscribe(a);
    Subscribe(b);

    Bus().Post(NN::NotifyTalent, int32_t{1004});
    Bus().Post(NN::NotifyReborn);
    EXPECT_EQ(log, (std::vector<std::string>{"a:NotifyTalent", "b:NotifyTalent", "b:NotifyReborn"}));
    EXPECT_EQ(seen, 1004);
}

TEST_F(NotificationCenterTest, DuplicatesAreStoredOnce) {
    // Covers both kinds of duplicate: a name repeated within one attention list, and the same
    // subscriber added twice.
    Listener& a = Make("a", {NN::NotifyReward, NN::NotifyReward});
    Subscribe(a);
    Subscribe(a);
    Bus().Post(NN::NotifyReward);
    EXPECT_EQ(log, std::vector<std::string>{"a:NotifyReward"});
}

TEST_F(NotificationCenterTest, DisabledOrUnheardPostsAreDropped) {
    Listener& a = Make("a", {NN::NotifyReward});
    Subscribe(a);
    Bus().Post(NN::NotifySummon);
    Bus().Enabled(false);
    Bus().Post(NN::NotifyReward);
    // Checked before the bus is enabled again: a post made while it was off must be dropped, not
    // queued, so the log later holds one entry and not two.
    EXPECT_TRUE(log.empty());
    Bus().Enabled(true);
    Bus().Post(NN::NotifyReward);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(NotificationCenterTest, RemovedSubscriberHearsNothing) {
    Listener& a = Make("a", {NN::NotifyReward, NN::NotifyReborn});
    Subscribe(a);
    Bus().RemoveSubscriber(&a);
    Bus().Post(NN::NotifyReward);
    Bus().Post(NN::NotifyReborn);
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCenterTest, HandlersMayPostAndNestedPostsArriveAtOnce) {
    Listener& a = Make("a", {NN::NotifyDestroyBrick});
    Listener& b = Make("b", {NN::NotifyDestroyBrick, NN::NotifyStartLevel});
    // The nested post is delivered in full before a's handler returns, so b hears NotifyStartLevel
    // before the NotifyDestroyBrick that led to it.
    a.OnNotify = [](const Notification&) { Bus().Post(NN::NotifyStartLevel); };
    Subscribe(a);
    Subscribe(b);
    Bus().Post(NN::NotifyDestroyBrick);
    EXPECT_EQ(log, (std::vector<std::string>{"a:NotifyDestroyBrick", "b:NotifyStartLevel",
                                             "b:NotifyDestroyBrick"}));
}

TEST_F(NotificationCenterTest, SubscriberAddedDuringTheWalkIsCalledInIt) {
    Listener& a = Make("a", {NN::NotifyCreateBall});
    Listener& late = Make("late", {NN::NotifyCreateBall});
    // The list being walked grows from one to two entries during the first call, and the walk goes
    // on to the new end.
    a.OnNotify = [&](const Notification&) { Subscribe(late); };
    Subscribe(a);
    Bus().Post(NN::NotifyCreateBall);
    EXPECT_EQ(log, (std::vector<std::string>{"a:NotifyCreateBall", "late:NotifyCreateBall"}));
}

TEST_F(NotificationCenterTest, RemovalDuringTheWalkShiftsTheLaterOnesDown) {
    // a removes itself: b slides into a's place and the walk, now at position 1, reaches c only.
    Listener& a = Make("a", {NN::NotifyDestroyBall});
    Listener& b = Make("b", {NN::NotifyDestroyBall});
    Listener& c = Make("c", {NN::NotifyDestroyBall});
    a.OnNotify = [&a](const Notification&) { Bus().RemoveSubscriber(&a); };
    Subscribe(a);
    Subscribe(b);
    Subscribe(c);
    Bus().Post(NN::NotifyDestroyBall);
    EXPECT_EQ(log, (std::vector<std::string>{"a:NotifyDestroyBall", "c:NotifyDestroyBall"}));
    // The second post shows that b was skipped for one walk only and is still subscribed.
    log.clear();
    Bus().Post(NN::NotifyDestroyBall);
    EXPECT_EQ(log, (std::vector<std::string>{"b:NotifyDestroyBall", "c:NotifyDestroyBall"}));
}

TEST_F(NotificationCenterTest, SubscribingToANewNameDuringAWalkKeepsTheWalkValid) {
    // Making new lists while one is walked must not disturb the walked list.
    Listener& a = Make("a", {NN::NotifyEvolute});
    Listener& b = Make("b", {NN::NotifyEvolute});
    a.OnNotify = [&](const Notification&) {
        for (std::string_view name : NN::ALL) {
            // One new listener per name, all with id "x". The one for NotifyEvolute joins the list
            // being walked, behind a and b, which makes it the third log entry.
            Listener& l = Make("x", {name});
            Subscribe(l);
        }
    };
    Subscribe(a);
    Subscribe(b);
    Bus().Post(NN::NotifyEvolute);
    // Stops the test if the log is too short for the index reads below.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "a:NotifyEvolute");
    EXPECT_EQ(log[1], "b:NotifyEvolute");
    EXPECT_EQ(log[2], "x:NotifyEvolute");
}
