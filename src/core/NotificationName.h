#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

class BossTableData;
class EvolutionTableData;
class Launcher;
class MonoBrick;
struct NotifyCreateBrick;
struct NotifyImpact;
struct Vector2;

/// The index of a bus message.
enum class NotificationId : uint8_t {
    NotifySceneJump,
    NotifySwitchLight,
    NotifySwitchLanguage,
    NotifyAddMoney,
    NotifyStartLevel,
    NotifyFinishLevel,
    NotifyCreateBrick,
    NotifyDestroyBrick,
    NotifyCreateBall,
    NotifyDestroyBall,
    NotifyCreateBoss,
    NotifyDestroyBoss,
    NotifyImpact,
    NotifyAssemble,
    NotifyAbilityFreeze,
    NotifyAbilityShield,
    NotifyAbilityWind,
    NotifyUpgradePrime,
    NotifyUpgradePower,
    NotifyUpgradeLaser,
    NotifyReborn,
    NotifyTalent,
    NotifyEvolute,
    NotifyResetSkills,
    NotifyReward,
};

inline constexpr size_t NOTIFICATION_COUNT = static_cast<size_t>(NotificationId::NotifyReward) + 1;

/// One catalogue entry: the message's id and name, and in its type the payload a post must
/// carry (void: none); a handler subscribed to it reads exactly that type. Converts to its id.
template <typename Payload>
struct NotificationKind {
    NotificationId id;
    std::string_view name;

    constexpr operator NotificationId() const { return id; }
};

/// The catalogue of bus messages; each text equals its constant's name.
namespace NotificationName {
using Id = NotificationId;
/// The scene to load: text that outlives the post (a SceneName constant).
inline constexpr NotificationKind<std::string_view> NotifySceneJump{Id::NotifySceneJump, "NotifySceneJump"};
inline constexpr NotificationKind<void> NotifySwitchLight{Id::NotifySwitchLight, "NotifySwitchLight"};
inline constexpr NotificationKind<void> NotifySwitchLanguage{Id::NotifySwitchLanguage,
                                                             "NotifySwitchLanguage"};
/// Coins, gold, gems or medals changed (the field's pay on hits is not announced).
inline constexpr NotificationKind<void> NotifyAddMoney{Id::NotifyAddMoney, "NotifyAddMoney"};
inline constexpr NotificationKind<void> NotifyStartLevel{Id::NotifyStartLevel, "NotifyStartLevel"};
inline constexpr NotificationKind<void> NotifyFinishLevel{Id::NotifyFinishLevel, "NotifyFinishLevel"};
inline constexpr NotificationKind<::NotifyCreateBrick> NotifyCreateBrick{Id::NotifyCreateBrick,
                                                                         "NotifyCreateBrick"};
/// The brick whose health reached 0.
inline constexpr NotificationKind<MonoBrick*> NotifyDestroyBrick{Id::NotifyDestroyBrick,
                                                                 "NotifyDestroyBrick"};
/// The launcher whose count grew.
inline constexpr NotificationKind<Launcher> NotifyCreateBall{Id::NotifyCreateBall, "NotifyCreateBall"};
/// The launcher whose count shrank.
inline constexpr NotificationKind<Launcher> NotifyDestroyBall{Id::NotifyDestroyBall, "NotifyDestroyBall"};
/// The summoned boss's row.
inline constexpr NotificationKind<BossTableData> NotifyCreateBoss{Id::NotifyCreateBoss, "NotifyCreateBoss"};
/// True: the boss was defeated; false: it left.
inline constexpr NotificationKind<bool> NotifyDestroyBoss{Id::NotifyDestroyBoss, "NotifyDestroyBoss"};
inline constexpr NotificationKind<::NotifyImpact> NotifyImpact{Id::NotifyImpact, "NotifyImpact"};
/// The tap position in world units.
inline constexpr NotificationKind<Vector2> NotifyAssemble{Id::NotifyAssemble, "NotifyAssemble"};
inline constexpr NotificationKind<void> NotifyAbilityFreeze{Id::NotifyAbilityFreeze, "NotifyAbilityFreeze"};
inline constexpr NotificationKind<void> NotifyAbilityShield{Id::NotifyAbilityShield, "NotifyAbilityShield"};
inline constexpr NotificationKind<void> NotifyAbilityWind{Id::NotifyAbilityWind, "NotifyAbilityWind"};
/// The upgraded launcher.
inline constexpr NotificationKind<Launcher> NotifyUpgradePrime{Id::NotifyUpgradePrime, "NotifyUpgradePrime"};
/// The upgraded launcher.
inline constexpr NotificationKind<Launcher> NotifyUpgradePower{Id::NotifyUpgradePower, "NotifyUpgradePower"};
inline constexpr NotificationKind<void> NotifyUpgradeLaser{Id::NotifyUpgradeLaser, "NotifyUpgradeLaser"};
inline constexpr NotificationKind<void> NotifyReborn{Id::NotifyReborn, "NotifyReborn"};
/// The talent entry upgraded.
inline constexpr NotificationKind<int32_t> NotifyTalent{Id::NotifyTalent, "NotifyTalent"};
/// The evolved row.
inline constexpr NotificationKind<EvolutionTableData> NotifyEvolute{Id::NotifyEvolute, "NotifyEvolute"};
inline constexpr NotificationKind<void> NotifyResetSkills{Id::NotifyResetSkills, "NotifyResetSkills"};
inline constexpr NotificationKind<void> NotifyReward{Id::NotifyReward, "NotifyReward"};

/// Every name, indexed by id.
inline constexpr std::string_view ALL[] = {
    NotifySceneJump.name,   NotifySwitchLight.name,  NotifySwitchLanguage.name, NotifyAddMoney.name,
    NotifyStartLevel.name,  NotifyFinishLevel.name,  NotifyCreateBrick.name,    NotifyDestroyBrick.name,
    NotifyCreateBall.name,  NotifyDestroyBall.name,  NotifyCreateBoss.name,     NotifyDestroyBoss.name,
    NotifyImpact.name,      NotifyAssemble.name,     NotifyAbilityFreeze.name,  NotifyAbilityShield.name,
    NotifyAbilityWind.name, NotifyUpgradePrime.name, NotifyUpgradePower.name,   NotifyUpgradeLaser.name,
    NotifyReborn.name,      NotifyTalent.name,       NotifyEvolute.name,        NotifyResetSkills.name,
    NotifyReward.name,
};
static_assert(std::size(ALL) == NOTIFICATION_COUNT);

/// The name of a message, for logs and test output.
constexpr std::string_view Of(NotificationId id) {
    return ALL[static_cast<size_t>(id)];
}
}  // namespace NotificationName
