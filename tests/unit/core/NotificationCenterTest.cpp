#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/NotifyImpact.h"
#include "core/Launcher.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/NotifyCreateBrick.h"
#include "platform/Math.h"

namespace NN = NotificationName;

namespace {

/// A subscriber whose messages and reaction each test chooses; it writes its id into a shared log.
class Listener : public INotificationSubscriber {
  public:
    Listener(std::string id, std::vector<NotificationId> ids, std::vector<std::string>& log)
        : _id(std::move(id)), _ids(std::move(ids)), _log(log) {}

    std::vector<NotificationId> AttentionList() override { return _ids; }
    void Notify(const Notification& notification) override {
        _log.push_back(_id + ":" + std::string(notification.Name()));
        if (OnNotify) {
            OnNotify(notification);
        }
    }

    std::function<void(const Notification&)> OnNotify;

  private:
    std::string _id;
    std::vector<NotificationId> _ids;
    std::vector<std::string>& _log;
};

class NotificationCenterTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (Listener* l : _subscribed) {
            Bus().RemoveSubscriber(l);
        }
        Bus().Enabled(true);
    }
    static NotificationCenter& Bus() { return NotificationCenter::Instance(); }

    Listener& Make(const std::string& id, std::vector<NotificationId> ids) {
        _listeners.push_back(std::make_unique<Listener>(id, std::move(ids), log));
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

/// Whether the bus accepts a post of kind with data of type Data.
template <typename Kind, typename Data>
concept Postable = requires(NotificationCenter& bus, Kind kind, const Data& data) {
    bus.Post(kind, data);
};

/// Whether the bus accepts a post of kind without data.
template <typename Kind>
concept PostableBare = requires(NotificationCenter& bus, Kind kind) {
    bus.Post(kind);
};

// Each message takes exactly its own payload type: no conversion, no other type, no missing data.
static_assert(Postable<decltype(NN::NotifyTalent), int32_t>);
static_assert(!Postable<decltype(NN::NotifyTalent), int64_t>);
static_assert(!Postable<decltype(NN::NotifyTalent), bool>);
static_assert(!PostableBare<decltype(NN::NotifyTalent)>);
static_assert(Postable<decltype(NN::NotifyDestroyBoss), bool>);
static_assert(!Postable<decltype(NN::NotifyDestroyBoss), int32_t>);
static_assert(Postable<decltype(NN::NotifyImpact), NotifyImpact>);
static_assert(!Postable<decltype(NN::NotifyImpact), NotifyCreateBrick>);
static_assert(!Postable<decltype(NN::NotifyImpact), NotifyImpact*>);
static_assert(Postable<decltype(NN::NotifyCreateBall), Launcher>);
static_assert(!Postable<decltype(NN::NotifyCreateBall), Launcher*>);
static_assert(Postable<decltype(NN::NotifyAssemble), Vector2>);
static_assert(!Postable<decltype(NN::NotifyAssemble), Vector3>);
static_assert(Postable<decltype(NN::NotifySceneJump), std::string_view>);
static_assert(!Postable<decltype(NN::NotifySceneJump), std::string>);
static_assert(!Postable<decltype(NN::NotifySceneJump), const char*>);
// A message without payload refuses data.
static_assert(PostableBare<decltype(NN::NotifyReborn)>);
static_assert(!Postable<decltype(NN::NotifyReborn), int32_t>);
// A delivered message is only lent to the handlers: it cannot be copied and kept.
static_assert(!std::is_copy_constructible_v<Notification>);

}  // namespace

TEST(NotificationNameTest, EachIdNamesItsOwnEntry) {
    struct Entry {
        NotificationId id;
        std::string_view name;
    };
    // Written out by hand: a kind whose id points at another entry's name shows here.
    const Entry entries[] = {
        {NN::NotifySceneJump, "NotifySceneJump"},
        {NN::NotifySwitchLight, "NotifySwitchLight"},
        {NN::NotifySwitchLanguage, "NotifySwitchLanguage"},
        {NN::NotifyAddMoney, "NotifyAddMoney"},
        {NN::NotifyStartLevel, "NotifyStartLevel"},
        {NN::NotifyFinishLevel, "NotifyFinishLevel"},
        {NN::NotifyCreateBrick, "NotifyCreateBrick"},
        {NN::NotifyDestroyBrick, "NotifyDestroyBrick"},
        {NN::NotifyCreateBall, "NotifyCreateBall"},
        {NN::NotifyDestroyBall, "NotifyDestroyBall"},
        {NN::NotifyCreateBoss, "NotifyCreateBoss"},
        {NN::NotifyDestroyBoss, "NotifyDestroyBoss"},
        {NN::NotifyImpact, "NotifyImpact"},
        {NN::NotifyAssemble, "NotifyAssemble"},
        {NN::NotifyAbilityFreeze, "NotifyAbilityFreeze"},
        {NN::NotifyAbilityShield, "NotifyAbilityShield"},
        {NN::NotifyAbilityWind, "NotifyAbilityWind"},
        {NN::NotifyUpgradePrime, "NotifyUpgradePrime"},
        {NN::NotifyUpgradePower, "NotifyUpgradePower"},
        {NN::NotifyUpgradeLaser, "NotifyUpgradeLaser"},
        {NN::NotifyReborn, "NotifyReborn"},
        {NN::NotifyTalent, "NotifyTalent"},
        {NN::NotifyEvolute, "NotifyEvolute"},
        {NN::NotifyResetSkills, "NotifyResetSkills"},
        {NN::NotifyReward, "NotifyReward"},
    };
    ASSERT_EQ(std::size(entries), NOTIFICATION_COUNT);
    std::vector<bool> seen(NOTIFICATION_COUNT, false);
    for (const Entry& entry : entries) {
        EXPECT_EQ(NN::Of(entry.id), entry.name);
        EXPECT_FALSE(seen[static_cast<size_t>(entry.id)]) << entry.name;
        seen[static_cast<size_t>(entry.id)] = true;
    }
    EXPECT_EQ(NN::NotifyImpact.name, "NotifyImpact");
}

