#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/Ability.h"
#include "core/BossTableData.h"
#include "platform/Component.h"
#include "rules/World.h"

struct Impact;
class FieldChanges;
class SpriteRenderer;
class TextMesh;

/// The boss of a fight: health per life, lives, per-kind damage percentages reshuffled with
/// every life lost, and the abilities that fire on their cooldowns. Made fresh for each fight
/// and destroyed after it.
class MonoBoss : public Component {
  public:
    /// Layout of the icon rows and the health bar, world units.
    static constexpr float ABILITY_GAP = 0.7f;
    static constexpr float BALL_GAP = 0.8f;
    static constexpr float LIFE_GAP = 0.3f;
    static constexpr float FULL_BAR_WIDTH = 4.9f;
    static constexpr float FULL_BAR_HEIGHT = 0.7f;

    /// Display parts, set by the template (observed). Icons and texts of the same index belong
    /// together.
    SpriteRenderer* Photo = nullptr;
    TextMesh* NameText = nullptr;
    SpriteRenderer* HealthBar = nullptr;
    TextMesh* HealthText = nullptr;
    std::vector<SpriteRenderer*> LivesIcon;
    std::vector<SpriteRenderer*> AbilityIcon;
    std::vector<TextMesh*> AbilityTimer;
    std::vector<SpriteRenderer*> BallsIcon;
    std::vector<TextMesh*> BallsPercent;

    /// The change queue of the field the fight takes place on, told when the boss is beaten
    /// (observed).
    void Changes(FieldChanges* changes) { _changes = changes; }
    /// Starts a fight against the boss of that row; a shielded boss raises its ring at once.
    void Init(const BossTableData& data);
    /// Applies one hit. A final hit takes its power as it is (no percentage, critical hit or
    /// infection).
    void Hurt(const Impact& impact, bool final);
    /// Lasers do nothing to a mirrored boss.
    bool Immunity(const Impact& impact) const;
    /// The damage of a non-final hit before infection. A sniper hit draws from the generator.
    int32_t CalDamage(const Impact& impact) const;
    void SetHealth();
    void SetLives();
    void SetVsBall();
    /// Reassigns the percentages to the ball kinds; the set of percentages stays.
    void RandomVsBall();
    /// Sets the ability's timer to its full cooldown (Mirror has none and keeps its timer).
    static void InitAbilityTimer(Ability& ability);
    /// Whole seconds as "MM:SS".
    static std::string NumnerToTimeString(int32_t number);

    void FixedUpdate() override;

    /// Health left in the current life.
    int32_t Health() const { return _health; }
    /// Lives left, the current one included.
    int32_t Lives() const { return _lives; }
    bool Alive() const { return _alive; }
    /// Damage multiplier from plague hits; above 1 marks the health text.
    void Infect(int32_t infect) { _infect = infect; }
    /// Takes the once-a-second plague damage.
    bool Dot() const { return _dot; }
    void Dot(bool dot) { _dot = dot; }
    bool IsShield() const { return _data.Shield() > 0; }
    /// Current turn of the shield ring, degrees counter-clockwise.
    float ShieldDegree() const { return _shieldDegree; }
    float WindDuration() const { return _windDuration; }
    const BossTableData& Data() const { return _data; }
    /// Damage percentage per ball kind, index = kind - World::NORMAL_BALL_ENTRY.
    const std::array<int32_t, World::BALL_ENTRY_COUNT>& Balls() const { return _balls; }
    const std::vector<Ability>& Abilities() const { return _abilities; }

  private:
    /// Fires one ability whose timer ran out.
    void Fire(const Ability& ability);

    BossTableData _data;
    FieldChanges* _changes = nullptr;
    bool _alive = false;
    int32_t _health = 1;
    int32_t _lives = 1;
    int32_t _infect = 1;
    bool _dot = false;
    std::array<int32_t, World::BALL_ENTRY_COUNT> _balls{};
    std::vector<Ability> _abilities;
    /// Ability id to its countdown text (observed).
    std::map<int32_t, TextMesh*> _abTimer;
    float _shieldDegree = 0.0f;
    float _windDuration = 0.0f;
};
