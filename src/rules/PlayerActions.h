#pragma once

#include <cstdint>

class AchievementTableData;
class EvolutionTableData;

/// The outcome of a player action: done, or why it was refused (the pages turn a refusal into
/// its floating tip and sound).
enum class ActionResult : int32_t {
    Done,
    /// A boss fight is running.
    Fighting,
    /// No boss fight is running.
    NotFighting,
    /// Every boss has been beaten.
    AllBossesBeaten,
    /// Less coin, gold, gems or medals than the price.
    NeedCoin,
    NeedGold,
    NeedGems,
    NeedMedals,
    /// As many balls as the ball-count talent allows.
    BallLimit,
    /// The prime or the talent is at its highest level.
    MaxLevel,
    /// The evolution is owned already.
    Owned,
    /// The evolution it needs is not owned.
    Locked,
    /// The quest's counter has not reached the step.
    NotReached,
    /// The kind has no ball to remove.
    NothingToRemove,
    /// A reborn now would pay no gem.
    NothingToGain,
    /// No evolution is owned.
    NothingToReset,
    /// The tables or the profile have no such kind or talent.
    Unknown,
    /// The battle screen that offers the action is not there.
    NoScreen,
};

/// The player's purchases and the other actions that change the profile, each in one place with
/// its tests and price. A done action has changed the profile, saved it and posted what the
/// field and the pages apply, in that order; a refused one has changed nothing. Sounds and tips
/// are the pages'. Bulk purchases (most > 1) are runs of single ones, each at its own price, for
/// as many as the coins and limits allow; they save once and post once per level or ball.
namespace PlayerActions {

/// Coins for the next ball of the kind.
int64_t BallPrice(int32_t entry);
/// Coins for the next prime or power level of the kind, the next tap or laser level.
int64_t PrimePrice(int32_t entry);
int64_t PowerPrice(int32_t entry);
int64_t ClickPrice();
int64_t LaserPrice();
/// Gems for the next level of the talent (0 when the table lacks it).
int64_t TalentPrice(int32_t entry);
/// Gold for the next boss; 0 once every boss is beaten.
int64_t SummonPrice();

/// Buys up to most balls of the kind; the ball limit is tested before the price. Posts
/// "NotifyCreateBall" with the kind's launcher once per ball.
ActionResult BuyBalls(int32_t entry, int32_t most = 1);
/// Removes a ball of the kind, giving nothing back; posts "NotifyDestroyBall" with the launcher.
ActionResult RemoveBall(int32_t entry);
/// Buy up to most levels; post "NotifyUpgradePrime" / "NotifyUpgradePower" with the launcher,
/// "NotifyUpgradeLaser" without data, once per level. A tap level posts nothing: taps read
/// their power when they land.
ActionResult UpgradePrime(int32_t entry, int32_t most = 1);
ActionResult UpgradePower(int32_t entry, int32_t most = 1);
ActionResult UpgradeClick(int32_t most = 1);
ActionResult UpgradeLaser(int32_t most = 1);
/// Buys the next level of the talent for gems; posts "NotifyTalent" with the entry.
ActionResult BuyTalent(int32_t entry);
/// Buys the evolution for medals while the one it needs is owned, recomputes the skills and
/// posts "NotifyEvolute" with the row.
ActionResult Evolve(const EvolutionTableData& evolution);
/// Pays a quest step's gems once its series' counter has reached it, marks it received and
/// posts "NotifyReward"; a step received already is Owned and pays nothing. Which step is next
/// is the quest page's.
ActionResult ClaimQuestStep(const AchievementTableData& step);

/// Summons the next boss for its gold price. Refused during a fight or after the last boss.
ActionResult SummonBoss();
/// Abandons the running fight without reward.
ActionResult LeaveBoss();
/// Whether a reborn would be allowed now; changes nothing.
ActionResult CanReborn();
/// Restarts from level 1 for the gems it pays (World::Reborn).
ActionResult Reborn();
/// Whether a skill reset would be allowed now, with its gold price; changes nothing.
ActionResult CanResetSkills();
/// Takes back every evolution for its gold price and refunds the medals (World::ResetSkills).
ActionResult ResetSkills();

}  // namespace PlayerActions
