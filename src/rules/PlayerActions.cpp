/*
 * Carries out the player's purchases and other actions on the one shared profile, and answers each
 * with a result. Coin purchases describe a single step and hand it to BuyRun, which repeats it,
 * pays the sum once, saves and then posts. The other actions test first, pay last and only then
 * change anything, so that a refusal leaves the profile as it was. The price functions read the
 * profile as it stands at the call, which is why a price must be taken before the level it belongs
 * to is raised.
 */
#include "rules/PlayerActions.h"

#include <functional>
#include <vector>

#include "core/AchievementTableData.h"
#include "core/ArchiveKey.h"
#include "core/BallTableData.h"
#include "core/BossTableData.h"
#include "core/EvolutionTableData.h"
#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SaveArchive.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "rules/Wallet.h"
#include "rules/World.h"
#include "util/GameHelper.h"

namespace {

// Looks up without inserting, so asking for a price never adds a launcher to the profile. The
// pointer leads into the profile itself: what is raised through it is what gets saved.
Launcher* FindLauncher(int32_t entry) {
    auto& launchers = GameData::TheProfile().Launchers;
    auto it = launchers.find(entry);
    return it == launchers.end() ? nullptr : &it->second;
}

/// The boss a summon would bring now, or null once every boss is beaten.
const BossTableData* NextBoss() {
    // Bosses come in table order; the profile's index points at the next one.
    const std::vector<const BossTableData*> bosses =
        TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss);
    const int32_t index = GameData::TheProfile().BossIndex;
    // An index past the last row means every boss is beaten. The range is tested before the cast,
    // because a negative index would turn into a huge size_t.
    return index >= 0 && index < static_cast<int32_t>(bosses.size()) ? bosses[static_cast<size_t>(index)]
                                                                     : nullptr;
}

/// One level (or ball) of a coin purchase: whether another may be bought (Done) or why not, its
/// price, and taking it.
struct Step {
    // Asked before every step, so a limit reached halfway through a run ends it there.
    std::function<ActionResult()> open;
    // Must read the live profile: BuyRun calls it again after each raise to get the next,
    // different price.
    std::function<int64_t()> price;
    // Runs only after open gave Done and the coins were found to suffice, so it needs no tests of
    // its own.
    std::function<void()> raise;
};

/// Buys up to most steps, each at its own price while the coins hold the sum, pays the sum, then
/// saves and calls announce once per step. Nothing bought gives the first step's refusal.
ActionResult BuyRun(const Step& step, int32_t most, const std::function<void()>& announce) {
    int32_t bought = 0;
    int64_t spent = 0;
    ActionResult refusal = ActionResult::Done;
    // With 100 coins and prices of 40, 50 and 60, the totals are 40, 90 and 150. The third is too
    // much, so two steps are bought and 90 is paid.
    while (bought < most) {
        refusal = step.open();
        if (refusal != ActionResult::Done) {
            break;
        }
        // The sum is held at the int64 limit. A wrapped sum could turn negative and look
        // affordable.
        const int64_t total = GameHelper::SaturatingAdd(spent, step.price());
        if (!Wallet::CanPay(Money::Coin, total)) {
            refusal = ActionResult::NeedCoin;
            break;
        }
        spent = total;
        // Raised before the coins are taken, since the next price depends on it. The coins stay
        // untouched during the loop, so each test compares the whole sum with the full purse.
        step.raise();
        bought += 1;
    }
    // A refusal after at least one step is dropped: the run bought what it could and counts as
    // Done.
    if (bought == 0) {
        return refusal;
    }
    // The result needs no test, as CanPay has just held for this same sum.
    Wallet::Pay(Money::Coin, spent);
    GameHelper::AskSave(ArchiveKey::Profile);
    // Posted after the last step, so each message of a run of three carries the launcher with all
    // three steps already in it.
    for (int32_t i = 0; i < bought; ++i) {
        announce();
    }
    return ActionResult::Done;
}

// The test for upgrades without a top level: only the coins or the number asked for end such a
// run.
ActionResult Open() {
    return ActionResult::Done;
}

}  // namespace

