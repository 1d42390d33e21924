#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

/// Builds table-file bytes by hand, so the reader is checked against the format itself and not
/// against our own writer.
class TableBytes {
  public:
    TableBytes& Int32(int32_t value) {
        auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            _bytes.push_back(static_cast<uint8_t>(bits >> shift));
        }
        return *this;
    }
    TableBytes& Float(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return Int32(static_cast<int32_t>(bits));
    }
    TableBytes& Byte(uint8_t value) {
        _bytes.push_back(value);
        return *this;
    }
    TableBytes& String(const std::string& text) {
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            _bytes.push_back(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        _bytes.push_back(static_cast<uint8_t>(length));
        _bytes.insert(_bytes.end(), text.begin(), text.end());
        return *this;
    }
    TableBytes& Sheet(const std::string& name, bool grouped, int32_t count) {
        return String(name).Byte(grouped ? 1 : 0).Int32(count);
    }
    /// An evolution row: the smallest row type with both numbers and strings.
    TableBytes& Evolution(int32_t entry, const std::string& name = "cell") {
        Int32(entry).Int32(entry % 6).Int32(0).Int32(0).Int32(1).Int32(entry * 10).Int32(-entry);
        return String(name).String("sk_evo_" + std::to_string(entry));
    }
    TableBytes& Text(int32_t entry, const std::string& key, const std::string& english,
                     const std::string& simplified, const std::string& traditional,
                     const std::string& japanese) {
        return Int32(entry)
            .String(key)
            .Byte(0)
            .String(english)
            .String(simplified)
            .String(traditional)
            .String(japanese);
    }
    /// Drops the last count bytes (a file cut short).
    TableBytes& Cut(size_t count) {
        _bytes.resize(_bytes.size() - count);
        return *this;
    }

    const std::vector<uint8_t>& Bytes() const { return _bytes; }

  private:
    std::vector<uint8_t> _bytes;
};
