#include "battle/CircleOverlap.h"

#include "platform/Physics2D.h"

std::span<Collider2D* const> CircleOverlap::Find(Vector2 point, float radius, uint32_t layerMask) {
    if (_results.empty()) {
        _results.resize(FIRST_CAPACITY);
    }
    for (;;) {
        const auto capacity = static_cast<int32_t>(_results.size());
        const int32_t count = Physics2D::OverlapCircle(point, radius, layerMask, _results.data(), capacity);
        // A full buffer may have cut the answer short: ask again with room for more.
        if (count < capacity) {
            return {_results.data(), static_cast<size_t>(count)};
        }
        _results.resize(_results.size() * 2);
    }
}
