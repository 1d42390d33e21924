/*
 * Turns each named text into a string key and fetches the text from TableDataManager. Every
 * accessor has the same body: it passes its own key literal to GetText and returns the result by
 * value, with nothing cached here. Keys() lists the same keys, but the accessors do not read it,
 * so each key is written twice in this file and both spellings have to change together.
 */
#include "core/LocalText.h"

#include "core/TableDataManager.h"

// The array is built once, as a function-local static, so the returned reference stays good while
// the program runs. Its entries point at string literals, which no caller may free. Positions
// follow the header's declarations: index 0 is sk_abc, index 14 is sk_coin and index 92, the last,
// is sk_save_unreachable.
const std::array<const char*, LocalText::COUNT>& LocalText::Keys() {
    // COUNT sets the size, whatever the list holds. With 93, a 94th key does not compile, but a
    // list of 92 does and leaves entry 92 a null pointer, which must not be read as text. Change
    // the list and COUNT together.
    static const std::array<const char*, COUNT> keys = {
        "sk_abc",
        "sk_and",
        "sk_or",
        "sk_add",
        "sk_sub",
        "sk_mul",
        "sk_div",
        "sk_percent",
        "sk_cash",
        "sk_language_label",
        "sk_time_second",
        "sk_time_minute",
        "sk_time_hour",
        "sk_time_day",
        "sk_coin",
        "sk_delete",
        "sk_close",
        "sk_manual",
        "sk_options",
        "sk_sound",
        "sk_light",
        "sk_on",
        "sk_off",
        "sk_confirm",
        "sk_restore",
        "sk_restore_content",
        "sk_launch",
        "sk_upgrade",
        "sk_achievement",
        "sk_coin_detail",
        "sk_gold_detail",
        "sk_count_detail",
        "sk_level_detail",
        "sk_level_n",
        "sk_offline_title",
        "sk_offline_content",
        "sk_fight_refund_title",
        "sk_fight_refund_content",
        "sk_ads_title",
        "sk_ads_content",
        "sk_speed_x",
        "sk_power_x",
        "sk_have_x",
        "sk_number_limit_tips",
        "sk_total_damage",
        "sk_damage_per_level",
        "sk_damage_per_second",
        "sk_power",
        "sk_click_power",
        "sk_laser_power",
        "sk_open_level",
        "sk_next_gem",
        "sk_gain_n",
        "sk_reborn_keep_coins",
        "sk_hold_n",
        "sk_hold_n_medals",
        "sk_need_n",
        "sk_need_n_medals",
        "sk_reborn_need_gem",
        "sk_reborn",
        "sk_reborn_content",
        "sk_summon",
        "sk_need_more_coin",
        "sk_need_more_gold",
        "sk_need_more_gems",
        "sk_how_to_get_gems",
        "sk_how_to_get_medal",
        "sk_achieve_get_gems",
        "sk_reset_skills_when_boss",
        "sk_reset",
        "sk_reset_skills",
        "sk_reset_skills_content",
        "sk_need_n_gold",
        "sk_no_resettable_skills",
        "sk_evolute",
        "sk_evolved",
        "sk_not_enough_medals",
        "sk_completed",
        "sk_add_n_gem",
        "sk_ability_mirror",
        "sk_ability_cure",
        "sk_ability_limit",
        "sk_ability_freeze",
        "sk_ability_shield",
        "sk_ability_wind",
        "sk_boss_health",
        "sk_boss_lives",
        "sk_boss_vs_ball",
        "sk_save_failed",
        "sk_save_read_only",
        "sk_save_locked",
        "sk_save_disk_full",
        "sk_save_unreachable",
    };
    return keys;
}

// The caller gets a string of its own, which does not follow a later change of language; text that
// stays on screen has to be fetched again. The same holds for the accessors below.
std::string LocalText::ABC() {
    return TableDataManager::GetText("sk_abc");
}

