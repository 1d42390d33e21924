#pragma once

#include <vector>

#include "battle/Ability.h"
#include "battle/CircleOverlap.h"

class BossTableData;
class FieldLifecycle;
class MonoBoss;
class MonoBrick;
class FieldContext;

/// The boss fight on the field: the boss object from its summoning to its end, and what its
/// abilities do to the field (freezing balls, the ring of shield bricks, the wind). Part of
/// MonoWorld, which owns it.
class BossArena {
  public:
    BossArena(const FieldContext& context, FieldLifecycle& field);

    /// Clears the bricks and brings in the boss of that row.
    void CreateBoss(const BossTableData& data);
    /// Ends the fight: the boss goes and the level is built again.
    void DestroyBoss();
    /// Takes the boss away without rebuilding anything (the field is being emptied).
    void Drop();

    /// Freezes every ball of the kind the player has most of.
    void Freeze();
    /// Replaces the bricks with a ring of iron bricks around the boss.
    void Shield();
    /// Turns the ring by the boss's current angle, once a tick while it has a shield.
    void TurnShield();
    /// Pushes balls away from the boss and blows shards off the field.
    void Wind();

    /// The boss of a running fight, or null (observed; the arena destroys it).
    MonoBoss* Boss() const { return _boss; }
    /// The abilities of the last boss that went, with what each did in its fight; empty before
    /// the first. A fight is judged after it ends, when its boss is gone.
    const std::vector<Ability>& LastAbilities() const { return _lastAbilities; }

  private:
    /// Places a shield brick at its angle of the turning ring.
    void RotateShield(MonoBrick* brick);

    const FieldContext& _context;
    FieldLifecycle& _field;
    MonoBoss* _boss = nullptr;
    std::vector<Ability> _lastAbilities;
    CircleOverlap _windReach;
};
