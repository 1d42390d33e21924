#pragma once

#include <gtest/gtest.h>

#include "BuiltTables.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/AssetLabel.h"
#include "core/AssetManager.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/ObjectName.h"
#include "core/TableDataManager.h"
#include "platform/AdsService.h"
#include "platform/AssetSystem.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/SoundSource.h"
#include "platform/TweenManager.h"
#include "platform/UiEventSystem.h"
#include "screens/ScreenLayout.h"
#include "screens/UiKit.h"
#include "screens/UiTemplates.h"
#include "ui/GameState.h"
#include "ui/PopupRootCtrl.h"

/// A screen as the game sets it up: the real camera and pointer routing, the built texts and
/// sounds, the screen templates, sound tracks, and a canvas holding the popup root the way the
/// battle screen places it (inactive until the first push).
class UiFixture : public ::testing::Test {
  protected:
    static constexpr float DT = GameLoop::FIXED_DELTA;

    static void SetUpTestSuite() { ParseBuiltTables(); }

    void SetUp() override {
        GameState::Reset();
        TableDataManager::Language(kLanguage::English);
        GameData::TheOptions().SoundEnabled = true;

        AssetSystem::SetRoot(BRICKSTORM_TEST_ASSETS);
        AssetManager::ClearAsset();
        RegisterUiTemplates();
        AssetManager::LoadAssets<AudioClip>(AssetLabel::Sound);
        AssetManager::LoadAssets<PrefabAsset>(AssetLabel::Prefab);
        AssetSystem::Pump();
        ScreenLayout::SetUpScreen();

        GameObject* tracks = GameObject::Create("Tracks");
        for (int32_t i = 0; i < 4; ++i) {
            GameObject::Create("Track", tracks)->AddComponent<SoundSource>()->PlayOnAwake(false);
        }
        AudioManager::Instance().InitSoundTracks(tracks);

        canvas = ScreenLayout::MakeCanvas("Canvas")->gameObject();
        GameObject* root = AssetManager::Instantiate(ObjectName::PopupRoot);
        root->SetParent(canvas, false);
        root->SetAsLastSibling();
        root->SetActive(false);
        popups = root->GetComponent<PopupRootCtrl>();
    }

    void TearDown() override {
        GameState::Reset();
        AssetManager::ClearAsset();
    }

    /// Frames of DT until seconds have passed.
    static void Run(float seconds) {
        for (auto frames = static_cast<int32_t>(seconds / DT + 0.5f); frames > 0; --frames) {
            GameLoop::Frame(DT);
        }
    }

    /// A press and release at a screen point through Input, one frame each.
    static void Tap(Vector2 screen) {
        Input::PressFinger(screen);
        GameLoop::Frame(DT);
        Input::ReleaseFinger();
        GameLoop::Frame(DT);
    }

    static Vector2 CentreOf(const Component* widget) {
        return widget->gameObject()->GetComponent<RectTransform>()->ScreenRect().Center();
    }

    /// True while a track plays the named sound.
    static bool Playing(const char* sound) {
        const auto* clip = AssetManager::GetAsset<AudioClip>(sound);
        for (const SoundSource* track : AudioManager::Instance().SoundTracks()) {
            if (clip != nullptr && track->Clip() == clip && track->IsPlaying()) {
                return true;
            }
        }
        return false;
    }

    static void StopSounds() { AudioManager::Instance().StopAllSound(); }

    /// True while object is in the scene and not destroyed. Objects destroyed during a frame are
    /// deleted at its end, so tests ask this instead of touching them.
    static bool Exists(const GameObject* object) {
        for (bool persistent : {false, true}) {
            for (const auto& root : SceneManager::Roots(persistent)) {
                if (Contains(root.get(), object)) {
                    return !object->IsDestroyed();
                }
            }
        }
        return false;
    }

    /// Top-level objects of the scene with that name.
    static int32_t CountRoots(std::string_view name) {
        int32_t count = 0;
        for (const auto& root : SceneManager::Roots(false)) {
            if (root->Name() == name && !root->IsDestroyed()) {
                ++count;
            }
        }
        return count;
    }

    /// A form to push: a raycast panel of that size in the middle of the canvas.
    GameObject* MakeForm(const std::string& name, Vector2 size = {600.0f, 400.0f}) {
        return UiKit::MakePanel(canvas, name, {UiKit::CENTER, {}, size}, "Popup")->gameObject();
    }

    GameObject* canvas = nullptr;
    PopupRootCtrl* popups = nullptr;

  private:
    static bool Contains(const GameObject* tree, const GameObject* object) {
        if (tree == object) {
            return true;
        }
        for (const auto& child : tree->Children()) {
            if (Contains(child.get(), object)) {
                return true;
            }
        }
        return false;
    }
};
