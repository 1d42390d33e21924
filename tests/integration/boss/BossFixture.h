#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/LaserSystemCtrl.h"
#include "battle/MonoBoss.h"
#include "core/AssetLabel.h"
#include "core/AssetManager.h"
#include "core/SoundName.h"
#include "core/TableDataSheet.h"
#include "integration/battle/BattleFixture.h"
#include "platform/Asset.h"
#include "platform/AssetSystem.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"
#include "screens/BossTemplates.h"

/// The battle field with the boss, laser and tap templates, the real sound clips and a
/// default camera, driven by ticks and frames the way the game loop drives them.
class BossFixture : public BattleFixture {
  protected:
    static void SetUpTestSuite() {
        BattleFixture::SetUpTestSuite();
        // The clips stay cached for the whole run once a suite has loaded them.
        if (AssetManager::GetAsset<AudioClip>(SoundName::Laser) == nullptr) {
            AssetSystem::SetRoot(BRICKSTORM_TEST_ASSETS);
            AssetManager::LoadAssets<AudioClip>(AssetLabel::Sound);
            AssetSystem::Pump();
        }
    }

    void SetUp() override {
        BattleFixture::SetUp();
        RegisterBossTemplates();
    }

    /// One tick and one frame, as the headless loop runs them.
    static void Step(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) {
            GameLoop::Tick();
            GameLoop::Frame(GameLoop::FIXED_DELTA);
        }
    }

    /// The health of one life of that boss, as the built table has it.
    static int32_t HealthOf(int32_t entry) {
        return TableDataManager::GetRow<BossTableData>(TableDataSheet::Boss, entry)->Health();
    }

    /// Starts a fight against that boss through the rules, as a summon does.
    MonoBoss* Fight(int32_t entry) {
        World::CreateBoss(entry);
        return field->Boss();
    }

    /// A finger down and up at the world point, through the input service.
    static void Tap(Vector2 world) {
        Input::PressFinger(Camera::Main().WorldToScreenPoint(Vector3(world)).XY());
        GameLoop::Frame(GameLoop::FIXED_DELTA);
        Input::ReleaseFinger();
        GameLoop::Frame(GameLoop::FIXED_DELTA);
    }

    /// Live copies of a template.
    static int32_t Live(const char* name) {
        const Prefab* prefab = Prefabs::Find(name);
        return prefab != nullptr ? ObjectPool::LiveCount(*prefab) : 0;
    }

    /// Ticks until the fight ends, at most limit ticks; returns the ticks run.
    static int32_t TicksUntilFightEnds(int32_t limit) {
        int32_t ticks = 0;
        while (World::BossFighting() && ticks < limit) {
            GameLoop::Tick();
            ++ticks;
        }
        return ticks;
    }

    /// Ticks a cooldown of that many seconds takes to run out, counted the way the boss counts.
    static int32_t TicksOf(float seconds) {
        int32_t ticks = 0;
        for (float timer = seconds; timer > 0.0f; timer -= GameLoop::FIXED_DELTA) {
            ++ticks;
        }
        return ticks;
    }
};
