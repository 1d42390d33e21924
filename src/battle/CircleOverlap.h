#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.h"

class Collider2D;

/// A circle-overlap query with a result buffer of its own, grown until every collider in reach
/// fits. Each query site owns one, so no query overwrites the results another one is walking,
/// and a large blast or tap reaches all it covers.
class CircleOverlap {
  public:
    /// The colliders on the mask's layers that the circle touches, in the order the physics
    /// reports them. Valid until this object's next Find (observed, owned by the scene).
    std::span<Collider2D* const> Find(Vector2 point, float radius, uint32_t layerMask);

  private:
    /// Enough for every brick near a blast of the usual size without growing.
    static constexpr size_t FIRST_CAPACITY = 100;

    std::vector<Collider2D*> _results;
};
