/*
 * Follows assets from a load request into the cache and out again, then through the two users of
 * that cache: template instantiation and the sprite index. A load only queues work; the asset can
 * be looked up once AssetSystem::Pump has run, which is why nearly every load here is followed by
 * a pump. The cache and the sprite index are static state shared between tests, so the fixture
 * clears both before and after each one. Typed lookups return null when the cached asset is of
 * another type.
 */
#include "core/AssetManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/AssetAddress.h"
#include "core/AssetLabel.h"
#include "core/SoundName.h"
#include "core/SpriteName.h"
#include "core/SpriteSheet.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/SceneManager.h"
#include "ui/GameState.h"
#include "unit/platform/LogCapture.h"

namespace {

/// Marks what its template builder set, so a test sees the copy woke with its fields.
class Marker : public Component {
  public:
    int32_t value = 0;
    // Starts at a value that neither the default 0 nor the builder's 42 can produce, so a copy
    // that never woke is told apart from one that woke too early.
    int32_t seenAtAwake = -1;
    void Awake() override { seenAtAwake = value; }
};

class AssetManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AssetSystem::SetRoot(BRICKSTORM_TEST_ASSETS);
        AssetManager::ClearAsset();
        SpriteSheet::Clear();
    }
    void TearDown() override {
        // Completes loads that are still queued before the cache is cleared, so they cannot land
        // in the next test's cache.
        AssetSystem::Pump();
        AssetManager::ClearAsset();
        SpriteSheet::Clear();
        GameState::Reset();
    }
};

TEST_F(AssetManagerTest, AnAddressLoadIsCachedUnderItsAddressOnceThePumpCompletesIt) {
    // The handle is held across the pump so that its result can be compared with the cached
    // pointer: both must be the same object, not two copies.
    AssetHandle handle = AssetManager::LoadAsset<TextAsset>(AssetAddress::AllTables);
    EXPECT_EQ(AssetManager::GetAsset(AssetAddress::AllTables), nullptr);
    AssetSystem::Pump();
    ASSERT_TRUE(handle.Succeeded());
    EXPECT_EQ(AssetManager::GetAsset(AssetAddress::AllTables), handle.Result().get());
    EXPECT_NE(AssetManager::GetAsset<TextAsset>(AssetAddress::AllTables), nullptr);
    // The address is cached, but as a TextAsset. Asking for another type gives null, not a wrongly
    // cast pointer.
    EXPECT_EQ(AssetManager::GetAsset<AudioClip>(AssetAddress::AllTables), nullptr);
    EXPECT_FALSE(AssetManager::GetAsset<TextAsset>(AssetAddress::AllTables)->Bytes().empty());
}

TEST_F(AssetManagerTest, ALabelLoadCachesEachAssetUnderItsOwnName) {
    AssetManager::LoadAssets<AudioClip>(AssetLabel::Sound);
    AssetSystem::Pump();
    for (const char* name :
         {SoundName::UI_Click, SoundName::UI_Switch, SoundName::UI_Error, SoundName::UI_Unlock,
          SoundName::UI_Digital, SoundName::Ding, SoundName::Laser}) {
        const AudioClip* clip = AssetManager::GetAsset<AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
    }
    // The label selects what to load and is not a cache key itself.
    EXPECT_EQ(AssetManager::GetAsset(AssetLabel::Sound), nullptr);
}

TEST_F(AssetManagerTest, AFailedLoadCachesNothingAndASecondLoadKeepsTheFirstAsset) {
    LogCapture log;
    AssetManager::LoadAsset<TextAsset>("NoSuchAddress");
    AssetSystem::Pump();
    EXPECT_EQ(AssetManager::GetAsset("NoSuchAddress"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);

    // Ding is loaded as text on purpose. When the label load then brings the audio clip of the
    // same name, the type shows which of the two was kept: the text stays, the clip is dropped,
    // and a second error names the key.
    AssetManager::LoadAsset<TextAsset>(SoundName::Ding);
    AssetSystem::Pump();
    Asset* first = AssetManager::GetAsset(SoundName::Ding);
    AssetManager::LoadAssets<AudioClip>(AssetLabel::Sound);
    AssetSystem::Pump();
    EXPECT_EQ(AssetManager::GetAsset(SoundName::Ding), first);
    EXPECT_EQ(AssetManager::GetAsset<AudioClip>(SoundName::Ding), nullptr);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[1].find("'Ding'"), std::string::npos);
}

TEST_F(AssetManagerTest, UnloadForgetsOneKeyAndClearForgetsAll) {
    AssetManager::LoadAssets<AudioClip>(AssetLabel::Sound);
    AssetSystem::Pump();
    AssetManager::UnloadAsset(SoundName::Ding);
    // Unloading a key that was never cached must do nothing and leave the other entries alone.
    AssetManager::UnloadAsset("NeverLoaded");
    EXPECT_EQ(AssetManager::GetAsset(SoundName::Ding), nullptr);
    EXPECT_NE(AssetManager::GetAsset(SoundName::Laser), nullptr);
    AssetManager::ClearAsset();
    EXPECT_EQ(AssetManager::GetAsset(SoundName::Laser), nullptr);
}