TEST_F(NotificationCenterTest, DeliversInSubscriptionOrderWithThePayload) {
    Listener& a = Make("a", {NN::NotifyTalent});
    Listener& b = Make("b", {NN::NotifyTalent, NN::NotifyReborn});
    int32_t seen = 0;
    b.OnNotify = [&seen](const Notification& n) {
        if (n.id == NN::NotifyTalent) {
            seen = n.Data(NN::NotifyTalent);
        }
    };
    Subscribe(a);
    Subscribe(b);

    Bus().Post(NN::NotifyTalent, int32_t{1004});
    Bus().Post(NN::NotifyReborn);
    EXPECT_EQ(log, (std::vector<std::string>{"a:NotifyTalent", "b:NotifyTalent", "b:NotifyReborn"}));
    EXPECT_EQ(seen, 1004);
}

TEST_F(NotificationCenterTest, ARecordPayloadReachesTheHandlerInPlace) {
    Listener& a = Make("a", {NN::NotifyImpact});
    NotifyImpact impact;
    impact.Power = 77;
    impact.Point = {1.5f, -2.0f};
    const NotifyImpact* received = nullptr;
    a.OnNotify = [&received](const Notification& n) { received = &n.Data(NN::NotifyImpact); };
    Subscribe(a);
    Bus().Post(NN::NotifyImpact, impact);
    // The handler reads the poster's own record, not a copy of it.
    EXPECT_EQ(received, &impact);
}

TEST_F(NotificationCenterTest, DuplicatesAreStoredOnce) {
    Listener& a = Make("a", {NN::NotifyReward, NN::NotifyReward});
    Subscribe(a);
    Subscribe(a);
    Bus().Post(NN::NotifyReward);
    EXPECT_EQ(log, std::vector<std::string>{"a:NotifyReward"});
}

TEST_F(NotificationCenterTest, DisabledOrUnheardPostsAreDropped) {
    Listener& a = Make("a", {NN::NotifyReward});
    Subscribe(a);
    Bus().Post(NN::NotifyResetSkills);
    Bus().Enabled(false);
    Bus().Post(NN::NotifyReward);
    Bus().Post(NN::NotifyTalent, int32_t{1001});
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
    Listener& a = Make("a", {NN::NotifyTalent});
    Listener& b = Make("b", {NN::NotifyTalent, NN::NotifyStartLevel});
    std::vector<int32_t> talents;
    a.OnNotify = [](const Notification&) { Bus().Post(NN::NotifyStartLevel); };
    b.OnNotify = [&talents](const Notification& n) {
        if (n.id == NN::NotifyTalent) {
            talents.push_back(n.Data(NN::NotifyTalent));
        }
    };
    Subscribe(a);
    Subscribe(b);
    Bus().Post(NN::NotifyTalent, int32_t{1005});
    EXPECT_EQ(log, (std::vector<std::string>{"a:NotifyTalent", "b:NotifyStartLevel", "b:NotifyTalent"}));
    // The outer payload is still the poster's after the nested post.
    EXPECT_EQ(talents, std::vector<int32_t>{1005});
}

TEST_F(NotificationCenterTest, SubscriberAddedDuringTheWalkIsCalledInIt) {
    Listener& a = Make("a", {NN::NotifyCreateBall});
    Listener& late = Make("late", {NN::NotifyCreateBall});
    a.OnNotify = [&](const Notification&) { Subscribe(late); };
    Subscribe(a);
    Bus().Post(NN::NotifyCreateBall, Launcher(1001));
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
    const Launcher launcher(1001);
    Bus().Post(NN::NotifyDestroyBall, launcher);
    EXPECT_EQ(log, (std::vector<std::string>{"a:NotifyDestroyBall", "c:NotifyDestroyBall"}));
    log.clear();
    Bus().Post(NN::NotifyDestroyBall, launcher);
    EXPECT_EQ(log, (std::vector<std::string>{"b:NotifyDestroyBall", "c:NotifyDestroyBall"}));
}

TEST_F(NotificationCenterTest, ManySubscribersJoiningDuringAWalkKeepTheWalkValid) {
    // Growing the walked list and every other one, past any spare room, must not disturb the walk.
    Listener& a = Make("a", {NN::NotifyReward});
    Listener& b = Make("b", {NN::NotifyReward});
    a.OnNotify = [&](const Notification&) {
        for (size_t id = 0; id < NOTIFICATION_COUNT; ++id) {
            for (int copy = 0; copy < 8; ++copy) {
                Listener& l = Make("x", {static_cast<NotificationId>(id)});
                Subscribe(l);
            }
        }
    };
    Subscribe(a);
    Subscribe(b);
    Bus().Post(NN::NotifyReward);
    ASSERT_EQ(log.size(), 2u + 8u);
    EXPECT_EQ(log[0], "a:NotifyReward");
    EXPECT_EQ(log[1], "b:NotifyReward");
    EXPECT_EQ(log[2], "x:NotifyReward");
}
