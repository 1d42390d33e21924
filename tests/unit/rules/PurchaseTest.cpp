/*
 * Drives the operations that spend or give money against the one global profile, then checks the
 * returned result, the balances, the number of saves and the messages posted. The purchases that
 * share a pattern are rows of a table, and two parameterized tests run each row one short of its
 * price and at exactly its price; the single tests cover bulk buying, refusals, quest rewards,
 * removal and the wallet's limits. The profile and the tables are global, so the fixture prepares
 * them before a test and resets the game state after it. Within a test the order matters: arrange
 * the money, clear the recorder, note the save count, then act.
 */
#include <gtest/gtest.h>

#include "FreshSession.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "BuiltTables.h"
#include "core/AchievementTableData.h"
#include "core/BallTableData.h"
#include "core/EvolutionTableData.h"
#include "core/GameData.h"
#include "core/NotificationName.h"
#include "core/SaveArchive.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "platform/KeyValueStore.h"
#include "rules/PlayerActions.h"
#include "rules/Wallet.h"
#include "rules/World.h"
#include "ui/GameState.h"
#include "unit/rules/BusRecorder.h"
#include "unit/rules/PayloadRecorder.h"

namespace NN = NotificationName;

namespace {

constexpr int32_t NORMAL = World::NORMAL_BALL_ENTRY;

const EvolutionTableData& FirstEvolution() {
    return *TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution).front();
}

/// The first cell that costs medals (a column's first cell is free).
const EvolutionTableData& PricedEvolution() {
    for (const EvolutionTableData* row :
         TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
        if (row->Cost() > 0) {
            return *row;
        }
    }
    // Reached when no cell has a price above 0. The first cell then costs nothing either, so the
    // positive price that the one-short test asserts fails there and shows that the tables no
    // longer suit it.
    return FirstEvolution();
}

const AchievementTableData& FirstQuestStep() {
    return *TableDataManager::GetRows<AchievementTableData>(TableDataSheet::Achievement).front();
}

/// The real tables, a new player with one ball of the first kind and the free evolutions (so the
/// first priced one is open), no fight and an empty store.
class PurchaseTest : FreshSession, public ::testing::Test {
  protected:
    // The tables are parsed first because the loop reads the evolution rows from them. The bus
    // recorder already listens while this runs, which is one reason the tests clear it before they
    // act.
    void SetUp() override {
        ParseBuiltTables();
        for (const EvolutionTableData* row :
             TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
            if (row->Cost() == 0) {
                GameData::TheProfile().SetEvolutionValue(row->Entry(), 1);
            }
        }
        Record(NORMAL).Count = 1;
    }
    void TearDown() override { GameState::Reset(); }

    // Gives a reference into the live profile, so a test can both arrange and read through it.
    // at() fails on an entry without a launcher, where operator[] would quietly add one and change
    // the profile under test.
    static Launcher& Record(int32_t entry) { return GameData::TheProfile().Launchers.at(entry); }

    // The messages the tests compare by order and number. A purchase that posts some other message
    // needs it listed here too before its expected posts can match.
    BusRecorder bus{{NN::NotifyAddMoney, NN::NotifyCreateBall, NN::NotifyDestroyBall, NN::NotifyUpgradePrime,
                     NN::NotifyUpgradePower, NN::NotifyUpgradeLaser, NN::NotifyTalent, NN::NotifyEvolute,
                     NN::NotifyReward, NN::NotifyCreateBoss, NN::NotifyReborn, NN::NotifyResetSkills}};
};

/// One purchase: what it costs now, in which money, and the operation.
struct PurchaseCase {
    std::string name;
    Money money;
    // A function and not a number, since the price depends on the tables and the profile, which
    // are ready only once the fixture's SetUp has run. The test calls it just before it sets the
    // balance.
    std::function<int64_t()> price;
    std::function<ActionResult()> buy;
    // What buy returns when the balance is one below the price; it differs by the kind of money.
    ActionResult shortResult;
    /// The messages it posts when it is made, in order.
    std::vector<NotificationId> posts;
    /// Whether it saves the profile itself (a summon leaves that to the field).
    bool saves = true;
};