namespace PlayerActions {

int64_t BallPrice(int32_t entry) {
    const Launcher* launcher = FindLauncher(entry);
    // Takes the number of balls owned, whereas the upgrade prices below take the level being
    // bought. A kind without a launcher is priced as one with no balls.
    return World::BallCost(entry, launcher != nullptr ? launcher->Count : 0);
}

int64_t PrimePrice(int32_t entry) {
    const Launcher* launcher = FindLauncher(entry);
    // A kind without a launcher counts as level 1, so its price is the one of level 2.
    return World::BallPrimeCost(entry, (launcher != nullptr ? launcher->Prime : 1) + 1);
}

int64_t PowerPrice(int32_t entry) {
    const Launcher* launcher = FindLauncher(entry);
    return World::BallPowerCost(entry, (launcher != nullptr ? launcher->Power : 1) + 1);
}

int64_t ClickPrice() {
    return World::ClickPowerCost(GameData::TheProfile().ClickLevel + 1);
}

int64_t LaserPrice() {
    return World::LaserPowerCost(GameData::TheProfile().LaserLevel + 1);
}

int64_t TalentPrice(int32_t entry) {
    return World::TalentCost(entry, GameData::TheProfile().GetTalentLevel(entry) + 1);
}

int64_t SummonPrice() {
    const BossTableData* boss = NextBoss();
    return boss != nullptr ? boss->Cost() : 0;
}

ActionResult BuyBalls(int32_t entry, int32_t most) {
    Launcher* launcher = FindLauncher(entry);
    // The launcher may be null here. The test answers Unknown in that case, so neither the raise
    // nor the message is reached with a null pointer.
    const Step ball{[launcher] {
                        if (GameData::TheProfile().BallCount() >= World::BallMaxCount()) {
                            return ActionResult::BallLimit;
                        }
                        return launcher != nullptr ? ActionResult::Done : ActionResult::Unknown;
                    },
                    [entry] { return BallPrice(entry); }, [launcher] { launcher->Count += 1; }};
    // The field adds one ball for each message.
    return BuyRun(ball, most, [launcher] {
        NotificationCenter::Instance().Post(NotificationName::NotifyCreateBall, *launcher);
    });
}

ActionResult RemoveBall(int32_t entry) {
    Launcher* launcher = FindLauncher(entry);
    // Tested as "0 or less", so the count can never be taken below zero here.
    if (launcher == nullptr || launcher->Count <= 0) {
        return ActionResult::NothingToRemove;
    }
    launcher->Count -= 1;
    GameHelper::AskSave(ArchiveKey::Profile);
    NotificationCenter::Instance().Post(NotificationName::NotifyDestroyBall, *launcher);
    return ActionResult::Done;
}

ActionResult UpgradePrime(int32_t entry, int32_t most) {
    Launcher* launcher = FindLauncher(entry);
    const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, entry);
    if (launcher == nullptr || row == nullptr) {
        return ActionResult::Unknown;
    }
    // The top level is read once, but the prime level at every step: from 8 with a top of 10, a
    // request for 5 buys 2.
    const int32_t top = row->PrimeMaxLevel();
    const Step prime{
        [launcher, top] { return launcher->Prime < top ? ActionResult::Done : ActionResult::MaxLevel; },
        [entry] { return PrimePrice(entry); }, [launcher] { launcher->Prime += 1; }};
    return BuyRun(prime, most, [launcher] {
        NotificationCenter::Instance().Post(NotificationName::NotifyUpgradePrime, *launcher);
    });
}

ActionResult UpgradePower(int32_t entry, int32_t most) {
    Launcher* launcher = FindLauncher(entry);
    // Refused up front, because the Open test lets every step through and the raise would follow
    // the null pointer.
    if (launcher == nullptr) {
        return ActionResult::Unknown;
    }
    const Step power{Open, [entry] { return PowerPrice(entry); }, [launcher] { launcher->Power += 1; }};
    return BuyRun(power, most, [launcher] {
        NotificationCenter::Instance().Post(NotificationName::NotifyUpgradePower, *launcher);
    });
}

ActionResult UpgradeClick(int32_t most) {
    const Step click{Open, ClickPrice, [] { GameData::TheProfile().ClickLevel += 1; }};
    // Taps read the click power when they land: nothing needs telling.
    return BuyRun(click, most, [] {});
}

ActionResult UpgradeLaser(int32_t most) {
    const Step laser{Open, LaserPrice, [] { GameData::TheProfile().LaserLevel += 1; }};
    return BuyRun(laser, most,
                  [] { NotificationCenter::Instance().Post(NotificationName::NotifyUpgradeLaser); });
}

