#include "ui/CoverPage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "core/ArchiveKey.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/SceneManager.h"
#include "ui/GameState.h"
#include "unit/rules/TestTables.h"

namespace {

/// A second visit to the cover page (assets already loaded) on a virtual clock, with a greedy
/// talent worth 2 coins per brick and the in-memory store.
class CoverPageTest : public ::testing::Test {
  protected:
    /// The evolution whose parameter multiplies the offline earnings.
    static constexpr int32_t LAZY_EVOLUTION = 1011;

    void SetUp() override {
        GameState::Reset();
        auto clock = std::make_unique<VirtualClock>(LocalTime::FromCalendar(2026, 5, 1, 12, 0, 0));
        _clock = clock.get();
        Device::SetClock(std::move(clock));
        LoadTables(1);
        _loadAsset = GameData::LoadAsset;
        GameData::LoadAsset = false;
    }
    void TearDown() override {
        GameState::Reset();
        GameData::LoadAsset = _loadAsset;
        TableDataManager::Parse({});
    }

    /// The greedy talent worth 2 coins per brick and the lazy evolution with its parameter.
    static void LoadTables(int32_t lazy) {
        TestTables().Talents({{1001, 1, 2, 200, 0, 1, 10}}).Evolutions({{LAZY_EVOLUTION, 1, lazy}}).Load();
    }

    /// Saves the profile at the given level, lets seconds pass and boots.
    void BootAfter(int32_t level, int64_t seconds, bool lazyOwned = false) {
        GameData::TheProfile().Level = level;
        GameData::TheProfile().SetEvolutionValue(LAZY_EVOLUTION, lazyOwned ? 1 : 0);
        GameHelper::SaveArchive(ArchiveKey::Profile);
        GameData::TheProfile() = Profile();
        _clock->Advance(seconds * LocalTime::TICKS_PER_SECOND);
        auto* page = GameObject::Create("Cover")->AddComponent<CoverPage>();
        page->Start();
        page->Update(0.02f);
    }

    VirtualClock* _clock = nullptr;
    bool _loadAsset = true;
};

}  // namespace

TEST_F(CoverPageTest, OfflineEarningsAreSecondsTimesLevelTimesGreedy) {
    BootAfter(10, 3600);
    EXPECT_EQ(GameData::TheProfile().Level, 10);
    EXPECT_EQ(GameData::OfflineCoin(), 3600 * 10 * 2);
}

TEST_F(CoverPageTest, AHugeSavedLevelIsBroughtDownBeforeTheOfflineRateIsTaken) {
    // 1.5e9 × 2 would not fit in 32 bits and wrap negative; the loaded level stops at the top
    // the field can be built for, whose rate fits.
    BootAfter(1'500'000'000, 10);
    EXPECT_EQ(GameData::TheProfile().Level, Profile::MAX_LEVEL);
    EXPECT_EQ(GameData::OfflineCoin(), int64_t{10} * Profile::MAX_LEVEL * 2);
}

struct LazyCase {
    const char* name;
    int32_t lazy;
    bool owned;
    int32_t level;
    int64_t seconds;
    int64_t coins;
};

void PrintTo(const LazyCase& c, std::ostream* os) {
    *os << c.name;
}

class LazyOfflineTest : public CoverPageTest, public ::testing::WithParamInterface<LazyCase> {};

TEST_P(LazyOfflineTest, TheLazySkillMultipliesTheOfflineEarningsOnlyOnceOwned) {
    LoadTables(GetParam().lazy);
    BootAfter(GetParam().level, GetParam().seconds, GetParam().owned);
    EXPECT_EQ(GameData::Lazy(), GetParam().owned ? GetParam().lazy : 1);
    EXPECT_EQ(GameData::OfflineCoin(), GetParam().coins);
}

// Seconds × level × greedy 2 × lazy; a month away at a high level passes 32 bits on the way.
INSTANTIATE_TEST_SUITE_P(Skills, LazyOfflineTest,
                         ::testing::Values(LazyCase{"NotOwned", 3, false, 10, 3600, int64_t{3600} * 10 * 2},
                                           LazyCase{"Three", 3, true, 10, 3600, int64_t{3600} * 10 * 2 * 3},
                                           LazyCase{"TwoAfterOneSecond", 2, true, 7, 1, int64_t{7} * 2 * 2},
                                           LazyCase{"TenForAMonth", 10, true, 5000, 30 * 86400,
                                                    int64_t{30} * 86400 * 5000 * 2 * 10}),
                         [](const auto& info) { return std::string(info.param.name); });