// This list is built while the tests are being registered, before a SetUp has parsed the tables.
// Whatever reads a table or the profile therefore sits inside a function that the test calls
// later; calling PricedEvolution() directly here would look for rows too early. In every row the
// money change comes first among the expected posts, ahead of the purchase's own message.
std::vector<PurchaseCase> Purchases() {
    return {
        {"Ball",
         Money::Coin,
         [] { return PlayerActions::BallPrice(NORMAL); },
         [] { return PlayerActions::BuyBalls(NORMAL); },
         ActionResult::NeedCoin,
         {NN::NotifyAddMoney, NN::NotifyCreateBall}},
        {"Prime",
         Money::Coin,
         [] { return PlayerActions::PrimePrice(NORMAL); },
         [] { return PlayerActions::UpgradePrime(NORMAL); },
         ActionResult::NeedCoin,
         {NN::NotifyAddMoney, NN::NotifyUpgradePrime}},
        {"Power",
         Money::Coin,
         [] { return PlayerActions::PowerPrice(NORMAL); },
         [] { return PlayerActions::UpgradePower(NORMAL); },
         ActionResult::NeedCoin,
         {NN::NotifyAddMoney, NN::NotifyUpgradePower}},
        {"Click",
         Money::Coin,
         PlayerActions::ClickPrice,
         [] { return PlayerActions::UpgradeClick(); },
         ActionResult::NeedCoin,
         // Taps read their power as they land: nothing is told.
         {NN::NotifyAddMoney}},
        {"Laser",
         Money::Coin,
         PlayerActions::LaserPrice,
         [] { return PlayerActions::UpgradeLaser(); },
         ActionResult::NeedCoin,
         {NN::NotifyAddMoney, NN::NotifyUpgradeLaser}},
        {"Talent",
         Money::Gems,
         [] { return PlayerActions::TalentPrice(World::TALENT_POWER); },
         [] { return PlayerActions::BuyTalent(World::TALENT_POWER); },
         ActionResult::NeedGems,
         {NN::NotifyAddMoney, NN::NotifyTalent}},
        {"Evolution",
         Money::Medals,
         [] { return int64_t{PricedEvolution().Cost()}; },
         [] { return PlayerActions::Evolve(PricedEvolution()); },
         ActionResult::NeedMedals,
         {NN::NotifyAddMoney, NN::NotifyEvolute}},
        {"Summon",
         Money::Gold,
         PlayerActions::SummonPrice,
         PlayerActions::SummonBoss,
         ActionResult::NeedGold,
         {NN::NotifyAddMoney, NN::NotifyCreateBoss},
         false},
    };
}

// PurchaseTest already brings in ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base and make its members ambiguous.
class EachPurchase : public PurchaseTest, public ::testing::WithParamInterface<PurchaseCase> {};

// The case name becomes the end of the test name, so it must be unique in the list and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Purchases, EachPurchase, ::testing::ValuesIn(Purchases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

TEST_P(EachPurchase, OneShortOfThePriceChangesNothingSavesNothingAndPostsNothing) {
    const PurchaseCase& c = GetParam();
    const int64_t price = c.price();
    // A price of 0 would make the balance below -1, and being refused for lack of money would mean
    // nothing.
    ASSERT_GT(price, 0);
    Wallet::Set(c.money, price - 1);
    // Cleared after the balance is set, so that nothing posted by the arranging is counted against
    // the purchase.
    bus.Received.clear();
    // Comparing the whole profile as text catches a change to any field that is written out, not
    // just to the money and the item bought.
    const std::string before = GameHelper::ProfileToJson(GameData::TheProfile());
    const int64_t saves = GameHelper::SaveCount();

    EXPECT_EQ(c.buy(), c.shortResult);

    EXPECT_EQ(GameHelper::ProfileToJson(GameData::TheProfile()), before);
    EXPECT_EQ(GameHelper::SaveCount(), saves);
    EXPECT_TRUE(bus.Received.empty());
}

