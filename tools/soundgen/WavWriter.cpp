/*
 * Turns float samples into a WAV file: a header of 44 bytes, then the samples, with numbers split
 * by hand so the low byte comes first on any host.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace soundgen {

namespace {

void Put16(std::ofstream& out, uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                 static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.write(b, 4);
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const Samples& clip) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    const uint16_t channels = 1;
    const uint16_t bits = 16;
    const uint32_t dataBytes = static_cast<uint32_t>(clip.size() * 2);
    out.write("RIFF", 4);
    // This size leaves out the 8 bytes of the tag and the size itself. One second has 44100
    // samples, so 88200 data bytes and 88236 here.
    Put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, SAMPLE_RATE);
    Put32(out, SAMPLE_RATE * channels * bits / 8);
    Put16(out, channels * bits / 8);
    Put16(out, bits);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : clip) {
        // Clamping comes before scaling so that a loud sample flattens at 32767 or -32767 instead
        // of wrapping to the opposite sign.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace soundgen
