#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace e2e {

/// The whole text of a file (empty when it cannot be read).
std::string ReadFile(const std::filesystem::path& path);

/// A window test: skipped without a display, with a folder of its own for the save, the
/// script and the game's output, removed afterwards.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& Dir() const { return _dir; }
    std::filesystem::path Save() const { return _dir / "save.db"; }
    /// Where the game's standard error goes.
    std::filesystem::path Log() const { return _dir / "stderr.txt"; }
    /// Writes text as the script file and returns its path.
    std::filesystem::path WriteScript(const std::string& text) const;

    std::filesystem::path _dir;
};

/// The game binary of this build.
std::string GameBinary();
/// True when a display is there to open windows on.
bool HasDisplay();

/// A running copy of the game (or any program), its stderr written to a file.
class Child {
  public:
    /// Starts program with args; environment entries "NAME=VALUE" are added to this process's.
    Child(const std::vector<std::string>& command, const std::filesystem::path& stderrFile,
          const std::vector<std::string>& environment = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return _pid; }
    void Signal(int signal) const;
    /// Waits for the end; the exit code, or 128 + the signal that ended it.
    int Wait();

  private:
    pid_t _pid = -1;
    std::optional<int> _status;
};

/// Runs the game to its end with args; the exit code.
int RunGame(const std::vector<std::string>& args, const std::filesystem::path& stderrFile,
            const std::vector<std::string>& environment = {});

/// The output of a shell command (stdout), trimmed of the last line break.
std::string Shell(const std::string& command);

/// The stored text of key in a save database, or nothing. With writable the database is opened
/// as the game's next start opens it, so a journal that a kill left behind is rolled back first.
std::optional<std::string> StoredValue(const std::filesystem::path& save, const std::string& key,
                                       bool writable = false);
/// The saved profile as JSON (null when none is stored).
nlohmann::json SavedProfile(const std::filesystem::path& save);

struct Rgb {
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;

    int32_t Luminance() const { return (r * 299 + g * 587 + b * 114) / 1000; }
    int32_t DistanceTo(Rgb other) const;
};

/// A PNG read back for pixel probes.
class Png {
  public:
    explicit Png(const std::filesystem::path& path);

    int32_t Width() const { return _width; }
    int32_t Height() const { return _height; }
    Rgb At(int32_t x, int32_t y) const;
    /// Pixels in [x0, x1) × [y0, y1) for which test holds.
    template <class Test>
    int32_t Count(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Test test) const {
        int32_t count = 0;
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = x0; x < x1; ++x) {
                count += test(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

  private:
    int32_t _width = 0;
    int32_t _height = 0;
    std::vector<uint8_t> _pixels;  ///< RGB, rows top first
};

}  // namespace e2e