TEST_P(EachPurchase, ExactlyThePriceBuysItSavesAndPostsTheChangeThenTheMessage) {
    const PurchaseCase& c = GetParam();
    const int64_t price = c.price();
    Wallet::Set(c.money, price);
    bus.Received.clear();
    const int64_t saves = GameHelper::SaveCount();

    EXPECT_EQ(c.buy(), ActionResult::Done);

    // A balance equal to the price is enough, and the purchase takes all of it.
    EXPECT_EQ(Wallet::Balance(c.money), 0);
    EXPECT_EQ(bus.Received, c.posts);
    // The summon is the one row with saves set to false, so for it the count has to stay where it
    // was.
    EXPECT_EQ(GameHelper::SaveCount(), saves + (c.saves ? 1 : 0));
}

// Each recorder copies what its message carries at the moment of the post. The four purchases run
// first, and the copies are then compared with the state the launcher had right after each step.
TEST_F(PurchaseTest, BallsAndUpgradesPostTheKindsLauncherAsBoughtAndTalentsTheirEntry) {
    GameData::TheProfile().Coin = 1'000'000'000;
    GameData::TheProfile().Gems = 1000;
    PayloadRecorder<Launcher> balls(NN::NotifyCreateBall);
    PayloadRecorder<Launcher> primes(NN::NotifyUpgradePrime);
    PayloadRecorder<Launcher> powers(NN::NotifyUpgradePower);
    PayloadRecorder<int32_t> talents(NN::NotifyTalent);
    ASSERT_EQ(PlayerActions::BuyBalls(NORMAL), ActionResult::Done);
    ASSERT_EQ(PlayerActions::UpgradePrime(NORMAL), ActionResult::Done);
    ASSERT_EQ(PlayerActions::UpgradePower(NORMAL), ActionResult::Done);
    ASSERT_EQ(PlayerActions::BuyTalent(World::TALENT_GREEDY), ActionResult::Done);

    // The expected launcher is built up in the order of the purchases. Count is 2, the ball from
    // SetUp plus the one bought, while prime and power are still at their starting values; prime
    // then goes to 2, and power after it. A payload posted before its change was applied, or one
    // read later from the live profile, would not match.
    Launcher bought(NORMAL);
    bought.Count = 2;
    EXPECT_EQ(balls.Payloads, std::vector<Launcher>{bought});
    bought.Prime = 2;
    EXPECT_EQ(primes.Payloads, std::vector<Launcher>{bought});
    bought.Power = 2;
    EXPECT_EQ(powers.Payloads, std::vector<Launcher>{bought});
    EXPECT_EQ(Record(NORMAL), bought);
    EXPECT_EQ(talents.Payloads, std::vector<int32_t>{World::TALENT_GREEDY});
    EXPECT_EQ(GameData::TheProfile().GetTalentLevel(World::TALENT_GREEDY), 1);
}

// With one ball owned, the ten steps are priced at counts 1 to 10, and the price at count 11 is
// the one that cannot be met.
TEST_F(PurchaseTest, ABulkBuyPaysEachStepsOwnPriceInOnePaymentAndOneSave) {
    const int32_t count = Record(NORMAL).Count;
    int64_t ten = 0;
    for (int32_t i = 0; i < 10; ++i) {
        ten += World::BallCost(NORMAL, count + i);
    }
    // One coin short of an eleventh ball.
    GameData::TheProfile().Coin = ten + World::BallCost(NORMAL, count + 10) - 1;
    const int64_t coins = GameData::TheProfile().Coin;
    bus.Received.clear();
    const int64_t saves = GameHelper::SaveCount();

    // Asking for 1000 with money for ten buys the ten and still counts as done; the result does
    // not tell how many were bought, so the count is read from the record.
    EXPECT_EQ(PlayerActions::BuyBalls(NORMAL, 1000), ActionResult::Done);

    EXPECT_EQ(Record(NORMAL).Count, count + 10);
    EXPECT_EQ(GameData::TheProfile().Coin, coins - ten);
    EXPECT_EQ(GameHelper::SaveCount(), saves + 1);
    // The single payment is told once and ahead of the balls, while each ball gets a message of
    // its own: eleven posts for ten balls.
    std::vector<NotificationId> posts{NN::NotifyAddMoney};
    posts.insert(posts.end(), 10, NN::NotifyCreateBall);
    EXPECT_EQ(bus.Received, posts);
}

