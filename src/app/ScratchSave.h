#pragma once

#include <filesystem>

/// A save of its own for a simulated player that starts a new game: a fresh folder under the
/// system's temporary folder, removed with everything in it when the run ends.
class ScratchSave {
  public:
    /// Throws std::runtime_error naming the folder when it cannot be made.
    ScratchSave();
    ~ScratchSave();
    ScratchSave(const ScratchSave&) = delete;
    ScratchSave& operator=(const ScratchSave&) = delete;

    const std::filesystem::path& Path() const { return _save; }

  private:
    std::filesystem::path _folder;
    std::filesystem::path _save;
};
