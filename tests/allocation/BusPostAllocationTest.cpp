// Its own program: it links the counting operator new, which the other suites must not share.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "AllocationCounter.h"
#include "battle/NotifyImpact.h"
#include "core/Launcher.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/NotifyCreateBrick.h"
#include "core/SceneName.h"
#include "platform/Math.h"

namespace {

int64_t Read(const NotifyImpact& impact) {
    return impact.Power;
}
int64_t Read(const NotifyCreateBrick& brick) {
    return brick.Health;
}
int64_t Read(const Launcher& launcher) {
    return launcher.Entry;
}
int64_t Read(std::string_view scene) {
    return static_cast<int64_t>(scene.size());
}
int64_t Read(int32_t talent) {
    return talent;
}
int64_t Read(bool) {
    return 1;
}

/// Hears the given messages and keeps what it read of each payload, so delivery really happens.
class Reader {
  public:
    template <typename... Payloads>
    explicit Reader(NotificationKind<Payloads>... kinds) {
        (Hear(kinds), ...);
    }
    ~Reader() { NotificationCenter::Instance().Unsubscribe(this); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    int64_t sum = 0;

  private:
    template <typename Payload>
    void Hear(NotificationKind<Payload> kind) {
        NotificationCenter& bus = NotificationCenter::Instance();
        if constexpr (std::is_void_v<Payload>) {
            bus.Subscribe(kind, this, [this] { sum += 1; });
        } else if constexpr (std::is_same_v<Payload, int32_t>) {
            bus.Subscribe(kind, this, [this](int32_t talent) {
                sum += Read(talent);
                // Nested posts are part of a post's cost too.
                NotificationCenter::Instance().Post(NotificationName::NotifyReborn);
            });
        } else {
            bus.Subscribe(kind, this, [this](const Payload& data) { sum += Read(data); });
        }
    }
};

}  // namespace

// Without this the test below would pass with a counter that never counts.
TEST(BusPostAllocationTest, TheCounterSeesAHeapAllocation) {
    const int64_t before = AllocationCounter::Count();
    auto value = std::make_unique<int64_t>(7);
    EXPECT_EQ(AllocationCounter::Count() - before, 1);
    EXPECT_EQ(*value, 7);
}

TEST(BusPostAllocationTest, APostOfAnyPayloadShapeAllocatesNothing) {
    namespace N = NotificationName;
    NotificationCenter& bus = NotificationCenter::Instance();
    Reader first(N::NotifyImpact, N::NotifyCreateBrick, N::NotifyCreateBall, N::NotifySceneJump,
                 N::NotifyTalent, N::NotifyReborn, N::NotifyDestroyBoss);
    Reader second(N::NotifyImpact, N::NotifyReborn);
    NotifyImpact impact;
    impact.Power = 5;
    const NotifyCreateBrick brick{1, 2, 0, 7};
    const Launcher launcher(1001);

    const int64_t before = AllocationCounter::Count();
    for (int i = 0; i < 100; ++i) {
        bus.Post(N::NotifyImpact, impact);
        bus.Post(N::NotifyCreateBrick, brick);
        bus.Post(N::NotifyCreateBall, launcher);
        bus.Post(N::NotifySceneJump, std::string_view(SceneName::Battle));
        bus.Post(N::NotifyTalent, int32_t{1004});
        bus.Post(N::NotifyDestroyBoss, true);
        bus.Post(N::NotifyReborn);
        // Nobody listens to this one.
        bus.Post(N::NotifyReward);
    }
    EXPECT_EQ(AllocationCounter::Count() - before, 0);
    // Every post reached its readers: 2 impacts, brick, ball, scene, talent with its nested
    // rebirth to both, boss end, and the plain rebirth to both, each loop.
    EXPECT_EQ(first.sum, 100 * (5 + 7 + 1001 + 6 + 1004 + 1 + 1 + 1));
    EXPECT_EQ(second.sum, 100 * (5 + 1 + 1));
}
