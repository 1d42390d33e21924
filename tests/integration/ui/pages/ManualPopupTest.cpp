/*
 * Opens the boss manual over the battle screen and checks what it shows against the boss table,
 * the ball table and the helpers that describe abilities. The number of beaten bosses in the
 * booted profile decides which page opens first and which pages are revealed. From there the tests
 * turn pages and press icons, either through clicks on widget paths or through direct calls on the
 * controller, and read sprites, texts, colours and rectangles back. Layout and fades need ticks,
 * so a test that depends on them steps the game before it reads. The last two tests go through all
 * the pages for layout and for text in four languages.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "battle/Ability.h"
#include "battle/AbilityHelper.h"
#include "core/AssetManager.h"
#include "core/BallTableData.h"
#include "core/BossTableData.h"
#include "core/CC.h"
#include "core/LocalText.h"
#include "core/ObjectName.h"
#include "core/TableDataSheet.h"
#include "integration/ui/pages/PagesFixture.h"
#include "integration/ui/pages/TextFit.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "ui/ManualPopupCtrl.h"
#include "ui/PopupRootCtrl.h"
#include "util/GameHelper.h"

namespace {

// Ends in a slash so that a widget's path can be appended; the popup itself is addressed without
// it.
const std::string MANUAL = "Canvas/PopupRoot/ManualPopup/";
// The page counter texts in the tests spell out "/ 16", so they have to change together with this
// number.
constexpr int32_t BOSS_COUNT = 16;

class ManualPopupTest : public PagesFixture {
  protected:
    /// Boots with bossIndex bosses beaten and opens the manual.
    ManualPopupCtrl* Open(int32_t bossIndex) {
        Profile profile;
        // The count of beaten bosses is also the zero-based index of the next one: 4 opens page "5
        // / 16". A count of 16 has no next boss and opens the first page.
        profile.BossIndex = bossIndex;
        Boot(profile);
        return OpenManual();
    }

    /// Opens the manual as the evolution page does.
    static ManualPopupCtrl* OpenManual() {
        GameObject* form = AssetManager::Instantiate(ObjectName::ManualPopup);
        // An ASSERT cannot be used in a function that returns a value, so a failure is recorded
        // here and null is returned for the caller to assert on.
        EXPECT_NE(form, nullptr);
        if (form == nullptr) {
            return nullptr;
        }
        PopupRootCtrl::Instance()->PushForm(form, false, true, PopupRootCtrl::DEFAULT_ALPHA);
        // Let it start, grow in and lay its rows out.
        Step(15);
        // The controller is a component of the form, so the pointer is of use only while the popup
        // is open.
        return form->GetComponent<ManualPopupCtrl>();
    }

    // The index is zero-based, one less than the page number shown. A negative one becomes a huge
    // size_t and is out of range just like one past the end.
    static const BossTableData& Boss(int32_t index) {
        return *TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss).at(static_cast<size_t>(index));
    }

    // The tests compare sprites by address, which relies on the sheet giving the same object for
    // the same name each time.
    static const Sprite* SpriteOf(const std::string& name) {
        return SpriteSheet::GetSprite("AllSheet.png", name);
    }
    static const Sprite* SpriteAt(const std::string& path) { return Widget<Image>(MANUAL + path)->Sprite(); }
    static bool ShownIn(const std::string& path) { return Shown(MANUAL + path); }
    static std::string TextIn(const std::string& path) { return TextAt(MANUAL + path); }
    // Turns pages through the buttons as a player does. To try going past either end, tests call
    // Next() or Prev() on the controller, because the button is hidden there.
    static void Page(int32_t steps, const char* button) {
        for (int32_t i = 0; i < steps; ++i) {
            Click(MANUAL + button);
        }
    }

    // Looks the row up by its kind number, such as 1002, not by its position in the table as
    // Boss() does.
    static std::string BallName(int32_t kind) {
        return TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, kind)->Name();
    }

    // The group's alpha carries the panel's fade, from 0 when it has just been shown to 1 when
    // fully in.
    static CanvasGroup* Detail() { return Widget<CanvasGroup>(MANUAL + "DetailPanel"); }
    static Rect CanvasRectOf(const std::string& path) {
        return Widget<RectTransform>(MANUAL + path)->CanvasRect();
    }
};

TEST_F(ManualPopupTest, OpensOnTheNextBossWithItsStatsAbilityAndPercentagesSortedByPercentThenKind) {
    ASSERT_NE(Open(4), nullptr);
    const BossTableData& boss = Boss(4);
    // Two kinds at 150: listed by kind number after the one kind below 100.
    ASSERT_EQ(boss.Balls(), (std::vector<int32_t>{100, 150, 50, 100, 150, 100})) << "the boss table changed";

    EXPECT_EQ(TextIn("Title"), "Boss Manual");
    EXPECT_EQ(TextIn("Pages"), "5 / 16");
    EXPECT_EQ(TextIn("Name"), boss.Name());
    EXPECT_EQ(TextIn("Stats/Health/Text"), GameHelper::ShortNumber(boss.Health()));
    EXPECT_EQ(TextIn("Stats/Lives/Text"), std::to_string(boss.Lives()));
    EXPECT_EQ(TextIn("Close/Label"), "Close");
    EXPECT_EQ(SpriteAt("PhotoBack/Photo"), SpriteOf(boss.Icon()));
    EXPECT_EQ(Widget<Image>(MANUAL + "PhotoBack/Photo")->Color(), ManualPopupCtrl::SHOWN_PHOTO);

    struct Slot {
        int32_t kind;
        const char* percent;
        Color color;
    };
    // Entry i of the boss's percentages belongs to kind 1001 + i, and kinds at 100 get no icon.
    // From {100, 150, 50, 100, 150, 100} that leaves 1002 at 150, 1003 at 50 and 1005 at 150, and
    // sorting puts 1003 first. Below 100 is red, above it green.
    const Slot slots[] = {
        {1003, "50%", CC::RED_GRAY}, {1002, "150%", CC::GREEN_GRAY}, {1005, "150%", CC::GREEN_GRAY}};
    for (size_t i = 0; i < std::size(slots); ++i) {
        const std::string ball = "Balls/Ball" + std::to_string(i);
        EXPECT_TRUE(ShownIn(ball)) << ball;
        EXPECT_EQ(SpriteAt(ball), SpriteOf("Ball" + std::to_string(slots[i].kind))) << ball;
        EXPECT_EQ(TextIn(ball + "/Percent"), slots[i].percent) << ball;
        EXPECT_EQ(Widget<Text>(MANUAL + ball + "/Percent")->Color(), slots[i].color) << ball;
    }
    // The row has six places and this boss fills three; the rest must be hidden, not left showing
    // an earlier sprite.
    for (const char* unused : {"Balls/Ball3", "Balls/Ball4", "Balls/Ball5"}) {
        EXPECT_FALSE(ShownIn(unused)) << unused;
    }

    std::vector<Ability> abilities;
    // The expected icon comes from the same list the abilities are described from, so the test
    // needs no sprite name of its own.
    GameHelper::GetAbilityList(boss, abilities);
    ASSERT_EQ(abilities.size(), 1u);
    EXPECT_TRUE(ShownIn("Abilities/Ability0"));
    EXPECT_EQ(SpriteAt("Abilities/Ability0"), SpriteOf(abilities[0].Icon));
    for (const char* unused : {"Abilities/Ability1", "Abilities/Ability2", "Abilities/Ability3",
                               "Abilities/Ability4", "Abilities/Ability5"}) {
        EXPECT_FALSE(ShownIn(unused)) << unused;
    }
    EXPECT_TRUE(ShownIn("Prev"));
    EXPECT_TRUE(ShownIn("Next"));
    EXPECT_FALSE(ShownIn("DetailPanel"));
}

TEST_F(ManualPopupTest, BossesBeyondTheNextAreBlackSilhouettesWithNameAbilitiesPercentagesAndHealthHidden) {
    ManualPopupCtrl* manual = Open(1);
    ASSERT_NE(manual, nullptr);
    // Both states are worked out in full, so a page with only some of its details hidden is
    // neither and fails. The photo's colour is then held to the same answer, which is returned.
    const auto revealed = [] {
        const bool shown =
            ShownIn("Name") && ShownIn("Abilities") && ShownIn("Balls") && ShownIn("Stats/Health");
        const bool hidden =
            !ShownIn("Name") && !ShownIn("Abilities") && !ShownIn("Balls") && !ShownIn("Stats/Health");
        EXPECT_TRUE(shown || hidden) << "the details show or hide together";
        const Color photo = Widget<Image>(MANUAL + "PhotoBack/Photo")->Color();
        EXPECT_EQ(photo, shown ? ManualPopupCtrl::SHOWN_PHOTO : ManualPopupCtrl::HIDDEN_PHOTO);
        // The photo, lives and page counter stay on every page.
        EXPECT_TRUE(ShownIn("PhotoBack/Photo") && ShownIn("Stats/Lives") && ShownIn("Pages"));
        return shown;
    };
    // With one boss beaten, index 0 is the beaten one and index 1 the next; both are revealed, and
    // silhouettes start at index 2.
    EXPECT_EQ(manual->Index(), 1);
    EXPECT_TRUE(revealed());

    Page(1, "Next");
    EXPECT_EQ(TextIn("Pages"), "3 / 16");
    EXPECT_FALSE(revealed());
    EXPECT_EQ(SpriteAt("PhotoBack/Photo"), SpriteOf(Boss(2).Icon()))
        << "the silhouette is the boss's own photo";
    EXPECT_EQ(TextIn("Stats/Lives/Text"), std::to_string(Boss(2).Lives()));
    Page(1, "Next");
    EXPECT_FALSE(revealed());

    // Two steps forward led from index 1 to index 3, so three steps back end on index 0, the first
    // page.
    Page(3, "Prev");
    EXPECT_EQ(TextIn("Pages"), "1 / 16");
    EXPECT_TRUE(revealed()) << "a beaten boss";
    EXPECT_FALSE(ShownIn("Prev"));
}

TEST_F(ManualPopupTest, WithEveryBossBeatenItOpensOnTheFirstRevealsEveryPageAndStopsAtBothEnds) {
    ManualPopupCtrl* manual = Open(BOSS_COUNT);
    ASSERT_NE(manual, nullptr);
    // Opening with BOSS_COUNT means "all beaten" only if the table really has that many rows.
    ASSERT_EQ(TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss).size(), size_t{BOSS_COUNT});
    EXPECT_EQ(manual->Index(), 0);
    EXPECT_FALSE(ShownIn("Prev"));
    // Called on the controller because the hidden button cannot be clicked; the index itself has
    // to stop at the end.
    manual->Prev();
    EXPECT_EQ(manual->Index(), 0) << "no wrap to the last";
    // The first boss takes every kind at 100 and has no ability: no icon at all.
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_FALSE(ShownIn("Balls/Ball" + std::to_string(i)));
    }
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_FALSE(ShownIn("Abilities/Ability" + std::to_string(i)));
    }

    for (int32_t page = 0; page < BOSS_COUNT; ++page) {
        EXPECT_EQ(TextIn("Pages"), std::to_string(page + 1) + " / 16");
        EXPECT_EQ(TextIn("Name"), Boss(page).Name());
        EXPECT_TRUE(ShownIn("Name") && ShownIn("Stats/Health") && ShownIn("Abilities") && ShownIn("Balls"))
            << page;
        EXPECT_EQ(Widget<Image>(MANUAL + "PhotoBack/Photo")->Color(), ManualPopupCtrl::SHOWN_PHOTO) << page;
        EXPECT_EQ(ShownIn("Next"), page != BOSS_COUNT - 1) << page;
        EXPECT_EQ(ShownIn("Prev"), page != 0) << page;
        // The last page has no Next button, so the loop checks it and then stays there for the
        // test of the far end below.
        if (page != BOSS_COUNT - 1) {
            Page(1, "Next");
        }
    }
    // Silences what the clicks above may have started, so that a sound found afterwards comes from
    // the call to Next().
    AudioManager::Instance().StopAllSound();
    manual->Next();
    EXPECT_EQ(manual->Index(), BOSS_COUNT - 1) << "no wrap to the first";
    EXPECT_TRUE(Sounds().empty()) << "paging is silent";
}

TEST_F(ManualPopupTest, PressingAnIconFadesItsDetailInAboveItAndReleasingHidesIt) {
    ASSERT_NE(Open(9), nullptr);
    const BossTableData& boss = Boss(9);
    ASSERT_EQ(boss.Balls(), (std::vector<int32_t>{150, 50, 100, 100, 100, 200})) << "the boss table changed";
    std::vector<Ability> abilities;
    GameHelper::GetAbilityList(boss, abilities);
    ASSERT_EQ(abilities.size(), 3u);

    struct Case {
        std::string icon;
        std::string text;
    };
    // This boss has {150, 50, 100, 100, 100, 200}, so the icons are 1002 at 50%, 1001 at 150% and
    // 1006 at 200%. Ball0 is therefore kind 1002 and Ball2 is kind 1006.
    const Case cases[] = {
        {"Abilities/Ability0", GameHelper::GetAbilityDescription(abilities[0].Entry)},
        {"Abilities/Ability2", GameHelper::GetAbilityDescription(abilities[2].Entry)},
        {"Balls/Ball0", BallName(1002) + " deals 50% damage"},
        {"Balls/Ball2", BallName(1006) + " deals 200% damage"},
        {"Stats/Lives/Icon", LocalText::BOSS_LIVES()},
        {"Stats/Health/Icon", LocalText::BOSS_HEALTH()},
    };
    const Rect popup = Widget<RectTransform>("Canvas/PopupRoot/ManualPopup")->CanvasRect();
    for (const Case& c : cases) {
        Press(MANUAL + c.icon);
        ASSERT_TRUE(ShownIn("DetailPanel")) << c.icon;
        // Read right after the press, before further ticks let the fade get on; the 20 ticks below
        // complete it.
        EXPECT_LT(Detail()->Alpha(), 0.2f) << c.icon << " fades in from nothing";
        EXPECT_EQ(TextIn("DetailPanel/Text"), c.text) << c.icon;
        // The panel hangs above its icon's centre, moved sideways only to stay inside the popup.
        const Vector3 iconAt = Widget<RectTransform>(MANUAL + c.icon)->Position();
        const Vector3 panelAt = Widget<RectTransform>(MANUAL + "DetailPanel")->Position();
        EXPECT_NEAR(panelAt.y, iconAt.y + ManualPopupCtrl::DETAIL_OFFSET.y, 1e-3f) << c.icon;
        const Rect icon = CanvasRectOf(c.icon);
        const Rect panel = CanvasRectOf("DetailPanel");
        // Canvas y grows upward, so the panel's lower edge has to be at or above the icon's upper
        // edge, or the finger's icon would be hidden.
        EXPECT_GE(panel.y, icon.y + icon.height) << c.icon << " is covered";
        // Asks whether a panel centred on the icon would stay inside the popup. If the popup began
        // at x = 100, a panel 400 wide over an icon centred at 250 would start at 50 and not fit.
        const bool fits = icon.Center().x - panel.width / 2 >= popup.x &&
                          icon.Center().x + panel.width / 2 <= popup.x + popup.width;
        if (fits) {
            EXPECT_NEAR(panelAt.x, iconAt.x, 1e-3f) << c.icon;
        } else {
            // A panel that had to move goes just as far as needed, so one of its sides lies
            // exactly on the popup's edge.
            EXPECT_TRUE(panel.x == popup.x || panel.x + panel.width == popup.x + popup.width) << c.icon;
        }
        Step(20);
        EXPECT_FLOAT_EQ(Detail()->Alpha(), 1.0f) << c.icon;
        // The panel must be gone with no tick stepped in between: only showing it fades.
        Release();
        EXPECT_FALSE(ShownIn("DetailPanel")) << c.icon;
    }
}

TEST_F(ManualPopupTest, ABossWithEveryAbilityShowsAllSixInTheirOrderAndOnlyTheFirstFourExplainThemselves) {
    ManualPopupCtrl* manual = Open(BOSS_COUNT - 1);
    ASSERT_NE(manual, nullptr);
    std::vector<Ability> abilities;
    GameHelper::GetAbilityList(Boss(BOSS_COUNT - 1), abilities);
    ASSERT_EQ(abilities.size(), 6u) << "the boss table changed";
    // The icons follow the order of the ability list, so index 3 is the freeze ability whose
    // description is checked below.
    const char* const order[] = {"AbMirror", "AbCure", "AbLimit", "AbFreeze", "AbShield", "AbWind"};
    for (size_t i = 0; i < 6; ++i) {
        const std::string icon = "Abilities/Ability" + std::to_string(i);
        EXPECT_TRUE(ShownIn(icon)) << icon;
        EXPECT_EQ(SpriteAt(icon), SpriteOf(order[i])) << icon;
    }
    Press(MANUAL + "Abilities/Ability3");
    EXPECT_EQ(TextIn("DetailPanel/Text"), GameHelper::GetAbilityDescription(Ability::Freeze));
    Release();
    // These two have an icon but no detail, so a press must leave the panel closed. Each press is
    // released before the next one starts.
    for (const char* silent : {"Abilities/Ability4", "Abilities/Ability5"}) {
        Press(MANUAL + silent);
        EXPECT_FALSE(ShownIn("DetailPanel")) << silent;
        Release();
    }
}

TEST_F(ManualPopupTest, AHandEditedNegativeBossIndexCountsAsNoBossBeaten) {
    ManualPopupCtrl* manual = Open(-3);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->Index(), 0);
    EXPECT_TRUE(ShownIn("Name"));
    // Index 1 being hidden shows that -3 counts as exactly zero bosses beaten, which reveals the
    // first page alone.
    Page(1, "Next");
    EXPECT_FALSE(ShownIn("Name"));
}

TEST_F(ManualPopupTest, AnUnknownLabelShowsThePanelAsItLastWas) {
    ManualPopupCtrl* manual = Open(9);
    ASSERT_NE(manual, nullptr);
    // Labels are passed straight to the controller, since no icon on the screen would send the
    // unknown ones. This first, known label gives the panel the text and place that must survive.
    manual->ShowDetail("lives");
    Step(20);
    const Rect before = CanvasRectOf("DetailPanel");
    manual->HideDetail();
    EXPECT_FALSE(ShownIn("DetailPanel"));
    // An ability slot past the boss's three and a label of no icon at all.
    for (const char* label : {"a3", "b5", "x"}) {
        // An unknown label still activates the panel and restarts its fade, but text and place
        // stay as they were. No tick runs in this loop, so alpha remains 0.
        manual->ShowDetail(label);
        EXPECT_TRUE(ShownIn("DetailPanel")) << label;
        EXPECT_FLOAT_EQ(Detail()->Alpha(), 0.0f) << label;
        EXPECT_EQ(TextIn("DetailPanel/Text"), LocalText::BOSS_LIVES()) << label;
        EXPECT_EQ(CanvasRectOf("DetailPanel"), before) << label;
    }
}

TEST_F(ManualPopupTest, CloseClicksAndPopsTheManual) {
    ASSERT_NE(Open(0), nullptr);
    // Leaves the click on Close as the only source of the sound looked for below.
    AudioManager::Instance().StopAllSound();
    Click(MANUAL + "Close");
    EXPECT_TRUE(Playing("UI_Click"));
    // The manual was the only form, so popping it hides the popup root as well. The form's object
    // can no longer be found at all, which is more than being hidden.
    EXPECT_FALSE(Shown("Canvas/PopupRoot"));
    EXPECT_EQ(Find("Canvas/PopupRoot/ManualPopup"), nullptr);
}

TEST_F(ManualPopupTest, EveryPageFitsInsideThePopupAndTheCanvasWithNoWidgetOverlappingAnother) {
    // With all bosses beaten no page is a silhouette, so the details are laid out on each one and
    // get measured.
    ManualPopupCtrl* manual = Open(BOSS_COUNT);
    ASSERT_NE(manual, nullptr);
    const Rect canvas{0.0f, 0.0f, Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT};
    const Rect popup = Widget<RectTransform>("Canvas/PopupRoot/ManualPopup")->CanvasRect();
    // Touching the outer edge still counts as inside.
    const auto inside = [](const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    };
    // Strict comparisons let neighbours share an edge: spans 0 to 10 and 10 to 20 do not overlap,
    // because 10 < 10 is false.
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    ASSERT_TRUE(inside(popup, canvas));
    std::vector<std::string> widgets = {"Title", "PhotoBack", "Name", "Stats/Health", "Stats/Lives",
                                        "Prev",  "Pages",     "Next", "Close"};
    for (int32_t i = 0; i < 6; ++i) {
        widgets.push_back("Abilities/Ability" + std::to_string(i));
    }
    for (int32_t i = 0; i < 6; ++i) {
        widgets.push_back("Balls/Ball" + std::to_string(i));
        widgets.push_back("Balls/Ball" + std::to_string(i) + "/Percent");
    }
    for (int32_t page = 0; page < BOSS_COUNT; ++page) {
        std::vector<std::pair<std::string, Rect>> shown;
        for (const std::string& widget : widgets) {
            // Hidden widgets can be found too, so a null means a wrong path. Without this check a
            // renamed widget would pass for a hidden one and go unmeasured.
            ASSERT_NE(Find(MANUAL + widget), nullptr) << widget;
            if (ShownIn(widget)) {
                shown.emplace_back(widget, CanvasRectOf(widget));
            }
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(inside(shown[i].second, popup)) << "page " << page + 1 << ": " << shown[i].first;
            // Starting at i + 1 compares each pair once and no widget with itself.
            for (size_t j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(overlap(shown[i].second, shown[j].second))
                    << "page " << page + 1 << ": " << shown[i].first << " and " << shown[j].first;
            }
        }
        // On the last page this changes nothing, since paging does not wrap. The tick lets the new
        // page settle before its rectangles are read.
        manual->Next();
        Step(1);
    }
}

TEST_F(ManualPopupTest, EveryTextOfEveryPageAndEveryDetailIsFilledInAndFitsItsPlaceInAllFourLanguages) {
    TextFit fit;
    ASSERT_TRUE(fit.Ready()) << "the game's font is missing";
    Profile profile;
    profile.BossIndex = BOSS_COUNT;
    Boot(profile);
    // Entry i here is the label for entry i of the icons below, so the two lists must keep the
    // same order and length. The fifth and sixth ability are left out because they have no detail.
    const std::vector<std::string> labels = {"a0", "a1", "a2", "a3", "b0",    "b1",
                                             "b2", "b3", "b4", "b5", "lives", "health"};
    const std::vector<std::string> icons = {"Abilities/Ability0", "Abilities/Ability1", "Abilities/Ability2",
                                            "Abilities/Ability3", "Balls/Ball0",        "Balls/Ball1",
                                            "Balls/Ball2",        "Balls/Ball3",        "Balls/Ball4",
                                            "Balls/Ball5",        "Stats/Lives/Icon",   "Stats/Health/Icon"};
    for (kLanguage language :
         {kLanguage::English, kLanguage::Japanese, kLanguage::Simplified, kLanguage::Traditional}) {
        // The language is set before the manual is opened, so its texts are built in that language
        // from the start.
        TableDataManager::Language(language);
        ManualPopupCtrl* manual = OpenManual();
        ASSERT_NE(manual, nullptr);
        // Every shown text under root: no missing text, no key, no unfilled slot, inside its rect.
        const auto expectFilled = [&](const GameObject& root, const std::string& where) {
            std::vector<Text*> texts;
            root.GetComponentsInChildren<Text>(texts);
            for (const Text* text : texts) {
                const std::string& value = text->Value();
                const std::string at = std::to_string(static_cast<int>(language)) + " " + where + " " +
                                       TextFit::PathOf(*text->gameObject()) + ": " + value;
                EXPECT_FALSE(value.empty()) << at;
                // A brace left in a text means a slot such as "{0}" was not filled; "sk_" means
                // the key was shown in place of its text.
                EXPECT_EQ(value.find_first_of("{}"), std::string::npos) << at;
                EXPECT_EQ(value.find("sk_"), std::string::npos) << at;
            }
            for (const std::string& misfit : fit.Misfits(root)) {
                ADD_FAILURE() << static_cast<int>(language) << " " << where << " " << misfit;
            }
        };
        for (int32_t page = 0; page < BOSS_COUNT; ++page) {
            const std::string where = "page " + std::to_string(page + 1);
            // The closed detail panel's text is not among the shown ones.
            expectFilled(*manual->gameObject(), where);
            for (size_t i = 0; i < labels.size(); ++i) {
                // Places this boss does not use are skipped, as an unknown label would leave the
                // panel with its previous text.
                if (ShownIn(icons[i])) {
                    manual->ShowDetail(labels[i]);
                    expectFilled(*manual->DetailPanel->gameObject(), where + " " + labels[i]);
                    manual->HideDetail();
                }
            }
            manual->Next();
        }
        // Each language opens a manual of its own under the same path, so this one has to go first
        // or the lookups by path could meet two.
        manual->Close();
        Step(2);
    }
}

}  // namespace
