#include "ui/BallDiffComparer.h"

namespace {

// The sign of a - b; a plain subtraction overflows for percents far apart.
int32_t Sign(int32_t a, int32_t b) {
    return static_cast<int32_t>(a > b) - static_cast<int32_t>(a < b);
}

}  // namespace

int32_t BallDiffComparer::Compare(const Pair& a, const Pair& b) const {
    if (a.second != b.second) {
        return Sign(a.second, b.second);
    }
    return Sign(a.first, b.first);
}
