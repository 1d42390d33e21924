// The quest page and the damage chart on the 1080 x 1920 canvas: each in its own area with no
// widget over another, and in all four languages every text there, every slot filled, and every
// text the rows and the panel can show inside its widget as the window's font draws it.
#include <SDL.h>
#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/MonoWall.h"
#include "core/AchievementTableData.h"
#include "core/CounterKey.h"
#include "core/FeatureMask.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/TableDataSheet.h"
#include "core/TextFormat.h"
#include "integration/ui/pages/PagesFixture.h"
#include "platform/sdl/TextCache.h"
#include "util/GameHelper.h"

namespace {

constexpr const char* QUEST = "Canvas/Battle/Pages/Quest";
constexpr const char* CHART = "Canvas/Battle/Chart";
constexpr kLanguage LANGUAGES[] = {kLanguage::English, kLanguage::Japanese, kLanguage::Simplified,
                                   kLanguage::Traditional};

/// The window's text renderer on an off-screen surface: the size each text takes when drawn.
class TextMeasure {
  public:
    // The 64 x 64 surface only gives the renderer something to draw on; sizes are read from the
    // run the cache returns, not from pixels. A step that fails leaves the members after it null,
    // and Ready() then answers false.
    TextMeasure() {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = _surface != nullptr ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
        if (_renderer != nullptr) {
            _cache = std::make_unique<TextCache>(_renderer);
        }
    }
    // Taken down in the reverse order of creation, because the cache was built on the renderer and
    // the renderer draws on the surface. Left to its unique_ptr alone, the cache would outlive
    // both, since members are destroyed after this body has run.
    ~TextMeasure() {
        _cache.reset();
        if (_renderer != nullptr) {
            SDL_DestroyRenderer(_renderer);
        }
        if (_surface != nullptr) {
            SDL_FreeSurface(_surface);
        }
    }
    // The surface and the renderer are raw pointers with a single owner; a second holder would
    // release them twice.
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    bool Ready() const { return _cache != nullptr; }

    /// Where text would overflow the widget, drawn at the canvas' size and at the half size of
    /// the default window, or "" when it fits both.
    std::string Overflow(const Text& widget, const std::string& text) {
        for (float scale : {1.0f, 0.5f}) {
            const Rect rect = widget.Rect()->CanvasRect();
            // The cast cuts the fraction off: a widget 101 wide counts as 50 at half scale.
            const auto width = static_cast<int32_t>(rect.width * scale);
            const auto height = static_cast<int32_t>(rect.height * scale);
            // Rounded where the box is cut: a font of 25 becomes 13 at half scale, not 12.
            auto size = static_cast<int32_t>(std::lround(widget.FontSize() * scale));
            // Only the width goes into the search for a smaller size, so a shrunk text can still
            // fail on its height below.
            if (widget.ShrinkToFit()) {
                size = _cache->FittingSize(text, size, width);
            }
            // Shrinking wins over wrapping: a widget with both set passes a wrap width of 0, the
            // same as one that does not wrap.
            const TextRun* run = _cache->Find(text, size, widget.Wrap() && !widget.ShrinkToFit() ? width : 0,
                                              widget.Alignment());
            if (run == nullptr) {
                return "'" + text + "' was not drawn";
            }
            // One pixel over is let through each way, which covers the fraction cut off above: a
            // box of 50.5 counts as 50 and takes a text of 51, but not one of 52.
            if (run->rect.w > width + 1 || run->rect.h > height + 1) {
                return fmt::format("'{}' takes {} x {} in {} x {} at scale {}", text, run->rect.w,
                                   run->rect.h, width, height, scale);
            }
        }
        return "";
    }

