#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

/// Reads the little-endian primitives of the table file from a byte buffer it does not own.
class BinaryReader {
  public:
    /// Raised when a value runs past the end of the buffer or a length prefix is malformed.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    /// bytes must outlive the reader.
    explicit BinaryReader(const std::vector<uint8_t>& bytes);

    int32_t ReadInt32();
    float ReadFloat();
    /// 0 is false, any other byte true.
    bool ReadBool();
    uint8_t ReadByte();
    /// A 7-bit-encoded byte length, then that many UTF-8 bytes.
    std::string ReadString();

    /// Bytes not yet read.
    size_t Remaining() const { return _bytes.size() - _position; }
    /// Offset of the next byte to read.
    size_t Position() const { return _position; }

  private:
    /// Advances over count bytes and returns where they start.
    const uint8_t* Take(size_t count);

    const std::vector<uint8_t>& _bytes;
    size_t _position = 0;
};