TEST_F(PurchaseTest, ABulkRunStopsAtTheBallLimitAndThePrimesHighestLevel) {
    GameData::TheProfile().Coin = 1'000'000'000'000;
    const int32_t room = World::BallMaxCount() - GameData::TheProfile().BallCount();
    ASSERT_GT(room, 1);
    // Leaves room for two balls, so the request for ten is cut to two and reports Done. With no
    // room left, the same request is refused with BallLimit.
    Record(NORMAL).Count = World::BallMaxCount() - 2;
    EXPECT_EQ(PlayerActions::BuyBalls(NORMAL, 10), ActionResult::Done);
    EXPECT_EQ(GameData::TheProfile().BallCount(), World::BallMaxCount());
    EXPECT_EQ(PlayerActions::BuyBalls(NORMAL, 10), ActionResult::BallLimit);

    const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, NORMAL);
    const int64_t coins = GameData::TheProfile().Coin;
    int64_t toTheTop = 0;
    // Prime starts at 1 and the cost is asked for the level being reached, so the sum begins at 2.
    // With a top level of 8, for example, it adds the prices of levels 2 to 8: seven upgrades,
    // hence the PrimeMaxLevel() - 1 messages expected below.
    for (int32_t prime = 2; prime <= row->PrimeMaxLevel(); ++prime) {
        toTheTop += World::BallPrimeCost(NORMAL, prime);
    }
    bus.Received.clear();
    EXPECT_EQ(PlayerActions::UpgradePrime(NORMAL, 1000), ActionResult::Done);
    EXPECT_EQ(Record(NORMAL).Prime, row->PrimeMaxLevel());
    EXPECT_EQ(GameData::TheProfile().Coin, coins - toTheTop);
    EXPECT_EQ(std::count(bus.Received.begin(), bus.Received.end(), NotificationId::NotifyUpgradePrime),
              row->PrimeMaxLevel() - 1);
    EXPECT_EQ(PlayerActions::UpgradePrime(NORMAL), ActionResult::MaxLevel);
}

// The four balances are filled first so that the refusals expected here come from other rules than
// the price. One snapshot, taken after all the arranging, then covers the whole run of refused
// calls.
TEST_F(PurchaseTest, RefusalsThatAreNotAboutMoneyChangeNothingEither) {
    GameData::TheProfile().Coin = 1'000'000'000'000;
    GameData::TheProfile().Gems = 1000;
    GameData::TheProfile().Medals = 1000;
    GameData::TheProfile().Gold = 1'000'000;
    const auto* talent =
        TableDataManager::GetRow<TalentTableData>(TableDataSheet::Talent, World::TALENT_SPEED);
    GameData::TheProfile().SetTalentLevel(World::TALENT_SPEED, talent->MaxLevel());
    GameData::TheProfile().SetEvolutionValue(FirstEvolution().Entry(), 1);
    // Finds the first cell that needs another cell which the profile does not own. It is searched
    // for after the first cell is marked as owned, since that may open cells that depend on it.
    const EvolutionTableData* locked = nullptr;
    for (const EvolutionTableData* row :
         TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
        if (locked == nullptr && row->Need() != 0 &&
            GameData::TheProfile().GetEvolutionValue(row->Need()) == 0) {
            locked = row;
        }
    }
    ASSERT_NE(locked, nullptr);
    Record(World::PLAGUE_BALL_ENTRY).Count = 0;
    World::BossFighting() = true;
    bus.Received.clear();
    const std::string before = GameHelper::ProfileToJson(GameData::TheProfile());
    const int64_t saves = GameHelper::SaveCount();

    EXPECT_EQ(PlayerActions::BuyTalent(World::TALENT_SPEED), ActionResult::MaxLevel);
    // No row has entry 999, and an entry without a row gives Unknown instead of a crash or a
    // charge.
    EXPECT_EQ(PlayerActions::BuyTalent(999), ActionResult::Unknown);
    EXPECT_EQ(PlayerActions::BuyBalls(999), ActionResult::Unknown);
    EXPECT_EQ(PlayerActions::UpgradePower(999), ActionResult::Unknown);
    EXPECT_EQ(PlayerActions::Evolve(FirstEvolution()), ActionResult::Owned);
    EXPECT_EQ(PlayerActions::Evolve(*locked), ActionResult::Locked);
    EXPECT_EQ(PlayerActions::RemoveBall(World::PLAGUE_BALL_ENTRY), ActionResult::NothingToRemove);
    EXPECT_EQ(PlayerActions::SummonBoss(), ActionResult::Fighting);
    EXPECT_EQ(PlayerActions::ClaimQuestStep(FirstQuestStep()), ActionResult::NotReached);

    EXPECT_EQ(GameHelper::ProfileToJson(GameData::TheProfile()), before);
    EXPECT_EQ(GameHelper::SaveCount(), saves);
    EXPECT_TRUE(bus.Received.empty());
}

