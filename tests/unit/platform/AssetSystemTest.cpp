/*
 * Tests asset loading from the manifest and the files on disk up to the typed assets a handle
 * returns. LoadAsset and LoadAssets only queue the work; it completes in AssetSystem::Pump, so a
 * test pumps before it reads a result. AssetFolderTest writes a folder of its own, mostly to feed
 * in bad manifests, sheets and sounds, and BuiltAssetsTest reads the assets of the build. Root,
 * queue and cache are shared by the tests, so both fixtures pump when they end. LogCapture objects
 * count the errors, since a failed load must log exactly one.
 */
#include "platform/AssetSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "unit/platform/LogCapture.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

void WriteFile(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const fs::path& path, const std::string& text) {
    WriteFile(path, Bytes(text.begin(), text.end()));
}

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Low byte first, as WAV needs: 8000, which is 0x1F40, becomes 40 1F. Bits above the sixteenth are
// dropped.
void Put16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(Bytes& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

/// A RIFF chunk, padded to an even length; size overrides the size field when given.
Bytes Chunk(const char* id, const Bytes& body, int64_t size = -1) {
    Bytes out(id, id + 4);
    // The size field counts the body without the padding byte: five bytes give size 5 but take
    // six. As -1 stands for no override, size is 64 bits wide so that each 32-bit size can still
    // be given.
    Put32(out, static_cast<uint32_t>(size < 0 ? static_cast<int64_t>(body.size()) : size));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) {
        out.push_back(0);
    }
    return out;
}

Bytes Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes body;
    Put16(body, format);
    Put16(body, channels);
    Put32(body, rate);
    // The derived fields follow from the others: 8000 Hz, 2 channels and 16 bits give 32000 bytes
    // per second and 4 bytes per frame. The division drops the remainder, so 12 bits count as one
    // byte in both fields.
    Put32(body, rate * channels * (bits / 8));
    Put16(body, channels * (bits / 8));
    Put16(body, bits);
    return body;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes payload{'W', 'A', 'V', 'E'};
    for (const Bytes& chunk : chunks) {
        payload.insert(payload.end(), chunk.begin(), chunk.end());
    }
    Bytes out{'R', 'I', 'F', 'F'};
    // Counts WAVE and the chunks but not these first eight bytes: the Mono16 case has 4 + 24 + 808
    // = 836 here in a file of 844 bytes.
    Put32(out, static_cast<uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::vector<std::string> Names(const AssetHandle& handle) {
    std::vector<std::string> names;
    for (const auto& asset : handle.Results()) {
        names.push_back(asset->Name());
    }
    return names;
}

/// A throw-away assets folder with its own manifest.
class AssetFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised tests have a slash in their name, which would otherwise make a nested
        // folder; with it replaced, remove_all in TearDown takes everything.
        std::replace(name.begin(), name.end(), '/', '_');
        _dir = fs::temp_directory_path() / ("brickstorm_assets_" + name);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        // The order matters: loads still queued are finished while their files exist, then the
        // root moves back to the built assets, and only then is the folder deleted.
        AssetSystem::Pump();
        AssetSystem::SetRoot(BRICKSTORM_TEST_ASSETS);
        fs::remove_all(_dir);
    }
    // assets is the inside of the JSON array, with entries separated by commas. SetRoot reads the
    // manifest, so it must be written first; the files it names may be absent until they are
    // loaded.
    void Manifest(const std::string& assets) {
        WriteText(_dir / "manifest.json", "{\"assets\": [" + assets + "]}");
        AssetSystem::SetRoot(_dir.string());
    }
    AssetHandle LoadNow(const std::string& address, AssetKind kind) {
        AssetHandle handle = AssetSystem::LoadAsset(address, kind);
        AssetSystem::Pump();
        return handle;
    }

    fs::path _dir;
};

