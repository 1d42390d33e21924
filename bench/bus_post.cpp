// Heap allocations and time per bus post, for a message of each payload shape, with one
// listener that reads the payload. Usage: bus_post [POSTS]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <type_traits>
#include <vector>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "battle/NotifyImpact.h"
#include "core/Launcher.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/NotifyCreateBrick.h"
#include "core/SceneName.h"
#include "platform/Math.h"

namespace {

constexpr int32_t DEFAULT_POSTS = 1'000'000;

// Reader::Hear picks among these overloads by payload type. They must stand before Reader, because
// its template finds functions of this unnamed namespace only if they are already declared; a new
// payload type needs its own overload here.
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
// Gives 1 whatever the value, so a post of false still shows in the sum.
int64_t Read(bool) {
    return 1;
}
int64_t Read(Vector2) {
    return 1;
}

/// Hears the given messages and touches each payload, so a post is delivered the way the game's are.
class Reader {
  public:
    // Subscribes to the kinds from left to right; each may carry a different payload type.
    template <typename... Payloads>
    explicit Reader(NotificationKind<Payloads>... kinds) {
        (Hear(kinds), ...);
    }
    // The handlers capture this, so they must leave the bus before the reader is gone.
    ~Reader() { NotificationCenter::Instance().Unsubscribe(this); }
    // A copy would have no subscriptions of its own, as the handlers keep writing to the original.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Running total over all messages, in 64 bits: a million posts of talent 1004 alone add
    // 1,004,000,000, nearly half the int32 range.
    int64_t sum = 0;

  private:
    template <typename Payload>
    void Hear(NotificationKind<Payload> kind) {
        // A message without payload has no data to pass, and a reference to void would not
        // compile, so this choice is made at compile time.
        if constexpr (std::is_void_v<Payload>) {
            NotificationCenter::Instance().Subscribe(kind, this, [this] { sum += 1; });
        } else {
            NotificationCenter::Instance().Subscribe(kind, this,
                                                     [this](const Payload& data) { sum += Read(data); });
        }
    }
};

// Taking the callable as a template parameter keeps a std::function call out of the timed loop.
// Needs posts above 0, as both figures are divided by it.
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
    // Text that is no number reads as 0 and is raised to 1, as are negative counts.
    const int32_t posts = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_POSTS;
    NotificationCenter& bus = NotificationCenter::Instance();
    // Must list each message measured below, and subscribes before the first count is taken, so
    // its own allocations stay out of the figures.
    Reader reader(N::NotifyReborn, N::NotifyTalent, N::NotifyDestroyBoss, N::NotifyAssemble,
                  N::NotifyCreateBall, N::NotifyCreateBrick, N::NotifyImpact, N::NotifySceneJump);

    // The record payloads are built once, outside the loops, so their construction is not charged
    // to the posts.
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
