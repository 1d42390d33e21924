#include "core/RandomX.h"

#include "platform/Device.h"

RandomX::RandomX() : seed(DefaultSeed()) {}

RandomX::RandomX(int32_t seed) : seed(seed) {}

int32_t RandomX::DefaultSeed() {
    LocalTime now = Device::Now();
    return (now.Millisecond % 60 + 1) * (now.Second + 1) * (now.Minute + 1) * (now.Hour + 1) *
           (now.DayOfYear + 1);
}

int32_t RandomX::Next() {
    // The product fits in 64 bits for any 32-bit seed; % keeps the sign of the dividend.
    int64_t product = static_cast<int64_t>(seed) * a + c;
    seed = static_cast<int32_t>(product % static_cast<int64_t>(m));
    return seed;
}

int32_t RandomX::Range(int32_t min, int32_t max) {
    if (min == max) {
        return max;
    }
    // 32-bit differences and sums wrap (modular conversion), so even the widest ranges stay defined.
    auto span = static_cast<int32_t>(static_cast<uint32_t>(max) - static_cast<uint32_t>(min));
    int32_t offset = Next() % span;
    return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(offset));
}