// Capitals make AND and OR ordinary names: in lower case both are operators in C++.
std::string LocalText::AND() {
    return TableDataManager::GetText("sk_and");
}

std::string LocalText::OR() {
    return TableDataManager::GetText("sk_or");
}

std::string LocalText::ADD() {
    return TableDataManager::GetText("sk_add");
}

std::string LocalText::SUB() {
    return TableDataManager::GetText("sk_sub");
}

std::string LocalText::MUL() {
    return TableDataManager::GetText("sk_mul");
}

std::string LocalText::DIV() {
    return TableDataManager::GetText("sk_div");
}

std::string LocalText::PERCENT() {
    return TableDataManager::GetText("sk_percent");
}

std::string LocalText::CASH() {
    return TableDataManager::GetText("sk_cash");
}

std::string LocalText::LANGUAGE_LABEL() {
    return TableDataManager::GetText("sk_language_label");
}

// Each time unit is a key of its own, and nothing here picks one from a duration. The caller
// divides the time and chooses the unit.
std::string LocalText::TIME_SECOND() {
    return TableDataManager::GetText("sk_time_second");
}

std::string LocalText::TIME_MINUTE() {
    return TableDataManager::GetText("sk_time_minute");
}

std::string LocalText::TIME_HOUR() {
    return TableDataManager::GetText("sk_time_hour");
}

std::string LocalText::TIME_DAY() {
    return TableDataManager::GetText("sk_time_day");
}

std::string LocalText::COIN() {
    return TableDataManager::GetText("sk_coin");
}

std::string LocalText::DELETE() {
    return TableDataManager::GetText("sk_delete");
}

std::string LocalText::CLOSE() {
    return TableDataManager::GetText("sk_close");
}

std::string LocalText::MANUAL() {
    return TableDataManager::GetText("sk_manual");
}

std::string LocalText::OPTIONS() {
    return TableDataManager::GetText("sk_options");
}

std::string LocalText::SOUND() {
    return TableDataManager::GetText("sk_sound");
}

std::string LocalText::LIGHT() {
    return TableDataManager::GetText("sk_light");
}

// ON and OFF take no state; the caller tests its setting and calls the one that fits.
std::string LocalText::ON() {
    return TableDataManager::GetText("sk_on");
}

std::string LocalText::OFF() {
    return TableDataManager::GetText("sk_off");
}

std::string LocalText::CONFIRM() {
    return TableDataManager::GetText("sk_confirm");
}

std::string LocalText::RESTORE() {
    return TableDataManager::GetText("sk_restore");
}

// The longer key is complete in itself. Nothing is joined to the text of sk_restore, so the two
// can be changed in the tables independently, as with the other pairs of a name and its _CONTENT.
std::string LocalText::RESTORE_CONTENT() {
    return TableDataManager::GetText("sk_restore_content");
}

std::string LocalText::LAUNCH() {
    return TableDataManager::GetText("sk_launch");
}

std::string LocalText::UPGRADE() {
    return TableDataManager::GetText("sk_upgrade");
}

std::string LocalText::ACHIEVEMENT() {
    return TableDataManager::GetText("sk_achievement");
}

std::string LocalText::COIN_DETAIL() {
    return TableDataManager::GetText("sk_coin_detail");
}

std::string LocalText::GOLD_DETAIL() {
    return TableDataManager::GetText("sk_gold_detail");
}

std::string LocalText::COUNT_DETAIL() {
    return TableDataManager::GetText("sk_count_detail");
}

std::string LocalText::LEVEL_DETAIL() {
    return TableDataManager::GetText("sk_level_detail");
}

// N is part of the name, not a parameter: no number is passed to the lookup, so a caller with a
// level to show has to work it into the returned text itself.
std::string LocalText::LEVEL_N() {
    return TableDataManager::GetText("sk_level_n");
}

std::string LocalText::OFFLINE_TITLE() {
    return TableDataManager::GetText("sk_offline_title");
}

