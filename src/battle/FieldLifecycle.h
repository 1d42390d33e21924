#pragma once

#include <cstdint>
#include <vector>

#include "battle/FieldChange.h"

class Launcher;
class MonoBall;
class MonoBrick;
class FieldContext;

/// The walls, bricks and balls of the field and the levels they make up: spawning them from the
/// pools, taking them back, finishing a level when its last brick has gone and building the
/// next, and the saves made as bricks fall. Part of MonoWorld, which owns it.
class FieldLifecycle {
  public:
    /// Seconds of play between profile saves made on brick destruction.
    static constexpr float ARCHIVE_INTERVAL = 10.0f;

    explicit FieldLifecycle(const FieldContext& context);

    /// The walls, the effect pools and the profile's level.
    void Build();
    /// Every ball the profile's launchers own.
    void CreateProfileBalls();

    void CreateBrick(int32_t col, int32_t row, int32_t entry, int32_t health);
    /// A brick spawned and placed by another part (the boss's shield ring) joins the field.
    void Adopt(MonoBrick* brick);
    /// A brick whose health reached 0 asked to leave: a broken iron brick stops counting as
    /// standing iron at once, so gold loses its protection within the hit that broke the last iron.
    void Broken(const MonoBrick* brick);
    /// Takes a broken brick off the field; the last one finishes the level and builds the next.
    void RemoveBrick(const FieldChange& change);
    void CreateBall(const Launcher& launcher);
    /// Removes the newest ball of the launcher's kind, if any.
    void DestroyBall(const Launcher& launcher);
    /// Takes every pooled object back; walls and lasers stay.
    void DespawnAll();
    void DespawnAllBrick();

    /// One physics tick of the save clock.
    void Tick();
    /// The point shards head home to: a random brick's, or the centre of an empty field.
    void PickRecycleBin();

    void LightBalls(bool on);
    /// The launcher's kind took a new prime (and with it, speed) or power.
    void UpgradePrime(int32_t entry);
    void UpgradePower(int32_t entry);
    /// The greedy, speed or power talent rose: bricks or balls take its new value.
    void ApplyTalent(int32_t talent);

    /// In creation order (observed pooled objects).
    const std::vector<MonoBrick*>& Bricks() const { return _bricks; }
    const std::vector<MonoBall*>& Balls() const { return _balls; }

  private:
    const FieldContext& _context;
    std::vector<MonoBrick*> _bricks;
    std::vector<MonoBall*> _balls;
    /// Seconds since the last save made on a brick's destruction.
    float _archiveTimer = 0.0f;
};
