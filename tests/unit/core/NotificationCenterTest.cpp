#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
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

/// A subscriber whose messages and reaction each test chooses; it writes its id and the message's
/// name into a shared log. Only the id is needed to hear a message; the payload tests subscribe
/// typed handlers of their own.
class Listener {
  public:
    Listener(std::string id, std::vector<NotificationId> ids, std::vector<std::string>& log)
        : _id(std::move(id)), _ids(std::move(ids)), _log(log) {}

    void Subscribe() {
        for (NotificationId message : _ids) {
            NotificationCenter::Instance().Subscribe(message, this, [this, message] {
                _log.push_back(_id + ":" + std::string(NotificationName::Of(message)));
                if (OnNotify) {
                    OnNotify(message);
                }
            });
        }
    }

    std::function<void(NotificationId)> OnNotify;

  private:
    std::string _id;
    std::vector<NotificationId> _ids;
    std::vector<std::string>& _log;
};

class NotificationCenterTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (const void* owner : _subscribed) {
            Bus().Unsubscribe(owner);
        }
        Bus().Enabled(true);
    }
    static NotificationCenter& Bus() { return NotificationCenter::Instance(); }

    Listener& Make(const std::string& id, std::vector<NotificationId> ids) {
        _listeners.push_back(std::make_unique<Listener>(id, std::move(ids), log));
        return *_listeners.back();
    }
    void Subscribe(Listener& l) {
        l.Subscribe();
        _subscribed.push_back(&l);
    }
    /// A typed handler owned by the test, taken back at its end.
    template <typename Payload, typename Handler>
    void Hear(NotificationKind<Payload> kind, const void* owner, Handler handler) {
        Bus().Subscribe(kind, owner, std::move(handler));
        _subscribed.push_back(owner);
    }

    std::vector<std::string> log;

  private:
    std::vector<std::unique_ptr<Listener>> _listeners;
    std::vector<const void*> _subscribed;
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

/// Whether the bus takes handler for kind.
template <typename Kind, typename Handler>
concept Subscribable = requires(NotificationCenter& bus, Kind kind, Handler handler) {
    bus.Subscribe(kind, nullptr, handler);
};

// A handler reads exactly its message's payload, by const reference or by value, or nothing.
static_assert(Subscribable<decltype(NN::NotifyTalent), void (*)(int32_t)>);
static_assert(Subscribable<decltype(NN::NotifyImpact), void (*)(const NotifyImpact&)>);
static_assert(Subscribable<decltype(NN::NotifyImpact), void (*)()>);
static_assert(Subscribable<decltype(NN::NotifyReborn), void (*)()>);
static_assert(!Subscribable<decltype(NN::NotifyTalent), void (*)(int64_t)>);
static_assert(!Subscribable<decltype(NN::NotifyTalent), void (*)(bool)>);
static_assert(!Subscribable<decltype(NN::NotifyTalent), void (*)(int32_t&)>);
static_assert(!Subscribable<decltype(NN::NotifyImpact), void (*)(const NotifyCreateBrick&)>);
static_assert(!Subscribable<decltype(NN::NotifyCreateBall), void (*)(const Launcher*)>);
static_assert(!Subscribable<decltype(NN::NotifySceneJump), void (*)(const std::string&)>);
static_assert(!Subscribable<decltype(NN::NotifyReborn), void (*)(int32_t)>);
// The bus holds a handler in place: captures beyond two pointers, or ones that own memory, are refused.
using SmallHandler = decltype([p = static_cast<void*>(nullptr), id = NotificationId::NotifyTalent](int32_t) {
});
using LargeHandler = decltype([a = 0.0, b = 0.0, c = 0.0](int32_t) {});
using OwningHandler = decltype([text = std::string()](int32_t) {});
static_assert(Subscribable<decltype(NN::NotifyTalent), SmallHandler>);
static_assert(!Subscribable<decltype(NN::NotifyTalent), LargeHandler>);
static_assert(!Subscribable<decltype(NN::NotifyTalent), OwningHandler>);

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
    Subscribe(a);
    int32_t seen = 0;
    Hear(NN::NotifyTalent, &seen, [&seen](int32_t talent) { seen = talent; });
    Subscribe(b);

    Bus().Post(NN::NotifyTalent, int32_t{1004});
    Bus().Post(NN::NotifyReborn);
    EXPECT_EQ(log, (std::vector<std::string>{"a:NotifyTalent", "b:NotifyTalent", "b:NotifyReborn"}));
    EXPECT_EQ(seen, 1004);
}

TEST_F(NotificationCenterTest, ARecordPayloadReachesTheHandlerInPlace) {
    NotifyImpact impact;
    impact.Power = 77;
    impact.Point = {1.5f, -2.0f};
    const NotifyImpact* received = nullptr;
    Hear(NN::NotifyImpact, &received, [&received](const NotifyImpact& notify) { received = &notify; });
    Bus().Post(NN::NotifyImpact, impact);
    // The handler reads the poster's own record, not a copy of it.
    EXPECT_EQ(received, &impact);
}

