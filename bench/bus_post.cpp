// Heap allocations and time per bus post, for a message of each payload shape, with one
// listener that reads the payload. Usage: bus_post [POSTS]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "BusReader.h"
#include "battle/NotifyImpact.h"
#include "core/Launcher.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/NotifyCreateBrick.h"
#include "core/SceneName.h"
#include "platform/Math.h"

namespace {

constexpr int32_t DEFAULT_POSTS = 1'000'000;

template <typename PostOnce>
void Measure(const char* what, int32_t posts, PostOnce post) {
    const int64_t before = AllocationCounter::Count();
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < posts; ++i) {
        post();
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    // Taken before the load line below, which allocates.
    const double allocations = static_cast<double>(AllocationCounter::Count() - before) / posts;
    std::printf("%-30s %12.3f %10.1f   %s\n", what, allocations, elapsed.count() / posts,
                MachineLoad().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    namespace N = NotificationName;
    const int32_t posts = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_POSTS;
    NotificationCenter& bus = NotificationCenter::Instance();
    BusReader reader(N::NotifyReborn, N::NotifyTalent, N::NotifyDestroyBoss, N::NotifyAssemble,
                     N::NotifyCreateBall, N::NotifyCreateBrick, N::NotifyImpact, N::NotifySceneJump);

    NotifyImpact impact;
    impact.Power = 3;
    const NotifyCreateBrick brick{1, 2, 0, 5};
    const Launcher launcher(1001);
    std::printf("%-30s %12s %10s   %s\n", "message (payload)", "allocs/post", "ns/post", "machine");
    Measure("NotifyReborn (none)", posts, [&] { bus.Post(N::NotifyReborn); });
    Measure("NotifyTalent (int32)", posts, [&] { bus.Post(N::NotifyTalent, int32_t{1004}); });
    Measure("NotifyDestroyBoss (bool)", posts, [&] { bus.Post(N::NotifyDestroyBoss, true); });
    Measure("NotifyAssemble (Vector2)", posts, [&] { bus.Post(N::NotifyAssemble, Vector2{1.0f, 2.0f}); });
    Measure("NotifyCreateBall (Launcher)", posts, [&] { bus.Post(N::NotifyCreateBall, launcher); });
    Measure("NotifyCreateBrick (record)", posts, [&] { bus.Post(N::NotifyCreateBrick, brick); });
    Measure("NotifyImpact (record)", posts, [&] { bus.Post(N::NotifyImpact, impact); });
    Measure("NotifySceneJump (text)", posts,
            [&] { bus.Post(N::NotifySceneJump, std::string_view(SceneName::Battle)); });
    // Printed so the reads cannot be dropped.
    std::printf("checksum %lld\n", static_cast<long long>(reader.sum));
    return 0;
}
