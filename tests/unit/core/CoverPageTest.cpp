#include "core/CoverPage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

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
    void SetUp() override {
        GameState::Reset();
        auto clock = std::make_unique<VirtualClock>(LocalTime::FromCalendar(2026, 5, 1, 12, 0, 0));
        _clock = clock.get();
        Device::SetClock(std::move(clock));
        TestTables().Talents({{1001, 1, 2, 200, 0, 1, 10}}).Load();
        _loadAsset = GameData::LoadAsset;
        GameData::LoadAsset = false;
    }
    void TearDown() override {
        GameState::Reset();
        GameData::LoadAsset = _loadAsset;
        TableDataManager::Parse({});
    }

    /// Saves the profile at the given level, lets seconds pass and boots.
    void BootAfter(int32_t level, int64_t seconds) {
        GameData::TheProfile.Level = level;
        GameHelper::SaveArchive(ArchiveKey::Profile);
        GameData::TheProfile = Profile();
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
    EXPECT_EQ(GameData::TheProfile.Level, 10);
    EXPECT_EQ(GameData::OfflineCoin, 3600 * 10 * 2);
}

TEST_F(CoverPageTest, AHugeSavedLevelIsBroughtDownBeforeTheOfflineRateIsTaken) {
    // 1.5e9 × 2 would not fit in 32 bits and wrap negative; the loaded level stops at the top
    // the field can be built for, whose rate fits.
    BootAfter(1'500'000'000, 10);
    EXPECT_EQ(GameData::TheProfile.Level, Profile::MAX_LEVEL);
    EXPECT_EQ(GameData::OfflineCoin, int64_t{10} * Profile::MAX_LEVEL * 2);
}