TEST_F(AssetFolderTest, SetRootRefusesAMissingFolderOrAnUnusableManifest) {
    struct Case {
        const char* what;
        const char* manifest;  // null: no manifest file
        std::string folder;
        std::string mentions;
    };
    const std::string manifestPath = (_dir / "manifest.json").string();
    // The first case has a good manifest on disk but names another folder, so only the folder can
    // be the cause. The others expect the manifest's path in the message, except the last, which
    // must name the repeated address.
    const Case cases[] = {
        {"missing folder", "{\"assets\": []}", (_dir / "nowhere").string(), (_dir / "nowhere").string()},
        {"missing manifest", nullptr, _dir.string(), manifestPath},
        {"not JSON", "{\"assets\": [", _dir.string(), manifestPath},
        {"entry without a file", "{\"assets\": [{\"address\": \"A\"}]}", _dir.string(), manifestPath},
        {"address twice",
         "{\"assets\": [{\"address\": \"A\", \"file\": \"a\"}, {\"address\": \"A\", \"file\": \"b\"}]}",
         _dir.string(), "'A' twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file of the round before; without this the case with a null manifest would
        // still find one.
        fs::remove(_dir / "manifest.json");
        if (c.manifest != nullptr) {
            WriteText(_dir / "manifest.json", c.manifest);
        }
        try {
            AssetSystem::SetRoot(c.folder);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(Contains(e.what(), c.mentions)) << e.what();
        }
    }
}

TEST_F(AssetFolderTest, AMissingFileFailsItsLoadWithOneErrorNamingAddressAndPath) {
    Manifest(R"({"address": "Gone", "file": "sounds/Gone.wav", "labels": ["Sound"]})");
    const std::string path = (_dir / "sounds/Gone.wav").string();
    for (AssetKind kind : {AssetKind::Text, AssetKind::AudioClip}) {
        LogCapture log;
        AssetHandle handle = LoadNow("Gone", kind);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_FALSE(handle.Succeeded());
        EXPECT_EQ(handle.Result(), nullptr);
        EXPECT_TRUE(Contains(handle.Error(), "'Gone'") && Contains(handle.Error(), path)) << handle.Error();
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(Contains(log.Errors()[0], "'Gone'") && Contains(log.Errors()[0], path))
            << log.Errors()[0];
    }
}

TEST_F(AssetFolderTest, ALabelLoadKeepsWhatLoadedWhenOneFileIsMissing) {
    WriteFile(_dir / "a.bin", {1, 2, 3});
    WriteFile(_dir / "c.bin", {4});
    // B has the label but no file, and D has a file but no label. The load counts as failed
    // because of B, yet still hands out A and C in manifest order.
    Manifest(R"({"address": "A", "file": "a.bin", "labels": ["Group"]},
                {"address": "B", "file": "b.bin", "labels": ["Group", "Other"]},
                {"address": "C", "file": "c.bin", "labels": ["Group"]},
                {"address": "D", "file": "c.bin"})");
    LogCapture log;
    AssetHandle handle = AssetSystem::LoadAssets("Group", AssetKind::Text);
    AssetSystem::Pump();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_FALSE(handle.Succeeded());
    EXPECT_EQ(Names(handle), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(dynamic_cast<const TextAsset&>(*handle.Results()[0]).Bytes(), (Bytes{1, 2, 3}));
    EXPECT_TRUE(Contains(handle.Error(), "'B'"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(AssetFolderTest, UnknownAddressesAndLabelsFailWithALoggedError) {
    Manifest(R"({"address": "A", "file": "a.bin"})");
    LogCapture log;
    // LoadNow pumps this load before the label is asked for, which fixes the order of the two
    // errors checked below.
    AssetHandle address = LoadNow("Nope", AssetKind::Text);
    AssetHandle label = AssetSystem::LoadAssets("Nothing", AssetKind::Text);
    AssetSystem::Pump();
    EXPECT_TRUE(address.IsDone() && !address.Succeeded());
    EXPECT_TRUE(label.IsDone() && !label.Succeeded());
    EXPECT_TRUE(label.Results().empty());
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(Contains(log.Errors()[0], "'Nope'"));
    EXPECT_TRUE(Contains(log.Errors()[1], "'Nothing'"));
}

TEST_F(AssetFolderTest, SheetsNeedAnIndexAndAReadableImage) {
    // Just the eight-byte PNG signature and two zeros. That this loads shows that the image is
    // recognised by its start and not decoded; width and height come from the index.
    const Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0};
    WriteFile(_dir / "good.png", png);
    WriteText(_dir / "good.json",
              R"({"width": 64, "height": 32, "sprites": {"B": {"x": 1, "y": 2, "w": 3, "h": 4},
                  "A": {"x": 5, "y": 6, "w": 7, "h": 8, "border": [1, 2, 3, 4]}}})");
    WriteText(_dir / "broken.json", R"({"width": 64, "sprites": {}})");
    WriteText(_dir / "fake.png", "not an image");
    Manifest(R"({"address": "Good", "file": "good.png", "sheet": "good.json"},
                {"address": "NoIndex", "file": "good.png"},
                {"address": "BadIndex", "file": "good.png", "sheet": "broken.json"},
                {"address": "NoImage", "file": "gone.png", "sheet": "good.json"},
                {"address": "FakeImage", "file": "fake.png", "sheet": "good.json"})");

    AssetHandle good = LoadNow("Good", AssetKind::SpriteList);
    ASSERT_TRUE(good.Succeeded()) << good.Error();
    const auto& sheet = dynamic_cast<const SpriteListAsset&>(*good.Result());
    EXPECT_EQ(sheet.Width(), 64);
    EXPECT_EQ(sheet.Height(), 32);
    EXPECT_EQ(sheet.ImagePath(), (_dir / "good.png").string());
    ASSERT_EQ(sheet.Sprites().size(), 2u);
    // Sprites come out sorted by name: the index lists B first, yet A is at 0. B gives no border
    // and so gets four zeros.
    const Sprite& a = sheet.Sprites()[0];
    EXPECT_EQ(a.name, "A");
    EXPECT_EQ(a.sheet, "Good");
    EXPECT_EQ((std::array<int32_t, 6>{a.x, a.y, a.w, a.h, a.border[0], a.border[3]}),
              (std::array<int32_t, 6>{5, 6, 7, 8, 1, 4}));
    EXPECT_EQ(sheet.Sprites()[1].border, (std::array<int32_t, 4>{0, 0, 0, 0}));

    LogCapture log;
    for (const char* address : {"NoIndex", "BadIndex", "NoImage", "FakeImage"}) {
        SCOPED_TRACE(address);
        AssetHandle handle = LoadNow(address, AssetKind::SpriteList);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_FALSE(handle.Succeeded());
        EXPECT_TRUE(Contains(handle.Error(), address)) << handle.Error();
    }
    EXPECT_EQ(log.Errors().size(), 4u);
}

// For a case that must load, error is null and the last three fields hold the expected values.
// They stay zero in the rejected cases, where the test returns before dividing by them.
struct WavCase {
    const char* name;
    Bytes file;
    const char* error;  // null: the clip loads
    int32_t channels = 0;
    int32_t bits = 0;
    size_t dataSize = 0;
};

class WavParseTest : public AssetFolderTest, public ::testing::WithParamInterface<WavCase> {};

TEST_P(WavParseTest, ParsesIntegerPcmAndRejectsEverythingElse) {
    const WavCase& c = GetParam();
    WriteFile(_dir / "clip.wav", c.file);
    Manifest(R"({"address": "Clip", "file": "clip.wav"})");
    LogCapture log;
    AssetHandle handle = LoadNow("Clip", AssetKind::AudioClip);
    ASSERT_TRUE(handle.IsDone());
    if (c.error != nullptr) {
        EXPECT_FALSE(handle.Succeeded());
        EXPECT_TRUE(Contains(handle.Error(), c.error)) << handle.Error();
        EXPECT_EQ(log.Errors().size(), 1u);
        return;
    }
    ASSERT_TRUE(handle.Succeeded()) << handle.Error();
    const auto& clip = dynamic_cast<const AudioClip&>(*handle.Result());
    EXPECT_EQ(clip.SampleRate(), 8000);
    EXPECT_EQ(clip.Channels(), c.channels);
    EXPECT_EQ(clip.BitsPerSample(), c.bits);
    EXPECT_EQ(clip.Data().size(), c.dataSize);
    // Whole frames only: 800 bytes of 16-bit mono are 800 / (1 * 16 / 8) = 400 frames, which last
    // 0.05 s at 8000 Hz.
    EXPECT_EQ(clip.Frames(), static_cast<int64_t>(c.dataSize) / (c.channels * c.bits / 8));
    EXPECT_FLOAT_EQ(clip.Duration(), static_cast<float>(clip.Frames()) / 8000.0f);
    EXPECT_EQ(clip.Path(), (_dir / "clip.wav").string());
}

Bytes Samples(size_t count) {
    Bytes data(count);
    for (size_t i = 0; i < count; ++i) {
        // A pattern that changes from byte to byte and wraps at 256: index 37 gives 259, stored as
        // 3.
        data[i] = static_cast<uint8_t>(i * 7);
    }
    return data;
}

// The extended format block: 16 base bytes, then 24 more, where the 22 counts what follows it (2 +
// 4 + 2 + 14). The outer format code is the same for both cases that use this, so the loader has
// to read subFormat to accept 1 and refuse 3.
Bytes Extensible(uint16_t subFormat) {
    Bytes body = Format(0xFFFE, 1, 8000, 16);
    Put16(body, 22);
    Put16(body, 16);
    Put32(body, 4);
    Put16(body, subFormat);
    body.resize(body.size() + 14, 0);
    return body;
}

// The LIST chunk in Stereo8AfterAnOddChunk has five bytes but takes six, and a reader that skipped
// five would lose the data chunk. PartialLastFrameIsDropped has 803 bytes at 4 per frame, so 200
// frames or 800 bytes remain. DataRunsPastTheEnd claims 100000 bytes where 64 follow and must be
// refused, not shortened. In DataBeforeFormat both chunks are sound, but the samples come before
// the block that describes them.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavParseTest,
    ::testing::Values(
        WavCase{"Mono16", Riff({Chunk("fmt ", Format(1, 1, 8000, 16)), Chunk("data", Samples(800))}), nullptr,
                1, 16, 800},
        WavCase{"Stereo8AfterAnOddChunk",
                Riff({Chunk("fmt ", Format(1, 2, 8000, 8)), Chunk("LIST", Samples(5)),
                      Chunk("data", Samples(400))}),
                nullptr, 2, 8, 400},
        WavCase{"PartialLastFrameIsDropped",
                Riff({Chunk("fmt ", Format(1, 2, 8000, 16)), Chunk("data", Samples(803))}), nullptr, 2, 16,
                800},
        WavCase{"ExtensiblePcm", Riff({Chunk("fmt ", Extensible(1)), Chunk("data", Samples(64))}), nullptr, 1,
                16, 64},
        WavCase{"NotRiff", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF WAVE"},
        WavCase{"Float", Riff({Chunk("fmt ", Format(3, 1, 8000, 32)), Chunk("data", Samples(64))}),
                "integer PCM"},
        WavCase{"ExtensibleFloat", Riff({Chunk("fmt ", Extensible(3)), Chunk("data", Samples(64))}),
                "integer PCM"},
        WavCase{"DataRunsPastTheEnd",
                Riff({Chunk("fmt ", Format(1, 1, 8000, 16)), Chunk("data", Samples(64), 100000)}),
                "past the end"},
        WavCase{"DataBeforeFormat", Riff({Chunk("data", Samples(64)), Chunk("fmt ", Format(1, 1, 8000, 16))}),
                "before the format"},
        WavCase{"NoData", Riff({Chunk("fmt ", Format(1, 1, 8000, 16))}), "no data chunk"},
        WavCase{"TwelveBit", Riff({Chunk("fmt ", Format(1, 1, 8000, 12)), Chunk("data", Samples(64))}),
                "inconsistent"}),
    [](const ::testing::TestParamInfo<WavCase>& info) { return std::string(info.param.name); });

/// The assets folder the build made.
class BuiltAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override { AssetSystem::SetRoot(BRICKSTORM_TEST_ASSETS); }
    // Leaves no load queued for the next test; one of them expects a pending count of exactly one.
    void TearDown() override { AssetSystem::Pump(); }
};

TEST_F(BuiltAssetsTest, ALoadCompletesAtTheNextPumpAndNotBefore) {
    int32_t calls = 0;
    AssetHandle handle = AssetSystem::LoadAsset("AllTables.bytes", AssetKind::Text);
    handle.Completed([&calls](const AssetHandle& done) {
        ++calls;
        EXPECT_TRUE(done.IsDone());
    });
    // While a load is pending, Succeeded is false and Result null, just as after a failed load of
    // one address; IsDone tells the two apart.
    EXPECT_FALSE(handle.IsDone());
    EXPECT_FALSE(handle.Succeeded());
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(AssetSystem::PendingCount(), 1u);

    AssetSystem::Pump();
    EXPECT_TRUE(handle.Succeeded()) << handle.Error();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(AssetSystem::PendingCount(), 0u);
    EXPECT_EQ(dynamic_cast<const TextAsset&>(*handle.Result()).Bytes(),
              ReadFile(fs::path(BRICKSTORM_TEST_ASSETS) / "AllTables.bytes"));

    handle.Completed([&calls](const AssetHandle&) { ++calls; });  // already done: runs at once
    EXPECT_EQ(calls, 2);
}

TEST_F(BuiltAssetsTest, ALoadAskedForByACallbackWaitsForTheNextPump) {
    AssetHandle second;
    AssetHandle first = AssetSystem::LoadAsset("AllTables.bytes", AssetKind::Text);
    first.Completed([&second](const AssetHandle&) {
        second = AssetSystem::LoadAsset("AllSheet.png", AssetKind::SpriteList);
    });
    AssetSystem::Pump();
    ASSERT_TRUE(first.IsDone());
    ASSERT_TRUE(second.IsValid());
    // Loads queued during a Pump wait for the next, so a callback that keeps asking for more
    // cannot hold one Pump forever.
    EXPECT_FALSE(second.IsDone());
    AssetSystem::Pump();
    EXPECT_TRUE(second.Succeeded()) << second.Error();
}

TEST_F(BuiltAssetsTest, TheSoundLabelLoadsEveryBuiltClipAsPcm) {
    AssetHandle handle = AssetSystem::LoadAssets("Sound", AssetKind::AudioClip);
    AssetSystem::Pump();
    ASSERT_TRUE(handle.Succeeded()) << handle.Error();
    std::vector<std::string> names = Names(handle);
    // Compared as a set, so the order of the clips is free but a lost or an extra one fails.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"UI_Click", "UI_Switch", "UI_Error", "UI_Unlock", "UI_Digital", "Ding",
                                     "Laser"}));
    for (const auto& asset : handle.Results()) {
        SCOPED_TRACE(asset->Name());
        const auto& clip = dynamic_cast<const AudioClip&>(*asset);
        EXPECT_EQ(clip.Path(),
                  (fs::path(BRICKSTORM_TEST_ASSETS) / "sounds" / (clip.Name() + ".wav")).string());
        EXPECT_EQ(clip.SampleRate(), 44100);
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_EQ(clip.BitsPerSample(), 16);
        EXPECT_EQ(clip.Frames() * 2, static_cast<int64_t>(clip.Data().size()));
        EXPECT_GT(clip.Duration(), 0.02f);
        EXPECT_LT(clip.Duration(), 3.0f);
        // The samples are the file's own bytes: the data chunk ends the generated files.
        Bytes file = ReadFile(clip.Path());
        // Must come before the comparison: with a shorter file, the start of the last bytes would
        // lie in front of begin().
        ASSERT_GE(file.size(), clip.Data().size());
        EXPECT_TRUE(std::equal(clip.Data().begin(), clip.Data().end(), file.end() - clip.Data().size()));
    }
}

