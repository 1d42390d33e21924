#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ITableData.h"

/// One ball kind (entry 1001..1006): its prices, speed, power and prime stat.
class BallTableData : public ITableData {
  public:
    void Load(BinaryReader& reader) override;
    int32_t GetEntry() const override { return _entry; }

    int32_t Entry() const { return _entry; }
    /// Sprite name of the ball.
    const std::string& Icon() const { return _icon; }
    /// Animation state the ball plays.
    const std::string& Anim() const { return _anim; }
    int32_t CreateCost() const { return _createCost; }
    float CreateCostMul() const { return _createCostMul; }
    /// World units per second.
    int32_t Speed() const { return _speed; }
    int32_t Power() const { return _power; }
    int32_t PowerAdd() const { return _powerAdd; }
    int32_t PowerCost() const { return _powerCost; }
    float PowerCostMul() const { return _powerCostMul; }
    int32_t Prime() const { return _prime; }
    int32_t PrimeAdd() const { return _primeAdd; }
    int32_t PrimeCost() const { return _primeCost; }
    float PrimeCostMul() const { return _primeCostMul; }
    int32_t PrimeMaxLevel() const { return _primeMaxLevel; }
    /// True when the prime stat raises the ball's speed.
    bool PrimeSpeed() const { return _primeSpeed; }
    /// Translated through the current language.
    std::string PrimeName() const;
    const std::string& PrimeNameKey() const { return _primeName; }
    std::string Name() const;
    const std::string& NameKey() const { return _name; }
    std::string Description() const;
    const std::string& DescriptionKey() const { return _description; }
    /// Red, green, blue, alpha (0..255) of the kind in the damage chart.
    const std::vector<uint8_t>& Color() const { return _color; }

  private:
    int32_t _entry = 0;
    std::string _icon;
    std::string _anim;
    int32_t _createCost = 0;
    float _createCostMul = 0.0f;
    int32_t _speed = 0;
    int32_t _power = 0;
    int32_t _powerAdd = 0;
    int32_t _powerCost = 0;
    float _powerCostMul = 0.0f;
    int32_t _prime = 0;
    int32_t _primeAdd = 0;
    int32_t _primeCost = 0;
    float _primeCostMul = 0.0f;
    int32_t _primeMaxLevel = 0;
    bool _primeSpeed = false;
    std::string _primeName;
    std::string _name;
    std::string _description;
    std::vector<uint8_t> _color;
};
