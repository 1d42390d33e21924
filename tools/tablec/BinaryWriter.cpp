/*
 * Appends values to a growing byte buffer, lowest byte first whatever the host's byte order;
 * callers take the result from Bytes.
 */
#include "BinaryWriter.h"

#include <cstring>

void BinaryWriter::WriteInt32(int32_t value) {
    auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        _bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

void BinaryWriter::WriteFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteInt32(static_cast<int32_t>(bits));
}

void BinaryWriter::WriteBool(bool value) {
    _bytes.push_back(value ? 1 : 0);
}

void BinaryWriter::WriteByte(uint8_t value) {
    _bytes.push_back(value);
}

void BinaryWriter::WriteString(const std::string& value) {
    auto length = static_cast<uint32_t>(value.size());
    // Seven bits go out per byte, lowest first, and the high bit marks that more follow: a length
    // of 300 becomes 0xAC, 0x02.
    while (length >= 0x80) {
        _bytes.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    _bytes.push_back(static_cast<uint8_t>(length));
    _bytes.insert(_bytes.end(), value.begin(), value.end());
}