TEST_F(BuiltAssetsTest, TheBuiltSheetLoadsAsSpritesInsideItsImage) {
    AssetHandle handle = AssetSystem::LoadAsset("AllSheet.png", AssetKind::SpriteList);
    AssetSystem::Pump();
    ASSERT_TRUE(handle.Succeeded()) << handle.Error();
    const auto& sheet = dynamic_cast<const SpriteListAsset&>(*handle.Result());
    EXPECT_EQ(sheet.ImagePath(), AssetSystem::FilePath("AllSheet.png"));
    std::set<std::string> names;
    for (const Sprite& sprite : sheet.Sprites()) {
        SCOPED_TRACE(sprite.name);
        names.insert(sprite.name);
        EXPECT_EQ(sprite.sheet, "AllSheet.png");
        EXPECT_GT(sprite.w, 0);
        EXPECT_GT(sprite.h, 0);
        EXPECT_GE(sprite.x, 0);
        EXPECT_GE(sprite.y, 0);
        EXPECT_LE(sprite.x + sprite.w, sheet.Width());
        EXPECT_LE(sprite.y + sprite.h, sheet.Height());
    }
    for (const char* name : {"IronBrick", "GoldBrick", "GemsBrick", "AbMirror", "AbWind"}) {
        EXPECT_TRUE(names.contains(name)) << name;
    }
}

