// Its own program: it links the counting operator new, which the other suites must not share.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "BusReader.h"
#include "battle/NotifyImpact.h"
#include "core/Launcher.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/NotifyCreateBrick.h"
#include "core/SceneName.h"
#include "platform/Math.h"

namespace {

/// Posts a rebirth whenever a talent comes: nested posts are part of a post's cost too.
class Nester {
  public:
    Nester() {
        NotificationCenter::Instance().Subscribe(NotificationName::NotifyTalent, this, [] {
            NotificationCenter::Instance().Post(NotificationName::NotifyReborn);
        });
    }
    ~Nester() { NotificationCenter::Instance().Unsubscribe(this); }
    Nester(const Nester&) = delete;
    Nester& operator=(const Nester&) = delete;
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
    const Nester nester;
    BusReader first(N::NotifyImpact, N::NotifyCreateBrick, N::NotifyCreateBall, N::NotifySceneJump,
                    N::NotifyTalent, N::NotifyReborn, N::NotifyDestroyBoss);
    BusReader second(N::NotifyImpact, N::NotifyReborn);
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
