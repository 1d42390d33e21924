#include "rules/Payouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "core/ArchiveKey.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "ui/GameState.h"
#include "unit/rules/TestTables.h"

namespace {

constexpr int64_t TICKS = LocalTime::TICKS_PER_SECOND;
/// When the profile was last saved, in every case below.
constexpr int64_t SAVED_AT = int64_t{1'000'000'000} * TICKS;

/// A greedy talent worth 1 + its level coins a brick (parameter 100 + 100 a level, over 100),
/// and a new player with no lazy skill.
class PayoutsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameState::Reset();
        TestTables().Talents({{1001, 1, 2, 100, 100, 1, 10}}).Load();
    }
    void TearDown() override {
        GameState::Reset();
        TableDataManager::Parse({});
    }

    /// A profile at level whose greedy value is greed (1 + the talent level) and lazy skill lazy.
    static void Player(int32_t level, int32_t greed, int32_t lazy) {
        GameData::TheProfile().Level = level;
        GameData::TheProfile().SetTalentLevel(1001, greed - 1);
        GameData::Lazy() = lazy;
    }

    /// The coins of the profile the store holds now.
    static int64_t StoredCoin() {
        const std::string text = KeyValueStore::Instance().GetString(ArchiveKey::Profile);
        const auto reading = GameHelper::ReadProfileText(text);
        return reading.record ? reading.record->Coin : -1;
    }
};

struct OfflineCase {
    const char* name;
    int32_t level;
    int32_t greed;
    int32_t lazy;
    /// Ticks from the save to the boot.
    int64_t away;
    int64_t coins;
};

void PrintTo(const OfflineCase& c, std::ostream* os) {
    *os << c.name;
}

class OfflineEarningsTest : public PayoutsTest, public ::testing::WithParamInterface<OfflineCase> {};

}  // namespace

TEST_P(OfflineEarningsTest, WholeSecondsTimesLevelTimesGreedTimesLazy) {
    const OfflineCase& c = GetParam();
    Player(c.level, c.greed, c.lazy);
    GameData::TheProfile().Timestamp = SAVED_AT;
    EXPECT_EQ(Payouts::OfflineEarnings(SAVED_AT + c.away), c.coins);
}

INSTANTIATE_TEST_SUITE_P(
    Skills, OfflineEarningsTest,
    ::testing::Values(
        OfflineCase{"AnHourPlain", 10, 1, 1, 3600 * TICKS, 36000},
        OfflineCase{"AnHourGreedTwoLazyTwo", 10, 2, 2, 3600 * TICKS, int64_t{3600} * 10 * 2 * 2},
        OfflineCase{"AMinuteGreedThreeLazyThree", 7, 3, 3, 60 * TICKS, 60 * 7 * 3 * 3},
        // A month at a high level passes 32 bits on the way.
        OfflineCase{"AMonthGreedFourLazyTen", 5000, 4, 10, int64_t{30} * 86400 * TICKS,
                    int64_t{30} * 86400 * 5000 * 4 * 10},
        OfflineCase{"PartOfASecondPaysNothing", 50, 2, 10, 9 * TICKS / 10, 0},
        OfflineCase{"APartSecondIsDropped", 50, 2, 10, 19 * TICKS / 10, 50 * 2 * 10},
        // Not clamped: the battle screen pays only an amount above 0.
        OfflineCase{"AClockSetBackGivesLessThanNothing", 3, 2, 3, -100 * TICKS, -100 * 3 * 2 * 3},
        OfflineCase{"HeldAtTheTopOfTheRange", 1'000'000, 2, 20, Profile::MAX_TIMESTAMP - SAVED_AT,
                    std::numeric_limits<int64_t>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PayoutsTest, AProfileNeverSavedEarnsNothingOffline) {
    Player(10, 3, 10);
    ASSERT_EQ(GameData::TheProfile().Timestamp, 0);
    EXPECT_EQ(Payouts::OfflineEarnings(SAVED_AT), std::nullopt);
}

TEST_F(PayoutsTest, CollectingPaysOnlyWaitingCoinsAboveZeroAndSavesNothing) {
    struct Case {
        int64_t waiting;
        int64_t paid;
        int64_t left;
    };
    for (const Case& c : {Case{4321, 4321, 0}, Case{0, 0, 0}, Case{-50, 0, -50}}) {
        GameData::TheProfile().Coin = 1000;
        GameData::OfflineCoin() = c.waiting;
        const int64_t saves = GameHelper::SaveCount();
        EXPECT_EQ(Payouts::CollectOfflineCoin(), c.paid) << c.waiting;
        EXPECT_EQ(GameData::TheProfile().Coin, 1000 + c.paid) << c.waiting;
        EXPECT_EQ(GameData::OfflineCoin(), c.left) << c.waiting;
        // A second confirm finds nothing more to pay.
        EXPECT_EQ(Payouts::CollectOfflineCoin(), 0) << c.waiting;
        EXPECT_EQ(GameHelper::SaveCount(), saves) << c.waiting;
    }
}

TEST_F(PayoutsTest, AFinishedVideoPaysLevelTimesGreedTimesAdsCoinAndSavesIt) {
    struct Case {
        int32_t level;
        int32_t greed;
        int64_t coins;
    };
    // Past level × greed 357,913 the reward leaves 32 bits and stays exact.
    for (const Case& c : {Case{10, 1, 60'000}, Case{10, 3, 180'000}, Case{1, 11, 66'000},
                          Case{400'000, 2, int64_t{400'000} * 2 * 6000}}) {
        Player(c.level, c.greed, 5);
        GameData::TheProfile().Coin = 7;
        EXPECT_EQ(Payouts::VideoReward(), c.coins) << c.level << " x " << c.greed;
        EXPECT_EQ(Payouts::PayVideo(), c.coins) << c.level << " x " << c.greed;
        EXPECT_EQ(GameData::TheProfile().Coin, 7 + c.coins);
        EXPECT_EQ(StoredCoin(), 7 + c.coins) << c.level << " x " << c.greed;
    }
}
