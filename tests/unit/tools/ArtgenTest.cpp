/*
 * Checks the sprite sheet and icons the build has drawn, and the artgen tool that draws the sheet.
 * The BuiltSheet and BuiltIcons tests only read finished files: they hold the sheet's JSON against
 * required names, fixed sizes and the icons named in the data tables, and against the size in the
 * PNG header. The Artgen tests run the tool through the shell in a folder of their own and judge
 * it by its exit code, its log and the files it leaves.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path ASSETS = BRICKSTORM_TEST_ASSETS;
const fs::path ARTGEN = fs::path(BRICKSTORM_BINARY_DIR) / "tools" / "artgen";

// A missing or malformed file makes parse throw, which fails the calling test at once.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Binary mode keeps the bytes as they are, which the byte-for-byte comparison of sheets needs. A
// file that cannot be opened gives an empty vector, so callers check the size before they index.
std::vector<char> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores its numbers with the highest byte first. The cast to uint8_t comes before the
// widening because char may be signed, and a byte such as 0xFF would otherwise spread ones over
// the higher bits. The bytes 0, 0, 4, 0 give 1024. The caller makes sure that four bytes exist
// from `at` on.
uint32_t BigEndian32(const std::vector<char>& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

/// Runs artgen and returns its exit code; output goes to `log`.
int RunArtgen(const std::string& args, const fs::path& log) {
    // The paths are quoted so that spaces in them survive the shell; `args` goes in as it is, so
    // callers quote their own paths. The log is written anew on each run and takes both output
    // streams.
    std::string cmd = "\"" + ARTGEN.string() + "\" " + args + " > \"" + log.string() + "\" 2>&1";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code itself. -1 stands for a run that did
    // not end normally and cannot be mistaken for an exit code, which is 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& path) {
    std::vector<char> b = ReadBytes(path);
    return {b.begin(), b.end()};
}

// Gives a test an empty folder named after it, so that tests running at the same time do not share
// files. The folder is also cleared beforehand, because a run that was cut short never reaches
// TearDown.
class TempDir : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir =
            fs::temp_directory_path() /
            ("artgen_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
};

struct Size {
    const char* name;
    int w;
    int h;
};

// Sizes other code relies on: the battlefield draws bricks and balls at their pixel size / 100.
const Size FIXED_SIZES[] = {
    {"IronBrick", 128, 64}, {"GoldBrick", 128, 64},   {"GemsBrick", 128, 64},  {"Ball", 64, 64},
    {"Ball1001", 64, 64},   {"Ball1006", 64, 64},     {"Boss01", 256, 256},    {"Boss16", 256, 256},
    {"Shard", 24, 24},      {"Glow", 128, 128},       {"Explosion", 128, 128}, {"ClickRing", 128, 128},
    {"Wall", 64, 32},       {"LaserHead", 48, 48},    {"LaserLine", 8, 64},    {"Life", 32, 32},
    {"Coin", 48, 48},       {"HintFinger", 128, 128}, {"White", 8, 8},         {"IconCoin", 64, 64},
};

std::vector<std::string> RequiredNames() {
    std::vector<std::string> names = {
        "IronBrick", "GoldBrick",  "GemsBrick", "AbMirror",  "AbCure",     "AbLimit",   "AbFreeze",
        "AbShield",  "AbWind",     "Ball",      "Shard",     "Glow",       "Spark",     "Explosion",
        "ClickRing", "Wall",       "LaserHead", "LaserLine", "LaserTail",  "BossFrame", "BarBack",
        "BarFill",   "Life",       "FieldBack", "IconCoin",  "IconGold",   "IconGems",  "IconMedal",
        "Coin",      "HintFinger", "White",     "Panel",     "PanelLight", "Button",    "ButtonGreen",
        "ButtonRed", "ButtonBlue", "Tab",       "TabActive", "Frame",      "Badge",     "Popup",
        "Close",     "Options",    "Video",     "Lock",      "Arrow",      "ArrowLeft", "IconHealth",
        "IconLives", "Pillar",     "Dot"};
    for (int i = 1001; i <= 1006; ++i) {
        names.push_back("Ball" + std::to_string(i));
    }
    for (int i = 1; i <= 16; ++i) {
        // Boss numbers have two digits, so 7 becomes Boss07 and 12 becomes Boss12.
        names.push_back((i < 10 ? "Boss0" : "Boss") + std::to_string(i));
    }
    for (int i = 1001; i <= 1005; ++i) {
        names.push_back("Talent" + std::to_string(i));
    }
    for (int i = 10; i <= 21; ++i) {
        names.push_back("Quest" + std::to_string(i));
    }
    return names;
}

// Walks the JSON to any depth, so an icon is found wherever a table nests it. The set drops
// repeats, and an "Icon" that is not a string is searched like any other value.
void CollectIcons(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "Icon" && value.is_string()) {
                out.insert(value.get<std::string>());
            } else {
                CollectIcons(value, out);
            }
        }
    } else if (node.is_array()) {
        for (const auto& item : node) {
            CollectIcons(item, out);
        }
    }
}

TEST(BuiltSheet, HoldsEverySpriteTheGameNamesWithItsSize) {
    nlohmann::json sheet = ReadJson(ASSETS / "AllSheet.json");
    const auto& sprites = sheet.at("sprites");
    for (const auto& name : RequiredNames()) {
        EXPECT_TRUE(sprites.contains(name)) << name;
    }
    for (const Size& s : FIXED_SIZES) {
        // Must be an ASSERT: the lookups below use operator[] on a const object, which is
        // undefined for a key that is not there.
        ASSERT_TRUE(sprites.contains(s.name)) << s.name;
        EXPECT_EQ(sprites[s.name].at("w").get<int>(), s.w) << s.name;
        EXPECT_EQ(sprites[s.name].at("h").get<int>(), s.h) << s.name;
    }
}

TEST(BuiltSheet, DrawsEveryIconTheTablesName) {
    std::set<std::string> icons;
    for (const auto& entry : fs::directory_iterator(fs::path(BRICKSTORM_SOURCE_DIR) / "data" / "tables")) {
        if (entry.path().extension() == ".json") {
            CollectIcons(ReadJson(entry.path()), icons);
        }
    }
    nlohmann::json sheet = ReadJson(ASSETS / "AllSheet.json");
    const auto& sprites = sheet.at("sprites");
    for (const auto& icon : icons) {
        EXPECT_TRUE(sprites.contains(icon)) << icon;
    }
}

TEST(BuiltSheet, RectanglesFitThePngAndKeepTheirPadding) {
    nlohmann::json sheet = ReadJson(ASSETS / "AllSheet.json");
    int width = sheet.at("width");
    int height = sheet.at("height");
    EXPECT_LT(width, 4096);

    std::vector<char> png = ReadBytes(ASSETS / "AllSheet.png");
    // The header fields end at byte 24: 8 bytes of signature, 4 of length, 4 of chunk type, then
    // width at 16 and height at 20. The check keeps the reads below inside the vector.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(BigEndian32(png, 16), uint32_t(width));
    EXPECT_EQ(BigEndian32(png, 20), uint32_t(height));

    struct Rect {
        std::string name;
        int x, y, w, h;
    };
    std::vector<Rect> rects;
    for (const auto& [name, s] : sheet.at("sprites").items()) {
        Rect r{name, s.at("x"), s.at("y"), s.at("w"), s.at("h")};
        EXPECT_GE(r.x, 2) << name;
        EXPECT_GE(r.y, 2) << name;
        EXPECT_LE(r.x + r.w + 2, width) << name;
        EXPECT_LE(r.y + r.h + 2, height) << name;
        if (s.contains("border")) {
            auto b = s.at("border").get<std::array<int, 4>>();
            // The borders on opposite sides must leave at least one pixel between them, or the
            // middle slice has nothing to stretch.
            EXPECT_LT(b[0] + b[2], r.w) << name;
            EXPECT_LT(b[1] + b[3], r.h) << name;
        }
        rects.push_back(r);
    }
    // Each sprite has 2 transparent pixels of its own on every side, so neighbours are 4 apart.
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const Rect& a = rects[i];
            const Rect& b = rects[j];
            // Two rectangles are clear of each other if the gap is wide enough along one axis; the
            // other axis may overlap. A sprite at x = 2 that is 64 wide ends at 66, so a neighbour
            // to its right may start at 70.
            bool apart =
                a.x + a.w + 4 <= b.x || b.x + b.w + 4 <= a.x || a.y + a.h + 4 <= b.y || b.y + b.h + 4 <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }
}

TEST(BuiltSheet, NineSlicedSpritesRecordTheirBorders) {
    nlohmann::json sheet = ReadJson(ASSETS / "AllSheet.json");
    const auto& sprites = sheet.at("sprites");
    for (const char* name : {"Panel", "PanelLight", "Button", "ButtonGreen", "ButtonRed", "ButtonBlue", "Tab",
                             "TabActive", "Frame", "Popup", "BarBack", "BarFill"}) {
        ASSERT_TRUE(sprites.contains(name)) << name;
        EXPECT_TRUE(sprites[name].contains("border")) << name;
    }
    // A plain sprite must carry no border, so the key itself tells which sprites are sliced.
    EXPECT_FALSE(sprites.at("IronBrick").contains("border"));
}

using Artgen = TempDir;

// The desktop entry and the web manifest name these files by size; a picture of the wrong size
// is scaled blurry, or refused by a manifest check.
TEST(BuiltIcons, EverySizeIsASquarePngOfThatSize) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 192, 256, 512}) {
        fs::path file = ASSETS / "icons" / ("brickstorm-" + std::to_string(size) + ".png");
        ASSERT_TRUE(fs::exists(file)) << file;
        std::vector<char> png = ReadBytes(file);
        // Both size fields lie within the first 24 bytes, so a shorter file has to stop the test
        // here.
        ASSERT_GE(png.size(), 24u) << file;
        EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR") << file;
        EXPECT_EQ(BigEndian32(png, 16), uint32_t(size)) << file;
        EXPECT_EQ(BigEndian32(png, 20), uint32_t(size)) << file;
    }
}

TEST_F(Artgen, DrawsTheSameSheetEveryTime) {
    fs::path tables = fs::path(BRICKSTORM_SOURCE_DIR) / "data" / "tables";
    ASSERT_EQ(RunArtgen("\"" + _dir.string() + "\" \"" + tables.string() + "\"", _dir / "log"), 0)
        << ReadText(_dir / "log");
    // The PNG is compared byte by byte, so the encoding must repeat as well as the pixels. The
    // JSON is compared as parsed values, where layout and key order do not count.
    EXPECT_EQ(ReadBytes(_dir / "AllSheet.png"), ReadBytes(ASSETS / "AllSheet.png"));
    EXPECT_EQ(ReadJson(_dir / "AllSheet.json"), ReadJson(ASSETS / "AllSheet.json"));
}

TEST_F(Artgen, RefusesATableThatNamesASpriteItCannotDraw) {
    fs::create_directories(_dir / "tables");
    std::ofstream(_dir / "tables" / "BossTableData.json")
        << R"({"rows": [{"Entry": 1, "Icon": "Boss01"}, {"Entry": 2, "Icon": "NoSuchMonster"}]})";
    fs::path out = _dir / "out";
    EXPECT_EQ(RunArtgen("\"" + out.string() + "\" \"" + (_dir / "tables").string() + "\"", _dir / "log"), 1);
    std::string log = ReadText(_dir / "log");
    EXPECT_NE(log.find("NoSuchMonster"), std::string::npos) << log;
    // The log must point at the unknown icon alone; a name the tool can draw would mislead whoever
    // reads it.
    EXPECT_EQ(log.find("Boss01"), std::string::npos) << log;
    // A refused run leaves no sheet behind that could pass for a finished one.
    EXPECT_FALSE(fs::exists(out / "AllSheet.png"));
}

TEST_F(Artgen, FailsClearlyOnBadArguments) {
    EXPECT_EQ(RunArtgen("", _dir / "log"), 1);
    EXPECT_NE(ReadText(_dir / "log").find("usage"), std::string::npos);
    EXPECT_EQ(RunArtgen("\"" + _dir.string() + "\" \"" + (_dir / "missing").string() + "\"", _dir / "log"),
              1);
    EXPECT_NE(ReadText(_dir / "log").find("missing"), std::string::npos);
    // The test folder itself serves as the table folder in this last run, so the broken file goes
    // straight into it.
    std::ofstream(_dir / "Broken.json") << "{ not json";
    EXPECT_EQ(RunArtgen("\"" + (_dir / "out").string() + "\" \"" + _dir.string() + "\"", _dir / "log"), 1);
    EXPECT_NE(ReadText(_dir / "log").find("Broken.json"), std::string::npos);
}

}  // namespace
