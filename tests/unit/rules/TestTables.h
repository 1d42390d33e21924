/*
 * Builds the bytes of a table file in memory for tests that need exact rule numbers. Every sheet
 * method appends a header and its rows to one shared buffer and returns the builder, so calls
 * chain and the sheets stand in call order. Load then passes the whole buffer to TableDataManager.
 * The values carry no names or tags in the buffer, so the order of the write calls is the layout
 * itself and must match what the parser reads.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/TableDataManager.h"

/// Writes a table file by hand, sheet by sheet, in the file's little-endian layout, so rule tests
/// can choose every number of the rows they read.
class TestTables {
  public:
    // The defaults form a complete row, so a test only has to set the fields it is about.
    struct Ball {
        int32_t Entry = 1001;
        int32_t CreateCost = 100;
        float CreateCostMul = 1.5f;
        int32_t Speed = 5;
        int32_t Power = 1;
        int32_t PowerAdd = 1;
        int32_t PowerCost = 100;
        float PowerCostMul = 1.5f;
        int32_t Prime = 1;
        int32_t PrimeAdd = 1;
        int32_t PrimeCost = 100;
        float PrimeCostMul = 1.5f;
        int32_t PrimeMaxLevel = 10;
        bool PrimeSpeed = false;
    };
    // Tests fill this by position in braces, so moving a field silently changes the meaning of
    // their rows.
    struct Talent {
        int32_t Entry = 1001;
        int32_t Cost = 1;
        int32_t CostMul = 2;
        int32_t Param = 100;
        int32_t ParamAdd = 0;
        int32_t ParamMul = 1;
        int32_t MaxLevel = 10;
    };
    struct Evolution {
        int32_t Entry = 1001;
        int32_t Cost = 1;
        int32_t Param0 = 0;
    };
    struct Boss {
        int32_t Entry = 1;
        int32_t Cost = 100;
        int32_t Health = 1000;
        int32_t Lives = 3;
    };

    TestTables& Balls(const std::vector<Ball>& rows) {
        Header("BallTableData", rows.size());
        for (const Ball& r : rows) {
            Int(r.Entry);
            // The text columns hold fixed words. They have to be written even though no test can
            // choose them, because every later column would shift without them.
            String("Ball");
            String("Idle");
            Int(r.CreateCost);
            Float(r.CreateCostMul);
            Int(r.Speed);
            Int(r.Power);
            Int(r.PowerAdd);
            Int(r.PowerCost);
            Float(r.PowerCostMul);
            Int(r.Prime);
            Int(r.PrimeAdd);
            Int(r.PrimeCost);
            Float(r.PrimeCostMul);
            Int(r.PrimeMaxLevel);
            Bool(r.PrimeSpeed);
            String("sk_prime");
            String("sk_name");
            String("sk_desc");
            // A length of 4 goes ahead of the four single bytes that follow.
            Int(4);
            for (uint8_t c : {255, 255, 255, 255}) {
                _bytes.push_back(c);
            }
        }
        return *this;
    }

    TestTables& Talents(const std::vector<Talent>& rows) {
        Header("TalentTableData", rows.size());
        for (const Talent& r : rows) {
            Int(r.Entry);
            String("Talent");
            Int(r.Cost);
            Int(r.CostMul);
            Int(r.Param);
            Int(r.ParamAdd);
            Int(r.ParamMul);
            Int(r.MaxLevel);
            String("sk_desc");
            String("sk_max");
        }
        return *this;
    }

    TestTables& Evolutions(const std::vector<Evolution>& rows) {
        Header("EvolutionTableData", rows.size());
        for (const Evolution& r : rows) {
            Int(r.Entry);
            // Columns that the struct does not offer are written as 0 to keep Cost and Param0 in
            // their places.
            Int(0);
            Int(0);
            Int(0);
            Int(r.Cost);
            Int(r.Param0);
            Int(0);
            String("Evolution");
            String("sk_desc");
        }
        return *this;
    }

    TestTables& Bosses(const std::vector<Boss>& rows) {
        Header("BossTableData", rows.size());
        for (const Boss& r : rows) {
            Int(r.Entry);
            String("Boss");
            String("sk_boss");
            Int(r.Cost);
            Int(r.Health);
            Int(r.Lives);
            // The count 6 is written once and is followed by twelve numbers: six of 100, then six
            // of 0.
            Int(6);
            for (int i = 0; i < 6; ++i) {
                Int(100);
            }
            for (int i = 0; i < 6; ++i) {
                Int(0);
            }
        }
        return *this;
    }

    /// Five neutral talents: each parameter 1 at every level, except the ball count (20 balls).
    static std::vector<Talent> NeutralTalents() {
        // Added amount 0 and multiplier 1 make each parameter independent of the level. Talent
        // 1001 holds 100 because its parameter is divided by 100 when it is used as greed, which
        // gives 1.
        return {{1001, 1, 2, 100, 0, 1, 10},
                {1002, 1, 2, 1, 0, 1, 10},
                {1003, 1, 2, 1, 0, 1, 10},
                {1004, 1, 2, 20, 0, 1, 10},
                {1005, 1, 2, 1, 0, 1, 10}};
    }

    const std::vector<uint8_t>& Bytes() const { return _bytes; }

    /// Parses the file into TableDataManager, replacing every table.
    void Load() const { TableDataManager::Parse(_bytes); }

  private:
    // Starts a sheet with its name, one flag byte and the row count. The count has to equal the
    // number of rows written after it, which is why callers pass rows.size().
    void Header(const std::string& sheet, size_t count) {
        String(sheet);
        Bool(false);
        Int(static_cast<int32_t>(count));
    }
    void Int(int32_t value) {
        // Going through unsigned keeps the bit pattern of negative numbers. The lowest byte goes
        // first: 1001 is 0x3E9 and becomes E9 03 00 00.
        uint32_t bits = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            _bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        }
    }
    void Float(float value) {
        int32_t bits = 0;
        // Copies the bits rather than converting the value, so 1.5f is stored as 0x3FC00000 and
        // not as the integer 1.
        std::memcpy(&bits, &value, sizeof bits);
        Int(bits);
    }
    void Bool(bool value) { _bytes.push_back(value ? 1 : 0); }
    void String(const std::string& text) {
        size_t length = text.size();
        // The length is written seven bits at a time, lowest first, with the top bit set while
        // more bytes follow. A length of 300 becomes AC 02: 300 has the low bits 0x2C, plus 0x80,
        // and 300 >> 7 is 2. It counts bytes, not characters.
        while (length >= 0x80) {
            _bytes.push_back(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        _bytes.push_back(static_cast<uint8_t>(length));
        _bytes.insert(_bytes.end(), text.begin(), text.end());
    }

    std::vector<uint8_t> _bytes;
};