TEST_F(BuiltAssetsTest, AnAddressLoadedAgainSharesItsAssetUntilTheCacheIsCleared) {
    // Watches the asset without keeping it alive, so the test can tell when the last owner lets
    // go.
    std::weak_ptr<Asset> first;
    {
        AssetHandle a = AssetSystem::LoadAsset("Ding", AssetKind::AudioClip);
        // Asked for twice before the Pump, so sharing must work for queued loads as well as for
        // cached ones. The kind is part of the identity: the raw bytes of the same address are a
        // separate asset.
        AssetHandle b = AssetSystem::LoadAsset("Ding", AssetKind::AudioClip);
        AssetHandle raw = AssetSystem::LoadAsset("Ding", AssetKind::Text);
        AssetSystem::Pump();
        ASSERT_TRUE(a.Succeeded() && b.Succeeded() && raw.Succeeded());
        EXPECT_EQ(a.Result(), b.Result());
        EXPECT_NE(a.Result(), raw.Result());
        first = a.Result();

        AssetSystem::ClearCache();  // still held by the handles: kept
        AssetHandle again = AssetSystem::LoadAsset("Ding", AssetKind::AudioClip);
        AssetSystem::Pump();
        EXPECT_EQ(again.Result(), a.Result());
    }
    EXPECT_FALSE(first.expired());  // the cache alone still holds it
    AssetSystem::ClearCache();
    EXPECT_TRUE(first.expired());
}

