/*
 * Checks that each text property of LocalText reads the key that follows from its own name. A
 * table built by macro pairs each property's name with its function; one test compares the derived
 * keys with LocalText::Keys(), the other parses a made-up text sheet and calls every function in
 * two languages. The order of the table matters, because it is compared with Keys() index by
 * index. The second test changes the language and tables that TableDataManager shares with other
 * tests, and puts them back at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "core/LocalText.h"
#include "core/TableDataManager.h"
#include "unit/core/TableBytes.h"

namespace {

// A property's name as text beside the static function that reads it, so a loop can call every
// property and name the one that failed.
struct Property {
    const char* name;
    std::string (*read)();
};

// Both fields come from one token, so the name cannot drift from the function it stands for.
#define PROPERTY(NAME)          \
    Property {                  \
#NAME, &LocalText::NAME \
    }

// Every property in declaration order; the key of each must follow from its name alone.
const Property PROPERTIES[] = {
    PROPERTY(ABC),
    PROPERTY(AND),
    PROPERTY(OR),
    PROPERTY(ADD),
    PROPERTY(SUB),
    PROPERTY(MUL),
    PROPERTY(DIV),
    PROPERTY(PERCENT),
    PROPERTY(CASH),
    PROPERTY(LANGUAGE_LABEL),
    PROPERTY(TIME_SECOND),
    PROPERTY(TIME_MINUTE),
    PROPERTY(TIME_HOUR),
    PROPERTY(TIME_DAY),
    PROPERTY(COIN),
    PROPERTY(DELETE),
    PROPERTY(CLOSE),
    PROPERTY(MANUAL),
    PROPERTY(OPTIONS),
    PROPERTY(SOUND),
    PROPERTY(LIGHT),
    PROPERTY(ON),
    PROPERTY(OFF),
    PROPERTY(CONFIRM),
    PROPERTY(RESTORE),
    PROPERTY(RESTORE_CONTENT),
    PROPERTY(LAUNCH),
    PROPERTY(UPGRADE),
    PROPERTY(ACHIEVEMENT),
    PROPERTY(COIN_DETAIL),
    PROPERTY(GOLD_DETAIL),
    PROPERTY(COUNT_DETAIL),
    PROPERTY(LEVEL_DETAIL),
    PROPERTY(LEVEL_N),
    PROPERTY(OFFLINE_TITLE),
    PROPERTY(OFFLINE_CONTENT),
    PROPERTY(FIGHT_REFUND_TITLE),
    PROPERTY(FIGHT_REFUND_CONTENT),
    PROPERTY(ADS_TITLE),
    PROPERTY(ADS_CONTENT),
    PROPERTY(SPEED_X),
    PROPERTY(POWER_X),
    PROPERTY(HAVE_X),
    PROPERTY(NUMBER_LIMIT_TIPS),
    PROPERTY(TOTAL_DAMAGE),
    PROPERTY(DAMAGE_PER_LEVEL),
    PROPERTY(DAMAGE_PER_SECOND),
    PROPERTY(POWER),
    PROPERTY(CLICK_POWER),
    PROPERTY(LASER_POWER),
    PROPERTY(OPEN_LEVEL),
    PROPERTY(NEXT_GEM),
    PROPERTY(GAIN_N),
    PROPERTY(REBORN_KEEP_COINS),
    PROPERTY(HOLD_N),
    PROPERTY(HOLD_N_MEDALS),
    PROPERTY(NEED_N),
    PROPERTY(NEED_N_MEDALS),
    PROPERTY(REBORN_NEED_GEM),
    PROPERTY(REBORN),
    PROPERTY(REBORN_CONTENT),
    PROPERTY(SUMMON),
    PROPERTY(NEED_MORE_COIN),
    PROPERTY(NEED_MORE_GOLD),
    PROPERTY(NEED_MORE_GEMS),
    PROPERTY(HOW_TO_GET_GEMS),
    PROPERTY(HOW_TO_GET_MEDAL),
    PROPERTY(ACHIEVE_GET_GEMS),
    PROPERTY(RESET_SKILLS_WHEN_BOSS),
    PROPERTY(RESET),
    PROPERTY(RESET_SKILLS),
    PROPERTY(RESET_SKILLS_CONTENT),
    PROPERTY(NEED_N_GOLD),
    PROPERTY(NO_RESETTABLE_SKILLS),
    PROPERTY(EVOLUTE),
    PROPERTY(EVOLVED),
    PROPERTY(NOT_ENOUGH_MEDALS),
    PROPERTY(COMPLETED),
    PROPERTY(ADD_N_GEM),
    PROPERTY(ABILITY_MIRROR),
    PROPERTY(ABILITY_CURE),
    PROPERTY(ABILITY_LIMIT),
    PROPERTY(ABILITY_FREEZE),
    PROPERTY(ABILITY_SHIELD),
    PROPERTY(ABILITY_WIND),
    PROPERTY(BOSS_HEALTH),
    PROPERTY(BOSS_LIVES),
    PROPERTY(BOSS_VS_BALL),
    PROPERTY(SAVE_FAILED),
    PROPERTY(SAVE_READ_ONLY),
    PROPERTY(SAVE_LOCKED),
    PROPERTY(SAVE_DISK_FULL),
    PROPERTY(SAVE_UNREACHABLE),
};

#undef PROPERTY

// LEVEL_N becomes "sk_level_n"; underscores and digits pass through tolower unchanged.
std::string KeyOf(const char* name) {
    std::string key = "sk_";
    for (const char* c = name; *c != '\0'; ++c) {
        // tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char.
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    return key;
}

TEST(LocalTextTest, KeysAreSkPlusTheLowerCasePropertyNameInDeclarationOrder) {
    // Asserted first because the loop indexes PROPERTIES up to COUNT. A property added to
    // LocalText must be added to the table at the same position.
    ASSERT_EQ(std::size(PROPERTIES), LocalText::COUNT);
    std::set<std::string> unique;
    for (size_t i = 0; i < LocalText::COUNT; ++i) {
        EXPECT_EQ(LocalText::Keys()[i], KeyOf(PROPERTIES[i].name));
        unique.insert(LocalText::Keys()[i]);
    }
    // A repeated key would make the set smaller than COUNT.
    EXPECT_EQ(unique.size(), LocalText::COUNT);
}

TEST(LocalTextTest, EachPropertyLooksUpItsOwnKeyInTheCurrentLanguage) {
    TableBytes bytes;
    // The row count given here has to match the number of texts the loop adds.
    bytes.Sheet("LocalizationTableData", false, static_cast<int32_t>(LocalText::COUNT));
    for (size_t i = 0; i < LocalText::COUNT; ++i) {
        std::string key = LocalText::Keys()[i];
        // Each text is its language tag plus its key, so a wrong result shows whether the key or
        // the language was mixed up. LEVEL_N must read "en sk_level_n", then "ja sk_level_n".
        bytes.Text(static_cast<int32_t>(i + 1), key, "en " + key, "zh-s " + key, "zh-t " + key, "ja " + key);
    }
    TableDataManager::Parse(bytes.Bytes());

    // Relies on English being the current language when the test starts.
    for (const Property& property : PROPERTIES) {
        EXPECT_EQ(property.read(), "en " + KeyOf(property.name)) << property.name;
    }
    // Reading again without another parse shows that the language is applied at each call.
    TableDataManager::Language(kLanguage::Japanese);
    for (const Property& property : PROPERTIES) {
        EXPECT_EQ(property.read(), "ja " + KeyOf(property.name)) << property.name;
    }
    // The language is shared state, so it goes back to English for the tests that follow.
    TableDataManager::Language(kLanguage::English);
    TableDataManager::Parse({});
    // With no tables loaded, a property gives an empty text.
    EXPECT_EQ(LocalText::LEVEL_N(), "");
}

}  // namespace
