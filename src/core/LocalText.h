/*
 * Gives callers one function per fixed text, so a mistyped name fails to build, where a mistyped
 * key string would compile. The struct holds no state and needs no instance, since its members are
 * all static. COUNT sizes the array that Keys() returns, through which code can walk over the keys
 * without calling the accessors.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>

/// The fixed text keys the code shows, each "sk_" plus the lower-case name, looked up in the
/// current language on every call.
struct LocalText {
    // Equals the number of accessors below, from ABC to SAVE_UNREACHABLE. A new text takes four
    // edits: its declaration, its definition, its key in Keys() and this number.
    static constexpr size_t COUNT = 93;

    /// Every key, in declaration order.
    static const std::array<const char*, COUNT>& Keys();

    // Counted from 0, the position of a declaration is the index of its key in Keys(): ABC is 0,
    // AND is 1. Inserting one in the middle shifts the later indexes, so insert its key at the
    // same place.
    static std::string ABC();
    static std::string AND();
    static std::string OR();
    static std::string ADD();
    static std::string SUB();
    static std::string MUL();
    static std::string DIV();
    static std::string PERCENT();
    static std::string CASH();
    static std::string LANGUAGE_LABEL();
    static std::string TIME_SECOND();
    static std::string TIME_MINUTE();
    static std::string TIME_HOUR();
    static std::string TIME_DAY();
    static std::string COIN();
    // The capitals are needed here: delete is a keyword and could not name a function.
    static std::string DELETE();
    static std::string CLOSE();
    static std::string MANUAL();
    static std::string OPTIONS();
    static std::string SOUND();
    static std::string LIGHT();
    static std::string ON();
    static std::string OFF();
    static std::string CONFIRM();
    static std::string RESTORE();
    static std::string RESTORE_CONTENT();
    static std::string LAUNCH();
    static std::string UPGRADE();
    static std::string ACHIEVEMENT();
    static std::string COIN_DETAIL();
    static std::string GOLD_DETAIL();
    static std::string COUNT_DETAIL();
    static std::string LEVEL_DETAIL();
    static std::string LEVEL_N();
    static std::string OFFLINE_TITLE();
    static std::string OFFLINE_CONTENT();
    static std::string FIGHT_REFUND_TITLE();
    static std::string FIGHT_REFUND_CONTENT();
    static std::string ADS_TITLE();
    static std::string ADS_CONTENT();
    static std::string SPEED_X();
    static std::string POWER_X();
    static std::string HAVE_X();
    static std::string NUMBER_LIMIT_TIPS();
    static std::string TOTAL_DAMAGE();
    static std::string DAMAGE_PER_LEVEL();
    static std::string DAMAGE_PER_SECOND();
    static std::string POWER();
    static std::string CLICK_POWER();
    static std::string LASER_POWER();
    static std::string OPEN_LEVEL();
    static std::string NEXT_GEM();
    static std::string GAIN_N();
    static std::string REBORN_KEEP_COINS();
    static std::string HOLD_N();
    static std::string HOLD_N_MEDALS();
    static std::string NEED_N();
    static std::string NEED_N_MEDALS();
    static std::string REBORN_NEED_GEM();
    static std::string REBORN();
    static std::string REBORN_CONTENT();
    static std::string SUMMON();
    static std::string NEED_MORE_COIN();
    static std::string NEED_MORE_GOLD();
    static std::string NEED_MORE_GEMS();
    static std::string HOW_TO_GET_GEMS();
    static std::string HOW_TO_GET_MEDAL();
    static std::string ACHIEVE_GET_GEMS();
    static std::string RESET_SKILLS_WHEN_BOSS();
    static std::string RESET();
    static std::string RESET_SKILLS();
    static std::string RESET_SKILLS_CONTENT();
    static std::string NEED_N_GOLD();
    static std::string NO_RESETTABLE_SKILLS();
    static std::string EVOLUTE();
    static std::string EVOLVED();
    static std::string NOT_ENOUGH_MEDALS();
    static std::string COMPLETED();
    static std::string ADD_N_GEM();
    // The ability texts take indexes 79 to 84 in Keys(), in the order declared here.
    static std::string ABILITY_MIRROR();
    static std::string ABILITY_CURE();
    static std::string ABILITY_LIMIT();
    static std::string ABILITY_FREEZE();
    static std::string ABILITY_SHIELD();
    static std::string ABILITY_WIND();
    static std::string BOSS_HEALTH();
    static std::string BOSS_LIVES();
    static std::string BOSS_VS_BALL();
    static std::string SAVE_FAILED();
    static std::string SAVE_READ_ONLY();
    static std::string SAVE_LOCKED();
    static std::string SAVE_DISK_FULL();
    static std::string SAVE_UNREACHABLE();
};
