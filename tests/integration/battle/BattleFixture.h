#pragma once

#include <gtest/gtest.h>

#include "BuiltTables.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "battle/MonoBall.h"
#include "battle/MonoBrick.h"
#include "battle/MonoWorld.h"
#include "core/GameData.h"
#include "core/Launcher.h"
#include "core/TableDataManager.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneManager.h"
#include "platform/TweenManager.h"
#include "rules/World.h"
#include "screens/BattleTemplates.h"
#include "ui/GameState.h"

/// A battle field on a real physics world, built from the real table file. The profile starts
/// with no balls, so each test puts the balls and bricks it needs on the field itself.
class BattleFixture : public ::testing::Test {
  protected:
    static constexpr int32_t SEED = 20240611;

    static void SetUpTestSuite() { ParseBuiltTables(); }

    void SetUp() override { ResetGame(); }

    void TearDown() override { GameState::Reset(); }

    static void ResetGame() {
        GameState::Reset();
        World::Random() = RandomX(SEED);
        RegisterBattleTemplates();
    }

    /// Builds the field and runs its Start: walls, pools, the profile's level and balls.
    MonoWorld* Build() {
        field = BuildBattleField(nullptr);
        GameLoop::RunStarts();
        return field;
    }

    /// Builds the field and empties it of bricks, with no iron left to protect gold.
    MonoWorld* BuildEmpty() {
        Build();
        field->DespawnAllBrick();
        World::IronBrickCount() = 0;
        return field;
    }

    static void Tick(int32_t count = 1) {
        for (int32_t i = 0; i < count; ++i) {
            GameLoop::Tick();
        }
    }

    static Launcher& LauncherOf(int32_t entry) { return GameData::TheProfile().Launchers.at(entry); }

    /// A ball of that kind at position, flying along direction at its own speed.
    MonoBall* PlaceBall(int32_t entry, Vector2 position, Vector2 direction) {
        field->CreateBall(LauncherOf(entry));
        MonoBall* ball = field->Balls().back();
        ball->gameObject()->Position(Vector3(position));
        ball->Velocity(Vector3(direction));
        return ball;
    }

    MonoBrick* PlaceBrick(int32_t col, int32_t row, int32_t entry, int32_t health) {
        field->CreateBrick(col, row, entry, health);
        return field->Bricks().back();
    }

    static Vector2 CellCentre(int32_t col, int32_t row) {
        return {MonoWorld::START_X + static_cast<float>(col) * MonoWorld::BRICK_W,
                MonoWorld::START_Y - static_cast<float>(row) * MonoWorld::BRICK_H};
    }

    static Vector2 PositionOf(const Component* component) { return component->gameObject()->Position().XY(); }

    static Vector2 VelocityOf(const MonoBall* ball) { return ball->PhysicsBody->Velocity(); }

    MonoWorld* field = nullptr;
};

inline const auto PHYSICS_BACKENDS = ::testing::Values(PhysicsBackend::Field, PhysicsBackend::Box2D);

inline std::string BackendName(PhysicsBackend backend) {
    return backend == PhysicsBackend::Field ? "Field" : "Box2D";
}

/// The battle field on the physics backend Backend() names; tests of the rules of motion run on
/// both backends.
template <typename Param>
class OnBackend : public BattleFixture, public ::testing::WithParamInterface<Param> {
  protected:
    void SetUp() override {
        Physics2D::Backend(Backend());
        BattleFixture::SetUp();
    }
    void TearDown() override {
        BattleFixture::TearDown();
        Physics2D::Backend(Physics2D::DEFAULT_BACKEND);
    }
    PhysicsBackend Backend() const {
        if constexpr (std::is_same_v<Param, PhysicsBackend>) {
            return this->GetParam();
        } else {
            return std::get<0>(this->GetParam());
        }
    }
};

/// Names a test instance by its backend.
struct BackendNamer {
    std::string operator()(const ::testing::TestParamInfo<PhysicsBackend>& info) const {
        return BackendName(info.param);
    }
};