TEST_F(AssetManagerTest, InstantiateBuildsAFreshCopyOfACachedTemplate) {
    Prefabs::Register("AssetManagerTest.Marked", [](GameObject* parent) {
        GameObject* object = GameObject::Create("Marked", parent);
        // The value is set after AddComponent has returned. Awake can record 42 only if it runs
        // later than this line, once the builder has filled in the fields.
        object->AddComponent<Marker>()->value = 42;
        return object;
    });
    EXPECT_EQ(AssetManager::Instantiate("AssetManagerTest.Marked"), nullptr);  // not cached yet
    // Registering a builder does not cache it. Loading the Prefab label afterwards turns the
    // registered template into an asset that Instantiate can find.
    AssetManager::LoadAssets<PrefabAsset>(AssetLabel::Prefab);
    AssetSystem::Pump();

    GameObject* parent = GameObject::Create("Popups");
    GameObject* first = AssetManager::Instantiate("AssetManagerTest.Marked", parent);
    // Without a parent argument the copy becomes a root object, unlike the first one.
    GameObject* second = AssetManager::Instantiate("AssetManagerTest.Marked");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Parent(), parent);
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_EQ(first->GetComponent<Marker>()->seenAtAwake, 42);
    EXPECT_EQ(AssetManager::Instantiate(SoundName::Ding), nullptr);
    EXPECT_EQ(AssetManager::Instantiate("NoSuchTemplate"), nullptr);
}

TEST_F(AssetManagerTest, TheSheetIndexFindsSpritesByNameOnceTheSheetIsCachedAndIndexed) {
    {
        // The capture lives in its own block so that it counts the error of this one call.
        LogCapture log;
        SpriteSheet::Add(AssetAddress::AllSheet);  // not loaded yet: logged, nothing indexed
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    EXPECT_EQ(SpriteSheet::GetSprite(AssetAddress::AllSheet, SpriteName::IronBrick), nullptr);

    AssetManager::LoadAsset<SpriteListAsset>(AssetAddress::AllSheet);
    AssetSystem::Pump();
    // The earlier attempt indexed nothing, so Add has to be called again now that the sheet is
    // cached. Loading alone does not build the index.
    SpriteSheet::Add(AssetAddress::AllSheet);
    const auto* sheet = AssetManager::GetAsset<SpriteListAsset>(AssetAddress::AllSheet);
    ASSERT_NE(sheet, nullptr);
    for (const char* name : {SpriteName::IronBrick, SpriteName::GoldBrick, SpriteName::GemsBrick,
                             SpriteName::AbMirror, SpriteName::AbCure, SpriteName::AbLimit,
                             SpriteName::AbFreeze, SpriteName::AbShield, SpriteName::AbWind}) {
        const Sprite* sprite = SpriteSheet::GetSprite(AssetAddress::AllSheet, name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->name, name);
        EXPECT_EQ(sprite->sheet, AssetAddress::AllSheet);
    }
    // Every sprite of the sheet is found, with the sheet's own rectangle.
    for (const Sprite& sprite : sheet->Sprites()) {
        const Sprite* found = SpriteSheet::GetSprite(AssetAddress::AllSheet, sprite.name);
        ASSERT_NE(found, nullptr) << sprite.name;
        EXPECT_EQ((std::array<int32_t, 4>{found->x, found->y, found->w, found->h}),
                  (std::array<int32_t, 4>{sprite.x, sprite.y, sprite.w, sprite.h}));
    }
    // The pointer is kept to show that a repeated Add does not rebuild the index, which would
    // leave callers holding stale sprites.
    const Sprite* iron = SpriteSheet::GetSprite(AssetAddress::AllSheet, SpriteName::IronBrick);
    SpriteSheet::Add(AssetAddress::AllSheet);  // already indexed: the same sprites stay
    EXPECT_EQ(SpriteSheet::GetSprite(AssetAddress::AllSheet, SpriteName::IronBrick), iron);
    EXPECT_EQ(SpriteSheet::GetSprite(AssetAddress::AllSheet, "NoSuchSprite"), nullptr);
    EXPECT_EQ(SpriteSheet::GetSprite("NoSuchSheet.png", SpriteName::IronBrick), nullptr);

    // The test has not unloaded the sheet asset, so the lookup fails because its index is gone.
    SpriteSheet::Remove(AssetAddress::AllSheet);
    EXPECT_EQ(SpriteSheet::GetSprite(AssetAddress::AllSheet, SpriteName::IronBrick), nullptr);
}

}  // namespace