TEST_F(PurchaseTest, AReachedQuestStepPaysItsGemsOnceAndRemovingABallRefundsNothing) {
    const AchievementTableData& step = FirstQuestStep();
    // Sets the counter to exactly the step's goal: reaching it is enough, passing it is not
    // needed.
    GameData::TheProfile().SetCounter(step.Series(), step.Param0());
    const int64_t gems = GameData::TheProfile().Gems;

    EXPECT_EQ(PlayerActions::ClaimQuestStep(step), ActionResult::Done);
    EXPECT_EQ(GameData::TheProfile().Gems, gems + step.Reward());
    EXPECT_TRUE(GameData::TheProfile().GetAchieve(step.Entry()).Received);
    EXPECT_EQ(bus.Received, (std::vector<NotificationId>{NN::NotifyAddMoney, NN::NotifyReward}));

    // A step pays once per profile: a second claim of it is refused and pays nothing.
    bus.Received.clear();
    // The counter still meets the goal here, so the refusal rests on the Received mark left by the
    // first claim.
    EXPECT_EQ(PlayerActions::ClaimQuestStep(step), ActionResult::Owned);
    EXPECT_EQ(GameData::TheProfile().Gems, gems + step.Reward());
    EXPECT_TRUE(bus.Received.empty());

    bus.Received.clear();
    PayloadRecorder<Launcher> removed(NN::NotifyDestroyBall);
    const int64_t coins = GameData::TheProfile().Coin;
    EXPECT_EQ(PlayerActions::RemoveBall(NORMAL), ActionResult::Done);
    EXPECT_EQ(Record(NORMAL).Count, 0);
    EXPECT_EQ(GameData::TheProfile().Coin, coins);
    // The payload is the launcher after the removal, with its count already at 0. That no money
    // message appears beside it confirms that nothing was refunded.
    EXPECT_EQ(removed.Payloads, std::vector<Launcher>{Record(NORMAL)});
    EXPECT_EQ(bus.Received, std::vector<NotificationId>{NN::NotifyDestroyBall});
}

TEST_F(PurchaseTest, TheWalletHoldsTheRangeAndPostsOnlyARealAnnouncedChange) {
    // One below the top of the range, so adding 5 would overflow; the balance stops at the maximum
    // instead.
    Wallet::Set(Money::Coin, std::numeric_limits<int64_t>::max() - 1);
    Wallet::Add(Money::Coin, 5);
    EXPECT_EQ(GameData::TheProfile().Coin, std::numeric_limits<int64_t>::max());
    bus.Received.clear();

    // Three additions that must stay silent for different reasons: the coins are already at the
    // top, the amount is 0, and the third asks for no notice although it does change the gold.
    Wallet::Add(Money::Coin, 5);
    Wallet::Add(Money::Gems, 0);
    Wallet::Add(Money::Gold, 7, Wallet::Notice::Quiet);
    EXPECT_TRUE(bus.Received.empty());
    EXPECT_EQ(GameData::TheProfile().Gold, 7);

    // With 7 gold, paying 8 fails and leaves the 7 in place, so the payment after it can empty the
    // balance exactly.
    EXPECT_FALSE(Wallet::Pay(Money::Gold, 8));
    EXPECT_TRUE(Wallet::Pay(Money::Gold, 7));
    EXPECT_EQ(GameData::TheProfile().Gold, 0);
    // A negative amount takes money away and is told like a payment. The two messages expected
    // stand for the 7 gold paid and for this change; the refused payment adds none.
    Wallet::Add(Money::Medals, -2);
    EXPECT_EQ(GameData::TheProfile().Medals, 0);
    EXPECT_EQ(bus.Received, (std::vector<NotificationId>{NN::NotifyAddMoney, NN::NotifyAddMoney}));
}
