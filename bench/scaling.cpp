// How the battlefield's tick and frame grow with the bodies on it: 10 to 2000 balls of every kind
// on a level of strong bricks, without shards and with as many shards as balls (kept topped up
// clear of the bricks), on both physics backends. Prints the CPU cost per tick and per body, over
// every body that flew: the balls, the shards kept topped up and the divide balls' own shards.
// Usage: scaling [TICKS]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "BenchGame.h"

namespace {

constexpr int32_t DEFAULT_TICKS = 100;
constexpr int32_t BALLS[] = {10, 100, 200, 500, 1000, 2000};

}  // namespace

int main(int argc, char** argv) {
    const int32_t ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_TICKS;
    std::printf("%-7s %6s %6s %8s %10s %12s   %s\n", "backend", "balls", "shards", "bodies", "ms/tick",
                "us/body", "machine");
    for (PhysicsBackend backend : {PhysicsBackend::Field, PhysicsBackend::Box2D}) {
        for (bool withShards : {false, true}) {
            for (int32_t balls : BALLS) {
                const int32_t shards = withShards ? balls : 0;
                const TickCost cost = StrongFieldTick(backend, balls, shards, ticks);
                std::printf("%-7s %6d %6d %8.0f %10.3f %12.3f   %s\n", BackendName(backend), balls, shards,
                            cost.bodies, cost.ms, cost.MicrosecondsPerBody(), MachineLoad().c_str());
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
