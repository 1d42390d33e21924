// The map of the screen for script authors: every object with its path, shown or not, pressable
// or not, and its text; and the ui-tree command, which only reads the save it is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/UiTreeCommand.h"
#include "core/FeatureMask.h"
#include "integration/ui/pages/PagesFixture.h"
#include "screens/UiTree.h"

namespace {

using Json = nlohmann::ordered_json;

/// The node at path in a tree UiTree::Describe made, or null.
const Json* Node(const Json& tree, const std::string& path) {
    // The lambda calls itself, so it needs a std::function with a name to capture. It goes depth
    // first and stops at the first match. The pointer handed back leads into the caller's tree,
    // which must outlive it unchanged.
    std::function<const Json*(const Json&)> find = [&](const Json& node) -> const Json* {
        if (node["path"] == path) {
            return &node;
        }
        for (const Json& child : node["children"]) {
            if (const Json* found = find(child)) {
                return found;
            }
        }
        return nullptr;
    };
    for (const Json& root : tree) {
        if (const Json* found = find(root)) {
            return found;
        }
    }
    return nullptr;
}

// The node counts itself, so a leaf gives 1 and a parent of two leaves gives 3.
int32_t Count(const Json& node) {
    int32_t count = 1;
    for (const Json& child : node["children"]) {
        count += Count(child);
    }
    return count;
}

class UiTreeTest : public PagesFixture {};

TEST_F(UiTreeTest, EveryObjectOfTheScreenAndItsPopupIsListedWithItsPathStateAndText) {
    Boot();
    Click("Canvas/Battle/Hud/Options");
    Step(20);
    // A snapshot: the cases below compare it with the live scene through Find, so nothing may step
    // or click in between.
    const Json tree = UiTree::Describe();
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree[0]["path"], "Canvas");

