#pragma once

#include <cstdint>

#include "battle/CircleOverlap.h"
#include "platform/Math.h"

struct Finger;
class FieldChanges;
class ImpactRouter;
class LaserRack;
class FieldContext;

/// The player's finger on the field: a tap (or, with the skill, a held finger repeating) hits
/// whatever lies under it, unfreezes a tapped ball, toggles the lasers on a wall and calls the
/// shards home. Part of MonoWorld, which owns it.
class TouchInput {
  public:
    TouchInput(const FieldContext& context, ImpactRouter& router, LaserRack& lasers);

    /// Registers for finger events while the field is enabled.
    void Subscribe();
    void Unsubscribe();

    void OnFingerDown(const Finger& finger);
    void OnFingerSet(const Finger& finger);
    /// One tap at the finger's point. Every hit lands on the field as the tap found it.
    void FingerEvent(const Finger& finger);

  private:
    /// Hits everything in the circle, each as one impact.
    void HitAll(Vector2 point, float radius);

    const FieldContext& _context;
    ImpactRouter& _router;
    LaserRack& _lasers;
    CircleOverlap _reach;
    /// Repeat timer of a held finger.
    float _fingerTimer = 0.0f;
    /// Handles of the finger event registrations while enabled.
    int32_t _fingerDownHandle = 0;
    int32_t _fingerSetHandle = 0;
};
