/*
 * Decodes table values from a byte buffer, with each read passing through Take, which checks the
 * bounds and moves the position, so that no reading method touches bytes past the end.
 */
#include "core/BinaryReader.h"

#include <cstring>

#include <fmt/format.h>

BinaryReader::BinaryReader(const std::vector<uint8_t>& bytes) : _bytes(bytes) {}

const uint8_t* BinaryReader::Take(size_t count) {
    // Comparing with what is left, rather than adding to the position, keeps a huge count from
    // wrapping round.
    if (count > Remaining()) {
        throw Error(fmt::format("the data ends at byte {} inside a value of {} bytes", _bytes.size(), count));
    }
    const uint8_t* start = _bytes.data() + _position;
    _position += count;
    return start;
}

int32_t BinaryReader::ReadInt32() {
    const uint8_t* p = Take(4);
    // Unsigned shifts keep the top byte from overflowing a signed value; bytes 01 02 00 00 give
    // 513.
    uint32_t value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                     static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(value);
}

float BinaryReader::ReadFloat() {
    uint32_t bits = static_cast<uint32_t>(ReadInt32());
    float value;
    // Copies the bit pattern, where a cast would convert the number.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool BinaryReader::ReadBool() {
    return ReadByte() != 0;
}

uint8_t BinaryReader::ReadByte() {
    return *Take(1);
}

std::string BinaryReader::ReadString() {
    size_t start = _position;
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        // A 32-bit length needs at most five groups of seven bits.
        if (shift > 28) {
            throw Error(fmt::format("the string length at byte {} is longer than five bytes", start));
        }
        uint8_t part = ReadByte();
        // Low groups come first: AC 02 gives 44 + 2 × 128 = 300.
        length |= static_cast<uint32_t>(part & 0x7F) << shift;
        if ((part & 0x80) == 0) {
            break;
        }
    }
    const uint8_t* text = Take(length);
    return std::string(reinterpret_cast<const char*>(text), length);
}
