#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"

struct Impact;
class GameObject;
class FieldChanges;
class SpriteRenderer;
class TextMesh;

/// A brick of the field: shows its health, computes the damage of each hit from the player's
/// skills, pays coins for every point of damage, resists hits while it is a gold brick with iron
/// left, and reports its own destruction: to its field first, then on the bus. A broken brick
/// takes no more hits while it waits to leave the field. Pooled.
class MonoBrick : public Component {
  public:
    static constexpr int32_t GEMS_BRICK_SCALE = 4;
    /// Number text of an infected brick around its short health.
    static constexpr std::string_view INFECT_STRING = "#{0}#";
    /// INFECT_STRING around the short form of health (a boss's infected health reads the same).
    static std::string InfectedHealth(int64_t health);

    /// The brick's sprite and its number text, set by the template (observed).
    SpriteRenderer* Render = nullptr;
    TextMesh* Number = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnSpawn() override;
    void OnDespawn() override;

    /// The brick on that object, or null; a lookup by object so contacts need no casts.
    static MonoBrick* Find(const GameObject* object);

    /// The change queue of the field the brick stands on, told when the brick breaks (observed).
    void Changes(FieldChanges* changes) { _changes = changes; }
    /// Sets up a brick handed out by the pool.
    void Init(int32_t entry, int32_t health);
    /// Applies one hit and returns the damage dealt. A final hit takes its power as it is: no
    /// damage formula and no infection multiplier.
    int32_t Hurt(const Impact& impact, bool final);
    /// Whether the hit would land: the brick is on the field, not broken and not immune to it.
    bool TakesHit(const Impact& impact) const;
    bool Immunity(const Impact& impact) const;
    /// The damage of a non-final hit before infection; entry is the kind of the thing hit. A
    /// sniper hit draws from the generator.
    static int32_t CalDamage(const Impact& impact, int32_t entry);
    /// Redraws the number text.
    void SetHealth();
    /// Adds damage to the player's damage statistics by source and ball kind.
    static void Counter(const Impact& impact, int32_t damage);

    int32_t Index() const { return _index; }
    void Index(int32_t index) { _index = index; }
    int32_t Entry() const { return _entry; }
    int32_t Health() const { return _health; }
    int32_t Greedy() const { return _greedy; }
    void Greedy(int32_t greedy) { _greedy = greedy; }
    int32_t Infect() const { return _infect; }
    /// Stores the multiplier and redraws the number.
    void Infect(int32_t infect);
    bool Dot() const { return _dot; }
    void Dot(bool dot) { _dot = dot; }
    bool Spread() const { return _spread; }
    void Spread(bool spread) { _spread = spread; }
    bool Recycled() const { return _recycled; }
    /// Its health reached 0 and it waits to leave the field.
    bool Broken() const { return _broken; }
    /// Counts the brick's returns to the pool: a changed value tells one holding the brick (a
    /// field change waiting to apply) that the object has since left the field and may be out
    /// again as another brick of a new level.
    uint32_t Life() const { return _life; }

  private:
    int32_t _entry = 0;
    int32_t _index = 0;
    int32_t _health = 1;
    int32_t _greedy = 1;
    int32_t _infect = 1;
    bool _dot = false;
    bool _spread = false;
    bool _recycled = false;
    bool _broken = false;
    uint32_t _life = 0;
    FieldChanges* _changes = nullptr;
};