std::string LocalText::OFFLINE_CONTENT() {
    return TableDataManager::GetText("sk_offline_content");
}

std::string LocalText::FIGHT_REFUND_TITLE() {
    return TableDataManager::GetText("sk_fight_refund_title");
}

std::string LocalText::FIGHT_REFUND_CONTENT() {
    return TableDataManager::GetText("sk_fight_refund_content");
}

std::string LocalText::ADS_TITLE() {
    return TableDataManager::GetText("sk_ads_title");
}

std::string LocalText::ADS_CONTENT() {
    return TableDataManager::GetText("sk_ads_content");
}

// As with LEVEL_N, the X stands for nothing this function receives; the caller supplies the
// figure.
std::string LocalText::SPEED_X() {
    return TableDataManager::GetText("sk_speed_x");
}

std::string LocalText::POWER_X() {
    return TableDataManager::GetText("sk_power_x");
}

std::string LocalText::HAVE_X() {
    return TableDataManager::GetText("sk_have_x");
}

std::string LocalText::NUMBER_LIMIT_TIPS() {
    return TableDataManager::GetText("sk_number_limit_tips");
}

std::string LocalText::TOTAL_DAMAGE() {
    return TableDataManager::GetText("sk_total_damage");
}

std::string LocalText::DAMAGE_PER_LEVEL() {
    return TableDataManager::GetText("sk_damage_per_level");
}

std::string LocalText::DAMAGE_PER_SECOND() {
    return TableDataManager::GetText("sk_damage_per_second");
}

std::string LocalText::POWER() {
    return TableDataManager::GetText("sk_power");
}

std::string LocalText::CLICK_POWER() {
    return TableDataManager::GetText("sk_click_power");
}

std::string LocalText::LASER_POWER() {
    return TableDataManager::GetText("sk_laser_power");
}

std::string LocalText::OPEN_LEVEL() {
    return TableDataManager::GetText("sk_open_level");
}

std::string LocalText::NEXT_GEM() {
    return TableDataManager::GetText("sk_next_gem");
}

std::string LocalText::GAIN_N() {
    return TableDataManager::GetText("sk_gain_n");
}

std::string LocalText::REBORN_KEEP_COINS() {
    return TableDataManager::GetText("sk_reborn_keep_coins");
}

std::string LocalText::HOLD_N() {
    return TableDataManager::GetText("sk_hold_n");
}

std::string LocalText::HOLD_N_MEDALS() {
    return TableDataManager::GetText("sk_hold_n_medals");
}

// The keys sk_need_n, sk_need_n_medals and sk_need_n_gold are separate: no unit is added to the
// shortest one, so a change to its text does not reach the other two.
std::string LocalText::NEED_N() {
    return TableDataManager::GetText("sk_need_n");
}

std::string LocalText::NEED_N_MEDALS() {
    return TableDataManager::GetText("sk_need_n_medals");
}

std::string LocalText::REBORN_NEED_GEM() {
    return TableDataManager::GetText("sk_reborn_need_gem");
}

std::string LocalText::REBORN() {
    return TableDataManager::GetText("sk_reborn");
}

std::string LocalText::REBORN_CONTENT() {
    return TableDataManager::GetText("sk_reborn_content");
}

std::string LocalText::SUMMON() {
    return TableDataManager::GetText("sk_summon");
}

// This only fetches the words. Neither it nor the gold and gems variants look at the profile, so
// the caller must have found the shortage first.
std::string LocalText::NEED_MORE_COIN() {
    return TableDataManager::GetText("sk_need_more_coin");
}

std::string LocalText::NEED_MORE_GOLD() {
    return TableDataManager::GetText("sk_need_more_gold");
}

std::string LocalText::NEED_MORE_GEMS() {
    return TableDataManager::GetText("sk_need_more_gems");
}

std::string LocalText::HOW_TO_GET_GEMS() {
    return TableDataManager::GetText("sk_how_to_get_gems");
}

