#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ITableData.h"

/// One boss: its price in gold, health per life, lives, per-kind damage percentages and the
/// strengths of its six abilities.
class BossTableData : public ITableData {
  public:
    void Load(BinaryReader& reader) override;
    int32_t GetEntry() const override { return _entry; }

    int32_t Entry() const { return _entry; }
    /// Sprite name of the boss.
    const std::string& Icon() const { return _icon; }
    /// Translated through the current language.
    std::string Name() const;
    const std::string& NameKey() const { return _name; }
    /// Gold to summon.
    int32_t Cost() const { return _cost; }
    /// Health of each life.
    int32_t Health() const { return _health; }
    int32_t Lives() const { return _lives; }
    /// Damage percentage per ball kind, indexed by kind - 1001 (100 is neutral).
    const std::vector<int32_t>& Balls() const { return _balls; }
    int32_t Mirror() const { return _mirror; }
    int32_t Cure() const { return _cure; }
    int32_t Limit() const { return _limit; }
    int32_t Freeze() const { return _freeze; }
    int32_t Shield() const { return _shield; }
    int32_t Wind() const { return _wind; }

  private:
    int32_t _entry = 0;
    std::string _icon;
    std::string _name;
    int32_t _cost = 0;
    int32_t _health = 0;
    int32_t _lives = 0;
    std::vector<int32_t> _balls;
    int32_t _mirror = 0;
    int32_t _cure = 0;
    int32_t _limit = 0;
    int32_t _freeze = 0;
    int32_t _shield = 0;
    int32_t _wind = 0;
};
