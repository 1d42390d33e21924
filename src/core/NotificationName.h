/*
 * Defines the names by which posters and subscribers meet on the bus. NotificationCenter compares
 * the characters and not the address, so a name typed by hand also matches, but a misspelt one
 * compiles and reaches nobody; using the constants avoids that. The views point at string
 * literals, which live as long as the program, so a Notification can keep one without copying the
 * text. ALL repeats the constants as a list to loop over.
 */
#pragma once

#include <string_view>

/// The catalogue of bus messages; each text equals its constant's name.
namespace NotificationName {
inline constexpr std::string_view NotifySceneJump = "NotifySceneJump";
inline constexpr std::string_view NotifySceneLoad = "NotifySceneLoad";
inline constexpr std::string_view NotifyPopupPush = "NotifyPopupPush";
inline constexpr std::string_view NotifyPopupPop = "NotifyPopupPop";
inline constexpr std::string_view NotifySwitchSound = "NotifySwitchSound";
inline constexpr std::string_view NotifySwitchLight = "NotifySwitchLight";
inline constexpr std::string_view NotifySwitchLanguage = "NotifySwitchLanguage";
inline constexpr std::string_view NotifyAddMoney = "NotifyAddMoney";
inline constexpr std::string_view NotifyStartLevel = "NotifyStartLevel";
inline constexpr std::string_view NotifyFinishLevel = "NotifyFinishLevel";
// The payload struct in the global namespace has the same name. Inside this namespace the plain
// name means this text, and a using-directive for the namespace would make the plain name
// ambiguous where both are visible, so write NotificationName::NotifyCreateBrick for the message.
inline constexpr std::string_view NotifyCreateBrick = "NotifyCreateBrick";
inline constexpr std::string_view NotifyDestroyBrick = "NotifyDestroyBrick";
inline constexpr std::string_view NotifyCreateBall = "NotifyCreateBall";
inline constexpr std::string_view NotifyDestroyBall = "NotifyDestroyBall";
inline constexpr std::string_view NotifyCreateBoss = "NotifyCreateBoss";
inline constexpr std::string_view NotifyDestroyBoss = "NotifyDestroyBoss";
inline constexpr std::string_view NotifyImpact = "NotifyImpact";
inline constexpr std::string_view NotifyConduction = "NotifyConduction";
inline constexpr std::string_view NotifyAssemble = "NotifyAssemble";
inline constexpr std::string_view NotifyAbilityFreeze = "NotifyAbilityFreeze";
inline constexpr std::string_view NotifyAbilityShield = "NotifyAbilityShield";
inline constexpr std::string_view NotifyAbilityWind = "NotifyAbilityWind";
inline constexpr std::string_view NotifyUpgradePrime = "NotifyUpgradePrime";
inline constexpr std::string_view NotifyUpgradePower = "NotifyUpgradePower";
inline constexpr std::string_view NotifyUpgradeClick = "NotifyUpgradeClick";
inline constexpr std::string_view NotifyUpgradeLaser = "NotifyUpgradeLaser";
inline constexpr std::string_view NotifyReborn = "NotifyReborn";
inline constexpr std::string_view NotifyTalent = "NotifyTalent";
inline constexpr std::string_view NotifySummon = "NotifySummon";
inline constexpr std::string_view NotifyEvolute = "NotifyEvolute";
inline constexpr std::string_view NotifyResetSkills = "NotifyResetSkills";
// A constant added here must also be entered in ALL below, since the compiler does not compare the
// two; both now hold 32 names.
inline constexpr std::string_view NotifyReward = "NotifyReward";

/// Every name, in catalogue order.
inline constexpr std::string_view ALL[] = {
    NotifySceneJump,     NotifySceneLoad,      NotifyPopupPush,    NotifyPopupPop,     NotifySwitchSound,
    NotifySwitchLight,   NotifySwitchLanguage, NotifyAddMoney,     NotifyStartLevel,   NotifyFinishLevel,
    NotifyCreateBrick,   NotifyDestroyBrick,   NotifyCreateBall,   NotifyDestroyBall,  NotifyCreateBoss,
    NotifyDestroyBoss,   NotifyImpact,         NotifyConduction,   NotifyAssemble,     NotifyAbilityFreeze,
    NotifyAbilityShield, NotifyAbilityWind,    NotifyUpgradePrime, NotifyUpgradePower, NotifyUpgradeClick,
    NotifyUpgradeLaser,  NotifyReborn,         NotifyTalent,       NotifySummon,       NotifyEvolute,
    NotifyResetSkills,   NotifyReward,
};
}  // namespace NotificationName