TEST_F(BuiltAssetsTest, RegisteredTemplatesAreAssetsWithThePrefabLabel) {
    // Registering is all it takes for the template to be found by address and by label.
    const Prefab* prefab = Prefabs::Register(
        "AssetSystemTest.Template", [](GameObject* parent) { return GameObject::Create("Made", parent); });
    AssetHandle label = AssetSystem::LoadAssets(AssetSystem::PREFAB_LABEL, AssetKind::Prefab);
    AssetHandle byName = AssetSystem::LoadAsset("AssetSystemTest.Template", AssetKind::Prefab);
    // Starts before both bad requests, so it catches their errors whether these are logged on
    // asking or in Pump.
    LogCapture log;
    AssetHandle asBytes = AssetSystem::LoadAsset("AssetSystemTest.Template", AssetKind::Text);
    AssetHandle fileAsTemplate = AssetSystem::LoadAsset("Ding", AssetKind::Prefab);
    AssetSystem::Pump();

    ASSERT_TRUE(label.Succeeded()) << label.Error();
    std::vector<std::string> names = Names(label);
    // Only looks for its own template, because other code in the process may have registered more.
    EXPECT_NE(std::find(names.begin(), names.end(), "AssetSystemTest.Template"), names.end());
    ASSERT_TRUE(byName.Succeeded()) << byName.Error();
    // Same address, not equal content: the asset refers to the registered template itself.
    EXPECT_EQ(&dynamic_cast<const PrefabAsset&>(*byName.Result()).Template(), prefab);
    EXPECT_FALSE(asBytes.Succeeded());
    EXPECT_TRUE(Contains(asBytes.Error(), "object template")) << asBytes.Error();
    EXPECT_FALSE(fileAsTemplate.Succeeded());
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