  private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<TextCache> _cache;
};

class QuestChartLayoutTest : public PagesFixture {
  protected:
    /// Every feature, and counters that put the rows in every state the page shows.
    static Profile Player() {
        Profile profile;
        profile.Level = 60;
        profile.Features = FeatureMask::Ball1 | FeatureMask::Upgrade | FeatureMask::Chart |
                           FeatureMask::Talent | FeatureMask::Quest;
        profile.SetCounter(CounterKey::IRON_BRICK_COUNT, 54'321);
        profile.SetCounter(CounterKey::GOLD_BRICK_COUNT, 10);
        // Two damages about a thousandfold apart, so the chart has to deal with a small and a very
        // large value side by side.
        profile.SetCounter(CounterKey::NORMAL_BALL_DAMAGE, 987'654'321);
        profile.SetCounter(CounterKey::PLAGUE_BALL_DAMAGE, 1'000'000'000'000);
        return profile;
    }

    // The language is set before the post, so whoever looks a text up on the notification already
    // gets the new one. The steps afterwards give the screen time to settle before anything is
    // measured.
    static void SwitchTo(kLanguage language) {
        TableDataManager::Language(language);
        NotificationCenter::Instance().Post(NotificationName::NotifySwitchLanguage);
        Step(30);
    }

    static std::vector<Text*> Texts(const char* path) {
        std::vector<Text*> texts;
        // The path must exist, as the result of Find is used unchecked. The pointers collected
        // belong to the scene, so the list is good only while those objects live.
        Find(path)->GetComponentsInChildren<Text>(texts, true);
        return texts;
    }

    static Text* TextWidget(const std::string& path) { return Widget<Text>(path); }
};

// Runs two passes for each language: first the texts now on the page and the chart, then the texts
// the table can produce, tried in a few sample widgets. One row and one pillar stand for the
// others in the second pass, which holds only while they share their size and font.
TEST_F(QuestChartLayoutTest, EveryTextIsThereFilledAndInsideItsWidgetInEveryLanguage) {
    TextMeasure measure;
    ASSERT_TRUE(measure.Ready()) << SDL_GetError();
    Boot(Player());
    Click("Canvas/Battle/Tabs/Tab5");
    Step(1);
    // These references are held across all language switches, so a switch must refill the widgets
    // and not rebuild them.
    const Text& desc = *TextWidget(std::string(QUEST) + "/List/Series10/Desc");
    const Text& value = *TextWidget(std::string(QUEST) + "/List/Series10/Value");
    const Text& title = *TextWidget(std::string(CHART) + "/Title");
    const Text& label = *TextWidget(std::string(CHART) + "/Pillars/Pillar1001/Value");
    const auto steps = TableDataManager::GetRows<AchievementTableData>(TableDataSheet::Achievement);
    // With no steps the loop over them would pass without checking anything.
    ASSERT_FALSE(steps.empty());

    for (kLanguage language : LANGUAGES) {
        SwitchTo(language);
        const auto name = static_cast<int32_t>(language);
        // What is on screen now: nothing missing, no slot left unfilled.
        for (const char* root : {QUEST, CHART}) {
            for (const Text* text : Texts(root)) {
                const std::string& shown = text->Value();
                const std::string object = text->gameObject()->Name();
                // A brace left in the text is a slot such as {0} that nobody filled.
                EXPECT_EQ(shown.find('{'), std::string::npos) << name << " " << object << ": " << shown;
                // Searching backwards from position 0 can match only at the very start, so this is
                // a prefix test: a text beginning with sk_ is a key shown in place of its
                // translation.
                EXPECT_EQ(shown.rfind("sk_", 0), std::string::npos) << name << " " << object << ": " << shown;
                // Only widgets with these names must carry a text; another may be empty and is
                // then not measured.
                if (object == "Desc" || object == "Value" || object == "Title") {
                    EXPECT_FALSE(shown.empty()) << name << " " << object;
                }
                if (!shown.empty()) {
                    EXPECT_EQ(measure.Overflow(*text, shown), "") << name << " " << object;
                }
            }
        }
        // Everything the rows can come to show.
        for (const auto* step : steps) {
            const std::string key = step->DescriptionKey();
            const std::string format = TableDataManager::GetText(key, language);
            ASSERT_FALSE(format.empty()) << name << " " << key;
            // Without the slot, the formatted description would lose its target and still pass the
            // size check.
            ASSERT_NE(format.find("{0}"), std::string::npos) << name << " " << key;
            // The target is measured in the form its step asks for, short or with all its digits,
            // since the two differ in width.
            const std::string target =
                step->Short() ? GameHelper::ShortNumber(step->Param0()) : std::to_string(step->Param0());
            EXPECT_EQ(measure.Overflow(desc, TextFormat::Format(format, target)), "") << name;
            const std::string claim =
                TextFormat::Format(TableDataManager::GetText("sk_add_n_gem", language), step->Reward());
            EXPECT_EQ(measure.Overflow(value, claim), "") << name;
            // Progress on a step not reached ends one below its target: for a target of 1000 this
            // is 999.
            EXPECT_EQ(measure.Overflow(value, std::to_string(step->Param0() - 1)), "") << name;
        }
        EXPECT_EQ(measure.Overflow(value, TableDataManager::GetText("sk_completed", language)), "") << name;
        // The three titles take turns in one widget, so each has to fit the same box.
        for (const char* key : {"sk_total_damage", "sk_damage_per_level", "sk_damage_per_second"}) {
            EXPECT_EQ(measure.Overflow(title, TableDataManager::GetText(key, language)), "")
                << name << " " << key;
        }
    }
    // The widest pillar labels the short form writes.
    for (int64_t number : {int64_t{999}, int64_t{999'999}, int64_t{123'456'789'012},
                           std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
        // 999 and 999'999 are the last numbers before another digit, and the two limits are the
        // ends of the type, the lower one with a minus sign.
        EXPECT_EQ(measure.Overflow(label, GameHelper::ShortNumber(number)), "");
    }
    // The tip of a step not reached.
    for (kLanguage language : LANGUAGES) {
        // Only the filling of the slot is checked here, with 12 as a sample reward; the size of
        // the tip is not measured.
        EXPECT_EQ(
            TextFormat::Format(TableDataManager::GetText("sk_achieve_get_gems", language), 12).find('{'),
            std::string::npos);
    }
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: 0 to 10 and 10
// to 20 are apart.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Edges may coincide here, so a rectangle lies inside itself.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The object must exist and have a RectTransform, as neither lookup is checked.
Rect ScreenRectOf(const std::string& path) {
    return GameObject::FindPath(path)->GetComponent<RectTransform>()->ScreenRect();
}

TEST_F(QuestChartLayoutTest, TheRowsFillThePageAreaAndThePanelTheStripRightOfTheField) {
    Boot(Player());
    Click("Canvas/Battle/Tabs/Tab5");
    Step(1);
    const Rect page = ScreenRectOf("Canvas/Battle/Pages");
    std::vector<Rect> rows;
    for (const auto& row : Find(std::string(QUEST) + "/List")->Children()) {
        const std::string path = std::string(QUEST) + "/List/" + row->Name();
        const Rect rect = ScreenRectOf(path);
        EXPECT_TRUE(Inside(rect, page)) << row->Name();
        // Each row is compared with those gathered before it, so every pair is tested once.
        for (const Rect& other : rows) {
            EXPECT_FALSE(Overlap(rect, other)) << row->Name();
        }
        rows.push_back(rect);
        // The value text lies over its bar; icon, description and bar apart, all in the row.
        const Rect parts[] = {ScreenRectOf(path + "/Icon"), ScreenRectOf(path + "/Desc"),
                              ScreenRectOf(path + "/Bar")};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(Inside(parts[i], rect)) << row->Name() << " part " << i;
            // Starting at i + 1 skips a part against itself and gives the pairs 0-1, 0-2 and 1-2.
            for (size_t j = i + 1; j < 3; ++j) {
                EXPECT_FALSE(Overlap(parts[i], parts[j])) << row->Name() << " parts " << i << " " << j;
            }
        }
    }
    // Without the count, an empty list would pass the whole loop above.
    EXPECT_EQ(rows.size(), 12u);

    // The chart stays clear of the field's right wall, the HUD bar, the pages and the canvas edge.
    const Rect chart = ScreenRectOf(CHART);
    // Half the field's width plus the wall's thickness is the outer face of the right wall in
    // world units; the camera turns it into the screen units the chart's rectangle has.
    const float wallOuter =
        Camera::Main().WorldToScreenPoint({MonoWorld::TOTAL_W * 0.5f + MonoWall::THICK, 0.0f, 0.0f}).x;
    EXPECT_GT(chart.x, wallOuter);
    EXPECT_LE(chart.x + chart.width, 1080.0f);
    EXPECT_FALSE(Overlap(chart, ScreenRectOf("Canvas/Battle/Hud")));
    EXPECT_FALSE(Overlap(chart, page));
    // Four fixed parts and two for each of the six pillars make 16, which the loop below compares
    // in 120 pairs.
    std::vector<Rect> parts = {
        ScreenRectOf(std::string(CHART) + "/Title"), ScreenRectOf(std::string(CHART) + "/Dots"),
        ScreenRectOf(std::string(CHART) + "/Prev"), ScreenRectOf(std::string(CHART) + "/Next")};
    for (int32_t kind = 1001; kind <= 1006; ++kind) {
        // Value and bar go in as separate parts, so a pillar's label must stay clear of its own
        // bar too, unlike in the quest rows.
        const std::string pillar = std::string(CHART) + "/Pillars/Pillar" + std::to_string(kind);
        parts.push_back(ScreenRectOf(pillar + "/Value"));
        parts.push_back(ScreenRectOf(pillar + "/Bar"));
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(parts[i], chart)) << "part " << i;
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(Overlap(parts[i], parts[j])) << "parts " << i << " " << j;
        }
    }
}

}  // namespace
