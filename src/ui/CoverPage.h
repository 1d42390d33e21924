#pragma once

#include <cstdint>
#include <string>

#include "platform/AssetSystem.h"
#include "platform/Component.h"

class Image;
class GameObject;

/// The boot page: loads the assets and tables once per process, restores the saved player,
/// derives the skills, sets up the world, works out the offline earnings and hands over to the
/// battle scene. One step runs per frame; a step that waits on a load resumes when it is done.
class CoverPage : public Component {
  public:
    /// The bar whose fill shows the loading progress (observed; may be null headless).
    Image* ProgressBar = nullptr;
    /// The bar's frame (observed; not touched by code).
    GameObject* Progress = nullptr;

    void Start() override;
    void Update(float dt) override;

    void SetProgress(float percent);

    /// Why the last start-up stopped before handing over ("" when it did not stop).
    static const std::string& Failure();

  private:
    enum class Step { LoadTables, LoadSheet, LoadSounds, LoadPrefabs, Parse, Restore, Done };

    void LoadAsset();
    void SetFill(float fill);
    void Restore();
    void Fail(const std::string& reason);

    Step _step = Step::LoadTables;
    AssetHandle _waiting;
};
