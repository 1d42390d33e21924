/*
 * Checks the generated sounds and the asset manifest. A small reader turns each WAV file into its
 * format fields and samples, and the parameterised tests hold these against the limits in one clip
 * table. The same table supplies the list of sounds the manifest must contain and the files that a
 * fresh run of soundgen must reproduce. The assets and the soundgen program have to be built
 * before these tests run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ASSETS = BRICKSTORM_TEST_ASSETS;

struct Wav {
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    std::vector<int16_t> samples;
    // Counts each sample as one moment in time, which holds for mono only. 44100 samples at a rate
    // of 44100 last 1 second.
    double Seconds() const { return double(samples.size()) / rate; }
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened to unsigned before the shift, since a byte of 128 or more moved up
    // by 24 does not fit a signed int. The bytes 44 AC 00 00 give 44100.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | (b[at + 1] << 8));
}

/// Reads a RIFF WAVE file chunk by chunk; fails the test on a malformed file.
Wav ReadWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Wav wav;
    EXPECT_GE(b.size(), 44u) << path;
    // An EXPECT only records the failure, so the return is needed to keep the reads below inside
    // the buffer. The smallest plain file has 12 bytes of RIFF header, 24 of format chunk and 8 of
    // data header: 44.
    if (b.size() < 44) {
        return wav;
    }
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the first 8 bytes, which are the tag and the size field itself.
    EXPECT_EQ(Le32(b, 4), b.size() - 8);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVE", 4), 0);
    size_t at = 12;
    // Every chunk starts with a 4-byte tag and a 4-byte size, so fewer than 8 remaining bytes
    // cannot hold another one. Chunks with other tags are stepped over.
    while (at + 8 <= b.size()) {
        uint32_t size = Le32(b, at + 4);
        EXPECT_LE(at + 8 + size, b.size()) << path;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            wav.format = Le16(b, at + 8);
            wav.channels = Le16(b, at + 10);
            wav.rate = Le32(b, at + 12);
            // Offsets count from the chunk's tag. The fields at 16 to 21, byte rate and block
            // size, are not read.
            wav.bits = Le16(b, at + 22);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The loop obeys both the declared size and the real end of the file, so a size that
            // is too large cannot read past the buffer. An odd last byte is dropped.
            for (size_t i = 0; i + 1 < size && at + 8 + i + 1 < b.size(); i += 2) {
                wav.samples.push_back(int16_t(Le16(b, at + 8 + i)));
            }
        }
        // RIFF pads chunks to an even length without counting the pad byte. A chunk of size 5
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return wav;
}

struct ClipCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

// A new sound needs a row here, because the manifest test demands exactly these names.
const ClipCase CLIPS[] = {
    {"UI_Click", 0.04, 0.1, false}, {"UI_Switch", 0.05, 0.15, false}, {"UI_Error", 0.2, 0.3, false},
    {"UI_Unlock", 0.4, 0.6, false}, {"UI_Digital", 0.3, 0.5, false},  {"Ding", 0.1, 0.2, false},
    {"Laser", 0.9, 1.1, true},
};

class SoundClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SoundClip, IsMono16BitPcmOfTheRightLengthAndNeverClips) {
    const ClipCase& c = GetParam();
    Wav wav = ReadWav(ASSETS / "sounds" / (std::string(c.name) + ".wav"));
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, 44100u);
    EXPECT_EQ(wav.bits, 16);
    ASSERT_FALSE(wav.samples.empty());
    EXPECT_GE(wav.Seconds(), c.minSeconds);
    EXPECT_LE(wav.Seconds(), c.maxSeconds);

    int peak = 0;
    for (int16_t s : wav.samples) {
        peak = std::max(peak, std::abs(int(s)));
    }
    // The loudest sample must lie between 9831 and 29490, which leaves a tenth of the range as
    // headroom.
    EXPECT_LT(peak, 32767 * 0.9) << "too close to clipping";
    EXPECT_GT(peak, 32767 * 0.3) << "too quiet";
}

TEST_P(SoundClip, StartsAndEndsWithoutAClick) {
    const ClipCase& c = GetParam();
    Wav wav = ReadWav(ASSETS / "sounds" / (std::string(c.name) + ".wav"));
    ASSERT_GT(wav.samples.size(), 2u);
    int largestStep = 0;
    for (size_t i = 1; i < wav.samples.size(); ++i) {
        // The largest jump between neighbours is the measure for the loop seam below.
        largestStep = std::max(largestStep, std::abs(wav.samples[i] - wav.samples[i - 1]));
    }
    if (c.loops) {
        // The jump from the last sample back to the first is no worse than any step inside the clip.
        EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), largestStep);
    } else {
        // A clip that plays once starts from and falls back to silence, so its ends must lie near
        // zero; 200 is about 0.6 percent of full scale.
        EXPECT_LT(std::abs(int(wav.samples.front())), 200);
        EXPECT_LT(std::abs(int(wav.samples.back())), 200);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryClip, SoundClip, ::testing::ValuesIn(CLIPS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Manifest, ListsTheTablesTheSheetAndEverySoundWithExistingFiles) {
    std::ifstream in(ASSETS / "manifest.json");
    nlohmann::json manifest = nlohmann::json::parse(in);
    std::set<std::string> sounds;
    std::set<std::string> addresses;
    for (const auto& asset : manifest.at("assets")) {
        std::string address = asset.at("address");
        // insert reports false for an address that is already in the set, which reveals
        // duplicates.
        EXPECT_TRUE(addresses.insert(address).second) << "listed twice: " << address;
        EXPECT_TRUE(fs::exists(ASSETS / asset.at("file").get<std::string>())) << address;
        if (asset.contains("sheet")) {
            EXPECT_TRUE(fs::exists(ASSETS / asset.at("sheet").get<std::string>())) << address;
        }
        // Labels are optional, and only assets labelled "Sound" count as sounds.
        if (asset.contains("labels")) {
            auto labels = asset.at("labels").get<std::vector<std::string>>();
            if (std::find(labels.begin(), labels.end(), "Sound") != labels.end()) {
                sounds.insert(address);
            }
        }
    }
    EXPECT_TRUE(addresses.count("AllTables.bytes"));
    EXPECT_TRUE(addresses.count("AllSheet.png"));
    std::set<std::string> expected;
    for (const ClipCase& c : CLIPS) {
        expected.insert(c.name);
    }
    // Comparing whole sets catches a missing sound as well as one that the clip table does not
    // know.
    EXPECT_EQ(sounds, expected);
}

TEST(Soundgen, SynthesizesTheSameClipsEveryTime) {
    fs::path dir = fs::path(BRICKSTORM_BINARY_DIR) / "test_tmp" / "soundgen_repeat";
    // Old output is removed first, so files from an earlier run cannot pass for new ones.
    fs::remove_all(dir);
    fs::path soundgen = fs::path(BRICKSTORM_BINARY_DIR) / "tools" / "soundgen";
    // Only standard output is discarded. Error messages still reach the test's own output.
    std::string cmd = "\"" + soundgen.string() + "\" \"" + dir.string() + "\" > /dev/null";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const ClipCase& c : CLIPS) {
        std::string file = std::string(c.name) + ".wav";
        // Only the samples are compared here, not the header fields.
        EXPECT_EQ(ReadWav(dir / file).samples, ReadWav(ASSETS / "sounds" / file).samples) << c.name;
    }
    fs::remove_all(dir);
}

}  // namespace