TEST_F(NotificationCenterTest, AnOwnerHoldsOneHandlerPerMessage) {
    Listener& a = Make("a", {NN::NotifyReward, NN::NotifyReward});
    Subscribe(a);
    Subscribe(a);
    // A second handler of the same owner for the same message is ignored; the first stays.
    int32_t later = 0;
    Hear(NN::NotifyReward, &a, [&later] { ++later; });
    Bus().Post(NN::NotifyReward);
    EXPECT_EQ(log, std::vector<std::string>{"a:NotifyReward"});
    EXPECT_EQ(later, 0);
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
    Bus().Unsubscribe(&a);
    Bus().Post(NN::NotifyReward);
    Bus().Post(NN::NotifyReborn);
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCenterTest, HandlersMayPostAndNestedPostsArriveAtOnce) {
    Listener& a = Make("a", {NN::NotifyTalent});
    Listener& b = Make("b", {NN::NotifyTalent, NN::NotifyStartLevel});
    std::vector<int32_t> talents;
    a.OnNotify = [](NotificationId) { Bus().Post(NN::NotifyStartLevel); };
    Subscribe(a);
    Subscribe(b);
    Hear(NN::NotifyTalent, &talents, [&talents](int32_t talent) { talents.push_back(talent); });
    Bus().Post(NN::NotifyTalent, int32_t{1005});
    EXPECT_EQ(log, (std::vector<std::string>{"a:NotifyTalent", "b:NotifyStartLevel", "b:NotifyTalent"}));
    // The outer payload is still the poster's after the nested post.
    EXPECT_EQ(talents, std::vector<int32_t>{1005});
}

TEST_F(NotificationCenterTest, SubscriberAddedDuringTheWalkIsCalledInIt) {
    Listener& a = Make("a", {NN::NotifyCreateBall});
    Listener& late = Make("late", {NN::NotifyCreateBall});
    a.OnNotify = [&](NotificationId) { Subscribe(late); };
    Subscribe(a);
    Bus().Post(NN::NotifyCreateBall, Launcher(1001));
    EXPECT_EQ(log, (std::vector<std::string>{"a:NotifyCreateBall", "late:NotifyCreateBall"}));
}

struct RemovalCase {
    const char* name;
    /// Which of a, b and c the first one takes off the list while the message is delivered.
    std::vector<std::string> removed;
    std::vector<std::string> firstPost;
    std::vector<std::string> secondPost;
};

void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class RemovalDuringDeliveryTest : public NotificationCenterTest,
                                  public ::testing::WithParamInterface<RemovalCase> {};

// The rule of the finger events: one taken off during a delivery is not called again, and the
// rest still are. (The bus used to walk a list that closed up under it, so the subscriber after a
// removed one was skipped; a shard that left during a delivery cost the next one its message.)
TEST_P(RemovalDuringDeliveryTest, TheOthersAreStillCalledAndTheRemovedOneNoMore) {
    std::map<std::string, Listener*> listeners;
    for (const char* id : {"a", "b", "c"}) {
        listeners[id] = &Make(id, {NN::NotifyDestroyBall});
    }
    listeners["a"]->OnNotify = [&](NotificationId) {
        for (const std::string& id : GetParam().removed) {
            Bus().Unsubscribe(listeners[id]);
        }
    };
    for (const char* id : {"a", "b", "c"}) {
        Subscribe(*listeners[id]);
    }
    const Launcher launcher(1001);
    Bus().Post(NN::NotifyDestroyBall, launcher);
    EXPECT_EQ(log, GetParam().firstPost);
    log.clear();
    Bus().Post(NN::NotifyDestroyBall, launcher);
    EXPECT_EQ(log, GetParam().secondPost);
}

INSTANTIATE_TEST_SUITE_P(Removals, RemovalDuringDeliveryTest,
                         ::testing::Values(RemovalCase{"Itself",
                                                       {"a"},
                                                       {"a:NotifyDestroyBall", "b:NotifyDestroyBall",
                                                        "c:NotifyDestroyBall"},
                                                       {"b:NotifyDestroyBall", "c:NotifyDestroyBall"}},
                                           RemovalCase{"TheNextOne",
                                                       {"b"},
                                                       {"a:NotifyDestroyBall", "c:NotifyDestroyBall"},
                                                       {"a:NotifyDestroyBall", "c:NotifyDestroyBall"}},
                                           RemovalCase{"ItselfAndTheLastOne",
                                                       {"a", "c"},
                                                       {"a:NotifyDestroyBall", "b:NotifyDestroyBall"},
                                                       {"b:NotifyDestroyBall"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotificationCenterTest, ARemovalInANestedDeliveryWaitsForTheOuterWalkAndReturningJoinsAtTheEnd) {
    // b leaves while a nested post runs inside the outer walk, then subscribes again: the outer
    // walk still reaches c, and b comes back behind c.
    Listener& a = Make("a", {NN::NotifyTalent});
    Listener& b = Make("b", {NN::NotifyTalent, NN::NotifyReborn});
    Listener& c = Make("c", {NN::NotifyTalent});
    a.OnNotify = [](NotificationId) { Bus().Post(NN::NotifyReborn); };
    b.OnNotify = [&](NotificationId message) {
        if (message == NN::NotifyReborn) {
            Bus().Unsubscribe(&b);
        }
    };
    Subscribe(a);
    Subscribe(b);
    Subscribe(c);
    Bus().Post(NN::NotifyTalent, int32_t{1001});
    EXPECT_EQ(log, (std::vector<std::string>{"a:NotifyTalent", "b:NotifyReborn", "c:NotifyTalent"}));
    log.clear();
    b.OnNotify = nullptr;
    Subscribe(b);
    Bus().Post(NN::NotifyTalent, int32_t{1001});
    EXPECT_EQ(log, (std::vector<std::string>{"a:NotifyTalent", "b:NotifyReborn", "c:NotifyTalent",
                                             "b:NotifyTalent"}));
}

TEST_F(NotificationCenterTest, ManySubscribersJoiningDuringAWalkKeepTheWalkValid) {
    // Growing the walked list and every other one, past any spare room, must not disturb the walk.
    Listener& a = Make("a", {NN::NotifyReward});
    Listener& b = Make("b", {NN::NotifyReward});
    a.OnNotify = [&](NotificationId) {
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
