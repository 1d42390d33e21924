#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Writes the little-endian primitives of the table file; the mirror of the game's BinaryReader.
class BinaryWriter {
  public:
    void WriteInt32(int32_t value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    void WriteByte(uint8_t value);
    /// The byte length as a 7-bit-encoded unsigned integer, then the UTF-8 bytes.
    void WriteString(const std::string& value);

    const std::vector<uint8_t>& Bytes() const { return _bytes; }

  private:
    std::vector<uint8_t> _bytes;
};
