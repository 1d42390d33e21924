#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include "BuiltTables.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessBoot.h"
#include "battle/MonoBrick.h"
#include "battle/MonoWorld.h"
#include "core/ArchiveKey.h"
#include "core/AssetManager.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "platform/AdsService.h"
#include "platform/Asset.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"
#include "platform/TweenManager.h"
#include "rules/World.h"
#include "ui/BattlePage.h"
#include "ui/FloatingTipsCtrl.h"
#include "ui/GameState.h"
#include "util/GameHelper.h"

/// The whole game booted headless into the battle scene from a save in a temporary folder, on
/// a virtual clock: the real field, the real screen and its pages. Tests press the screen's
/// widgets by path through Input, as a finger would.
class PagesFixture : public ::testing::Test {
  protected:
    static constexpr const char* BATTLE = "Canvas/Battle";
    static constexpr const char* SHOP = "Canvas/Battle/Pages/Shop/List/";
    static constexpr const char* UPGRADE = "Canvas/Battle/Pages/Upgrade/";

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name) {
            if (c == '/') {
                c = '-';
            }
        }
        // The process id keeps apart runs of the suite from other build folders at the same time.
        folder = std::filesystem::temp_directory_path() /
                 ("brickstorm-pages-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        GameState::Reset();
        auto clock = std::make_unique<VirtualClock>(LocalTime::FromCalendar(2026, 3, 1, 10, 0, 0));
        Device::SetClock(std::move(clock));
        // No video until a test asks for one.
        AdsService::Settings().readyCooldownSeconds = 1e6f;
        // Other suites empty the asset cache: load everything again, as a fresh process does.
        GameData::LoadAsset = true;
        AssetManager::ClearAsset();
        SpriteSheet::Clear();
        TableDataManager::Language(kLanguage::English);
        PrepareGame({(folder / "save.db").string(), BRICKSTORM_TEST_ASSETS});
        // Tests price their profiles before the boot parses the tables; give them the real ones
        // now, whichever suite (if any) ran before in this process.
        ParseBuiltTables();
    }

    void TearDown() override {
        ShutdownGame();
        GameState::Reset();
        std::filesystem::remove_all(folder);
    }

    /// Stores profile as the saved game, boots into the battle scene and lets its objects start.
    void Boot(const Profile& profile = Profile()) {
        KeyValueStore::Instance().SetString(ArchiveKey::Profile, GameHelper::ProfileToJson(profile));
        RunBootSequence();
        Step(1);
    }

    /// Physics ticks with a frame after each, as the headless game runs.
    static void Step(int32_t ticks) {
        for (int32_t i = 0; i < ticks; ++i) {
            GameLoop::Tick();
            GameLoop::Frame(GameLoop::FIXED_DELTA);
        }
    }

    static GameObject* Find(const std::string& path) { return GameObject::FindPath(path); }

    static bool Shown(const std::string& path) {
        GameObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }

    template <class T>
    static T* Widget(const std::string& path) {
        GameObject* object = Find(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    static std::string TextAt(const std::string& path) {
        const Text* text = Widget<Text>(path);
        return text != nullptr ? text->Value() : "<no text at " + path + ">";
    }

    /// A finger down and up at the centre of the shown widget at path, one frame each.
    static void Click(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << path << " is hidden";
        Press(path);
        Release();
    }

    static void Press(const std::string& path) {
        auto* rect = Widget<RectTransform>(path);
        ASSERT_NE(rect, nullptr) << path;
        Input::PressFinger(rect->ScreenRect().Center());
        GameLoop::Frame(GameLoop::FIXED_DELTA);
    }

    static void Release() {
        Input::ReleaseFinger();
        GameLoop::Frame(GameLoop::FIXED_DELTA);
    }

    /// A tap of the field at a world point.
    static void Tap(Vector2 world) {
        Input::PressFinger(Camera::Main().WorldToScreenPoint(Vector3(world)).XY());
        GameLoop::Frame(GameLoop::FIXED_DELTA);
        Input::ReleaseFinger();
        GameLoop::Frame(GameLoop::FIXED_DELTA);
    }

    static MonoWorld* Field() {
        for (const auto& root : SceneManager::Roots(false)) {
            if (auto* field = root->GetComponentInChildren<MonoWorld>()) {
                return field;
            }
        }
        return nullptr;
    }

    static BattlePage* Page() { return Widget<BattlePage>(BATTLE); }

    /// The names of the sounds playing now.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (SoundSource* track : AudioManager::Instance().SoundTracks()) {
            if (track->IsPlaying() && track->Clip() != nullptr) {
                names.push_back(track->Clip()->Name());
            }
        }
        return names;
    }

    static bool Playing(const std::string& sound) {
        for (const std::string& name : Sounds()) {
            if (name == sound) {
                return true;
            }
        }
        return false;
    }

    /// The texts of the floating tips on screen, oldest first.
    static std::vector<std::string> Tips() {
        std::vector<std::string> tips;
        GameObject* canvas = Find("Canvas");
        if (canvas == nullptr) {
            return tips;
        }
        for (const auto& child : canvas->Children()) {
            auto* tip = child->GetComponent<FloatingTipsCtrl>();
            if (!child->IsDestroyed() && tip != nullptr && tip->Tips != nullptr) {
                tips.push_back(tip->Tips->Value());
            }
        }
        return tips;
    }

    /// The profile as the save store holds it now.
    static nlohmann::json Saved() {
        return nlohmann::json::parse(KeyValueStore::Instance().GetString(ArchiveKey::Profile));
    }

    static Launcher& LauncherOf(int32_t entry) { return GameData::TheProfile().Launchers.at(entry); }

    std::filesystem::path folder;
};