// Singular here but plural in sk_how_to_get_gems: the literal has to match the key in Keys()
// letter for letter, and the compiler does not compare the two.
std::string LocalText::HOW_TO_GET_MEDAL() {
    return TableDataManager::GetText("sk_how_to_get_medal");
}

std::string LocalText::ACHIEVE_GET_GEMS() {
    return TableDataManager::GetText("sk_achieve_get_gems");
}

// The boss condition is only in the name; whether a fight is on is for the caller to check.
std::string LocalText::RESET_SKILLS_WHEN_BOSS() {
    return TableDataManager::GetText("sk_reset_skills_when_boss");
}

std::string LocalText::RESET() {
    return TableDataManager::GetText("sk_reset");
}

std::string LocalText::RESET_SKILLS() {
    return TableDataManager::GetText("sk_reset_skills");
}

std::string LocalText::RESET_SKILLS_CONTENT() {
    return TableDataManager::GetText("sk_reset_skills_content");
}

std::string LocalText::NEED_N_GOLD() {
    return TableDataManager::GetText("sk_need_n_gold");
}

std::string LocalText::NO_RESETTABLE_SKILLS() {
    return TableDataManager::GetText("sk_no_resettable_skills");
}

// This key and sk_evolved differ only at the end, and swapping them would still compile, so take
// care when copying either body.
std::string LocalText::EVOLUTE() {
    return TableDataManager::GetText("sk_evolute");
}

std::string LocalText::EVOLVED() {
    return TableDataManager::GetText("sk_evolved");
}

std::string LocalText::NOT_ENOUGH_MEDALS() {
    return TableDataManager::GetText("sk_not_enough_medals");
}

std::string LocalText::COMPLETED() {
    return TableDataManager::GetText("sk_completed");
}

std::string LocalText::ADD_N_GEM() {
    return TableDataManager::GetText("sk_add_n_gem");
}

// The six ability texts are reached by name only. There is no mapping here from an ability's
// number to its text, so code that has a number needs its own selection, extended whenever an
// ability is added.
std::string LocalText::ABILITY_MIRROR() {
    return TableDataManager::GetText("sk_ability_mirror");
}

std::string LocalText::ABILITY_CURE() {
    return TableDataManager::GetText("sk_ability_cure");
}

std::string LocalText::ABILITY_LIMIT() {
    return TableDataManager::GetText("sk_ability_limit");
}

std::string LocalText::ABILITY_FREEZE() {
    return TableDataManager::GetText("sk_ability_freeze");
}

std::string LocalText::ABILITY_SHIELD() {
    return TableDataManager::GetText("sk_ability_shield");
}

std::string LocalText::ABILITY_WIND() {
    return TableDataManager::GetText("sk_ability_wind");
}

std::string LocalText::BOSS_HEALTH() {
    return TableDataManager::GetText("sk_boss_health");
}

std::string LocalText::BOSS_LIVES() {
    return TableDataManager::GetText("sk_boss_lives");
}

std::string LocalText::BOSS_VS_BALL() {
    return TableDataManager::GetText("sk_boss_vs_ball");
}

// The save texts know nothing of the error that occurred. The caller chooses between this one and
// the four that name a cause.
std::string LocalText::SAVE_FAILED() {
    return TableDataManager::GetText("sk_save_failed");
}

std::string LocalText::SAVE_READ_ONLY() {
    return TableDataManager::GetText("sk_save_read_only");
}

std::string LocalText::SAVE_LOCKED() {
    return TableDataManager::GetText("sk_save_locked");
}

std::string LocalText::SAVE_DISK_FULL() {
    return TableDataManager::GetText("sk_save_disk_full");
}

// A text added after this one takes index 93: its key goes after sk_save_unreachable in Keys(),
// and COUNT becomes 94.
std::string LocalText::SAVE_UNREACHABLE() {
    return TableDataManager::GetText("sk_save_unreachable");
}