    struct Case {
        const char* path;
        bool shown;
        bool pressable;
        const char* text;  ///< null: the object has no text
    };
    // A button and its label are separate objects: the press belongs to the parent and the text to
    // the child, which is why Close is listed without a text and Close/Label as not pressable.
    const Case cases[] = {
        {"Canvas/Battle/Hud/Options", true, true, nullptr},
        {"Canvas/Battle/Hud/Level/Text", true, false, "Level 1"},
        // A new player's first row waits for three bricks: its buttons are there, hidden.
        {"Canvas/Battle/Pages/Shop/List/Item1001/Buy", false, false, nullptr},
        {"Canvas/Battle/Pages/Shop/List/Item1001/Buy/Label", false, false, "Buy"},
        {"Canvas/Battle/Tabs/Tab2", false, false, nullptr},
        // Beside the popup a press closes it; on the popup's frame it does nothing.
        {"Canvas/PopupRoot", true, true, nullptr},
        {"Canvas/PopupRoot/ConfigurationPopup", true, false, nullptr},
        {"Canvas/PopupRoot/ConfigurationPopup/Close", true, true, nullptr},
        {"Canvas/PopupRoot/ConfigurationPopup/Close/Label", true, false, "Close"},
        {"Canvas/PopupRoot/ConfigurationPopup/Version", true, false, "V 0.1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Json* node = Node(tree, c.path);
        // Stops the test here, as the lines below dereference the node.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ((*node)["shown"], c.shown);
        EXPECT_EQ((*node)["pressable"], c.pressable);
        if (c.text == nullptr) {
            // An object without a text has a JSON null, which is not the same as an empty string.
            EXPECT_TRUE((*node)["text"].is_null());
        } else {
            EXPECT_EQ((*node)["text"], c.text);
        }
        // Every listed path is one a script's click finds.
        EXPECT_NE(Find(c.path), nullptr);
    }

    // The text form: one line per object, indented by its depth.
    std::ostringstream text;
    UiTree::Print(tree, text);
    const std::string printed = text.str();
    // The line breaks at both ends pin the whole line, indent included. Canvas has depth 0, so
    // Text at depth 4 is indented by 8 spaces, two for each level.
    EXPECT_NE(printed.find("\n        Canvas/Battle/Hud/Level/Text  shown  \"Level 1\"\n"),
              std::string::npos);
    // Depth 3 gives 6 spaces. With no text to show, the line ends after the press state.
    EXPECT_NE(printed.find("\n      Canvas/PopupRoot/ConfigurationPopup/Close  shown  pressable\n"),
              std::string::npos);
    int32_t objects = 0;
    for (const Json& root : tree) {
        objects += Count(root);
    }
    // One line break for each object, nested ones included; a text printed with a raw line break
    // in it would upset the count.
    EXPECT_EQ(static_cast<int32_t>(std::count(printed.begin(), printed.end(), '\n')), objects);
}

class UiTreeCommandTest : public ::testing::Test {
  protected:
    // The process id in the name keeps test processes running side by side out of each other's
    // folder, and removing it first clears what an earlier run may have left. The command runs
    // inside this process, so the shared game state is reset before and after each test.
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("brickstorm-ui-tree-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        GameState::Reset();
    }
    void TearDown() override {
        GameState::Reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

TEST_F(UiTreeCommandTest, AScriptedRunShowsItsPopupAsJsonAndTheSaveGivenIsOnlyRead) {
    // A player with the shop open, in a save of their own.
    const std::filesystem::path save = folder / "save.db";
    {
        Profile profile;
        // Level 5 differs from the Level 1 of a new player, so finding it in the tree proves that
        // this save was loaded.
        profile.Level = 5;
        profile.Features = FeatureMask::Ball1;
        KeyValueStore& store = KeyValueStore::Instance();
        store.Open(save.string());
        store.SetString(ArchiveKey::Profile, GameHelper::ProfileToJson(profile));
        // The store is closed before the file's bytes are taken, so that the copy below is of a
        // finished save.
        store.Close();
    }
    std::ifstream before(save, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
    const std::filesystem::path script = folder / "script.txt";
    // The stream is a temporary and closes at the end of the statement, so the script is on disk
    // before the command reads it.
    std::ofstream(script) << "at 0.2 click Canvas/Battle/Hud/Options\n";

    std::ostringstream out;
    std::ostringstream err;
    UiTreeOptions options;
    options.savePath = save.string();
    options.assetsDir = BRICKSTORM_TEST_ASSETS;
    options.scriptPath = script.string();
    options.json = true;
    ASSERT_EQ(RunUiTreeCommand(options, out, err), 0) << err.str();
    // Parsing throws on anything that is not JSON, so a stray message on this stream would fail
    // the test as well.
    const Json tree = Json::parse(out.str());
    const Json* level = Node(tree, "Canvas/Battle/Hud/Level/Text");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ((*level)["text"], "Level 5");
    const Json* buy = Node(tree, "Canvas/Battle/Pages/Shop/List/Item1001/Buy");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ((*buy)["shown"], true);
    // The popup is in the tree only because the scripted click opened it.
    const Json* close = Node(tree, "Canvas/PopupRoot/ConfigurationPopup/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ((*close)["pressable"], true);

    std::ifstream after(save, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), bytes);
    // SQLite keeps pending changes in a -wal file beside the database, where the comparison of the
    // main file would miss them.
    EXPECT_FALSE(std::filesystem::exists(save.string() + "-wal"));
}

TEST_F(UiTreeCommandTest, ASaveThatIsNotThereIsRefusedWithOneLine) {
    std::ostringstream out;
    std::ostringstream err;
    UiTreeOptions options;
    options.savePath = (folder / "missing.db").string();
    options.assetsDir = BRICKSTORM_TEST_ASSETS;
    // The result is 1, the message goes to the error stream alone, and the output stream stays
    // empty for whoever parses it.
    EXPECT_EQ(RunUiTreeCommand(options, out, err), 1);
    EXPECT_EQ(err.str(), "brickstorm ui-tree: no save at " + options.savePath + "\n");
    EXPECT_TRUE(out.str().empty());
    // Opening a database can create a missing file, so the refusal must not leave one behind.
    EXPECT_FALSE(std::filesystem::exists(options.savePath));
}

}  // namespace