ActionResult BuyTalent(int32_t entry) {
    Profile& profile = GameData::TheProfile();
    const auto* row = TableDataManager::GetRow<TalentTableData>(TableDataSheet::Talent, entry);
    if (row == nullptr) {
        return ActionResult::Unknown;
    }
    const int32_t level = profile.GetTalentLevel(entry);
    if (level >= row->MaxLevel()) {
        return ActionResult::MaxLevel;
    }
    // The last of the tests, because success takes the gems. The price is worked out before the
    // level is set; afterwards it would be that of the level after.
    if (!Wallet::Pay(Money::Gems, TalentPrice(entry))) {
        return ActionResult::NeedGems;
    }
    profile.SetTalentLevel(entry, level + 1);
    GameHelper::AskSave(ArchiveKey::Profile);
    NotificationCenter::Instance().Post(NotificationName::NotifyTalent, entry);
    return ActionResult::Done;
}

ActionResult Evolve(const EvolutionTableData& evolution) {
    Profile& profile = GameData::TheProfile();
    if (profile.GetEvolutionValue(evolution.Entry()) > 0) {
        return ActionResult::Owned;
    }
    // Need is 0 for an evolution that depends on no other.
    if (evolution.Need() != 0 && profile.GetEvolutionValue(evolution.Need()) <= 0) {
        return ActionResult::Locked;
    }
    if (!Wallet::Pay(Money::Medals, evolution.Cost())) {
        return ActionResult::NeedMedals;
    }
    profile.SetEvolutionValue(evolution.Entry(), 1);
    GameHelper::AskSave(ArchiveKey::Profile);
    // The skills are worked out after the new value is set and before the message goes out, so
    // whoever receives it finds them up to date.
    GameData::EvoluteSkill();
    NotificationCenter::Instance().Post(NotificationName::NotifyEvolute, evolution);
    return ActionResult::Done;
}

ActionResult ClaimQuestStep(const AchievementTableData& step) {
    Profile& profile = GameData::TheProfile();
    const auto counter = profile.Counters.find(step.Series());
    // A series that was never counted has no entry and stands at 0.
    const int64_t value = counter == profile.Counters.end() ? 0 : counter->second;
    // A step pays once per profile, whatever its counter did since (a reborn lowers the level).
    const auto record = profile.Achievements.find(step.Entry());
    // Tested before the counter, so a claimed step answers Owned even where its counter has since
    // dropped below the goal.
    if (record != profile.Achievements.end() && record->second.Received) {
        return ActionResult::Owned;
    }
    if (value < step.Param0()) {
        return ActionResult::NotReached;
    }
    Wallet::Add(Money::Gems, step.Reward());
    profile.GetAchieve(step.Entry()).Received = true;
    GameHelper::AskSave(ArchiveKey::Profile);
    NotificationCenter::Instance().Post(NotificationName::NotifyReward);
    return ActionResult::Done;
}

ActionResult SummonBoss() {
    const BossTableData* boss = NextBoss();
    if (boss == nullptr) {
        return ActionResult::AllBossesBeaten;
    }
    // Must come before the payment, or a summon during a fight would cost gold and bring nothing.
    if (World::BossFighting()) {
        return ActionResult::Fighting;
    }
    if (!Wallet::Pay(Money::Gold, boss->Cost())) {
        return ActionResult::NeedGold;
    }
    World::CreateBoss(boss->Entry());
    return ActionResult::Done;
}

ActionResult LeaveBoss() {
    if (!World::BossFighting()) {
        return ActionResult::NotFighting;
    }
    World::LeaveBoss();
    return ActionResult::Done;
}

ActionResult CanReborn() {
    return World::RebornGainGems() > 0 ? ActionResult::Done : ActionResult::NothingToGain;
}

ActionResult Reborn() {
    // Asked again at the moment of acting, because the profile may have changed since a page last
    // called CanReborn.
    const ActionResult allowed = CanReborn();
    if (allowed != ActionResult::Done) {
        return allowed;
    }
    World::Reborn();
    return ActionResult::Done;
}

ActionResult CanResetSkills() {
    if (World::BossFighting()) {
        return ActionResult::Fighting;
    }
    const int32_t price = World::RestoreNeedGold();
    // Tested before the purse: a price of 0 could be paid with no gold at all and would pass as
    // allowed.
    if (price <= 0) {
        return ActionResult::NothingToReset;
    }
    return Wallet::CanPay(Money::Gold, price) ? ActionResult::Done : ActionResult::NeedGold;
}

ActionResult ResetSkills() {
    const ActionResult allowed = CanResetSkills();
    if (allowed != ActionResult::Done) {
        return allowed;
    }
    // Paid before the reset, because the price depends on the evolutions that the reset takes
    // back. CanResetSkills has just found this price payable.
    Wallet::Pay(Money::Gold, World::RestoreNeedGold());
    World::ResetSkills();
    return ActionResult::Done;
}

}  // namespace PlayerActions
