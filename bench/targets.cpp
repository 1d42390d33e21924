// The speed targets, measured side by side on both physics backends in one run: the memory of a
// long sim, of a day of autoplay and of the late game, the headless sim, the late game resumed
// from a real day-2 checkpoint, the crowded ticks, the cost per body, the window's frame (when a
// display is there) and the boot. The sim, boot and window figures come from the real
// programs run as child processes. Prints one table with the machine's load on every row.
// Usage: targets   (under xvfb-run for the window row)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "app/HeadlessBoot.h"
#include "core/ArchiveKey.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"

extern char** environ;

namespace {

constexpr int32_t TICKS = 100;
constexpr double SIM_SECONDS = 600.0;
constexpr double LONG_SIM_SECONDS = 3600.0;
constexpr double LATE_SIM_SECONDS = 240.0;
constexpr double DAY_SECONDS = 86400.0;
constexpr double TICKS_PER_SECOND = 50.0;
constexpr int32_t BOOT_RUNS = 5;
// The window's frame leans on the machine's load most of all (the rasteriser runs on every
// core): the backends take turns over a few runs, so a burst of load does not fall on one alone.
constexpr int32_t FRAME_RUNS = 3;
// The 50-ball sim's runs per backend, taken in turns.
constexpr int32_t SIM_RUNS = 5;

struct ChildRun {
    std::string out;
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

/// Runs a program to its end, keeping its standard output, wall time and peak resident memory.
ChildRun Run(const std::vector<std::string>& args) {
    ChildRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        run.out.append(buffer, static_cast<size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

/// Removes a save and the second copy of its records the game keeps beside it.
void RemoveSave(const std::string& path) {
    std::filesystem::remove(path);
    std::filesystem::remove(GameHelper::SecondCopyPath(path));
}

/// A save whose profile owns that many balls of every kind in turn, at level 1.
void WriteSave(const std::string& path, int32_t balls) {
    std::filesystem::remove(path);
    PrepareGame({path, BRICKSTORM_TEST_ASSETS});
    GameData::TheProfile() = Profile();
    AddBallsOfEveryKind(balls);
    GameHelper::SaveArchive(ArchiveKey::Profile);
    ShutdownGame();
}

std::vector<std::string> SimArgs(const std::string& save, double seconds, PhysicsBackend backend) {
    return {BRICKSTORM_EXE, "sim", "--seconds", std::to_string(seconds), "--seed",    "1",
            "--save",       save,  "--assets",  BRICKSTORM_TEST_ASSETS,  "--physics", BackendName(backend)};
}

/// A report folder holding the late-game fixture, bench/late-checkpoint.json, as its checkpoint
/// on `backend`. The tick it stands at, or -1 when it cannot be read.
int64_t WriteLateReport(const std::string& folder, PhysicsBackend backend) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ifstream in(LATE_CHECKPOINT);
    nlohmann::ordered_json checkpoint = nlohmann::ordered_json::parse(in, nullptr, false);
    if (checkpoint.is_discarded() || !checkpoint.contains("tick")) {
        return -1;
    }
    // The field is built again on resuming, so the same state plays on either backend.
    checkpoint["physics"] = BackendName(backend);
    std::ofstream(folder + "/checkpoint.json") << checkpoint.dump();
    return checkpoint["tick"].get<int64_t>();
}

/// The late game resumed from the fixture for LATE_SIM_SECONDS with the simulated player.
ChildRun LateRun(const std::string& folder, PhysicsBackend backend) {
    const int64_t tick = WriteLateReport(folder, backend);
    if (tick < 0) {
        return {};
    }
    const double until = static_cast<double>(tick) / TICKS_PER_SECOND + LATE_SIM_SECONDS;
    return Run({BRICKSTORM_EXE, "sim", "--resume", "--autoplay", "--report", folder, "--seconds",
                std::to_string(until), "--seed", "1", "--assets", BRICKSTORM_TEST_ASSETS, "--physics",
                BackendName(backend)});
}

/// Simulated seconds per wall second of the battle loop, as the sim measures it.
double Speed(const ChildRun& run, double seconds) {
    if (!run.ok) {
        return 0;
    }
    double wall = nlohmann::json::parse(run.out).value("wall_seconds", 0.0);
    return wall > 0 ? seconds / wall : 0;
}

/// A day of the simulated player from a new game, on the field solver, for its peak memory.
ChildRun DayOfAutoplay(const std::string& save) {
    std::filesystem::remove(save);
    std::vector<std::string> args = SimArgs(save, DAY_SECONDS, PhysicsBackend::Field);
    args.push_back("--autoplay");
    return Run(args);
}

/// The middle value (the upper one of an even count).
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double BootMs(const std::string& save, PhysicsBackend backend) {
    std::vector<double> times;
    for (int32_t i = 0; i < BOOT_RUNS; ++i) {
        ChildRun run = Run({BRICKSTORM_EXE, "boot", "--save", save, "--assets", BRICKSTORM_TEST_ASSETS,
                            "--physics", BackendName(backend)});
        if (run.ok) {
            times.push_back(run.seconds * 1000.0);
        }
    }
    return times.empty() ? 0 : Median(times);
}

/// The window's median frame on the crowded field, or a negative number without a display.
double FrameMs(PhysicsBackend backend) {
    if (std::getenv("DISPLAY") == nullptr) {
        return -1;
    }
    ChildRun run = Run({FRAME_BUDGET_EXE, "300", BackendName(backend)});
    if (!run.ok) {
        return -1;
    }
    return nlohmann::json::parse(run.out)["frame_ms"].value("median", -1.0);
}

struct Row {
    const char* measure;
    const char* target;
    double field;
    double box2d;
    /// Whether the field figure meets the target (a row without one only informs).
    bool met;
};

void Print(const Row& row) {
    auto figure = [](double value) {
        char text[32];
        if (value < 0) {
            std::snprintf(text, sizeof text, "n/a");
        } else {
            std::snprintf(text, sizeof text, "%.3f", value);
        }
        return std::string(text);
    };
    const double ratio = row.field > 0 && row.box2d > 0 ? row.box2d / row.field : 0;
    std::printf("%-34s %-16s %12s %12s %8.2f  %-4s %s\n", row.measure, row.target, figure(row.field).c_str(),
                figure(row.box2d).c_str(), ratio,
                row.target[0] == '\0' ? ""
                : row.met             ? "met"
                                      : "MISS",
                MachineLoad().c_str());
    std::fflush(stdout);
}

}  // namespace

int main() {
    const std::string dir = std::filesystem::temp_directory_path().string();
    const std::string save50 = dir + "/brickstorm_targets_50.db";
    WriteSave(save50, 50);
    std::printf("%-34s %-16s %12s %12s %8s  %-4s %s\n", "measure", "target", "field", "box2d", "box2d/f", "",
                "machine");

    // First, while this process is still small: a child's peak memory counts the parent's as it
    // was when the child was spawned.
    const std::string longSave = dir + "/brickstorm_targets_long.db";
    WriteSave(longSave, 50);
    const ChildRun longField = Run(SimArgs(longSave, LONG_SIM_SECONDS, PhysicsBackend::Field));
    WriteSave(longSave, 50);
    const ChildRun longBox2d = Run(SimArgs(longSave, LONG_SIM_SECONDS, PhysicsBackend::Box2D));
    Print({"one-hour sim, peak memory (MiB)", "< 32", longField.ok ? longField.peakMiB : -1,
           longBox2d.ok ? longBox2d.peakMiB : -1, longField.ok && longField.peakMiB < 32});
    // A day from a new game is too long to run twice; balance runs use the field solver.
    const ChildRun day = DayOfAutoplay(longSave);
    Print(
        {"one-day autoplay, peak (MiB)", "< 48", day.ok ? day.peakMiB : -1, -1, day.ok && day.peakMiB < 48});
    const std::string lateFolder = dir + "/brickstorm_targets_late";
    const ChildRun lateField = LateRun(lateFolder, PhysicsBackend::Field);
    const ChildRun lateBox2d = LateRun(lateFolder, PhysicsBackend::Box2D);
    Print({"late game resumed, peak (MiB)", "< 48", lateField.ok ? lateField.peakMiB : -1,
           lateBox2d.ok ? lateBox2d.peakMiB : -1, lateField.ok && lateField.peakMiB < 48});

    // A field run lasts a fraction of a second, so one run each is at the mercy of a burst of load:
    // the backends take turns and each figure is the median of its runs.
    std::vector<double> simsField;
    std::vector<double> simsBox2d;
    for (int32_t run = 0; run < SIM_RUNS; ++run) {
        simsField.push_back(Speed(Run(SimArgs(save50, SIM_SECONDS, PhysicsBackend::Field)), SIM_SECONDS));
        simsBox2d.push_back(Speed(Run(SimArgs(save50, SIM_SECONDS, PhysicsBackend::Box2D)), SIM_SECONDS));
    }
    const double simField = Median(simsField);
    const double simBox2d = Median(simsBox2d);
    Print({"sim, 50 balls with shards (x real)", ">= 1000, >= 5x", simField, simBox2d,
           simField >= 1000 && simField >= 5 * simBox2d});
    // Here a larger figure is better: the ratio column reads box2d / field, so below 1.

    // What a 60-day balance run needs to fit in three hours, from the real late game.
    const double lateSpeedField = Speed(lateField, LATE_SIM_SECONDS);
    const double lateSpeedBox2d = Speed(lateBox2d, LATE_SIM_SECONDS);
    Print({"sim, late game, autoplay (x real)", ">= 500", lateSpeedField, lateSpeedBox2d,
           lateSpeedField >= 500});

    // CPU time of the tick and its frame alone, over every body that flew.
    const TickCost crowdField = StrongFieldTick(PhysicsBackend::Field, 200, 1000, TICKS);
    const TickCost crowdBox2d = StrongFieldTick(PhysicsBackend::Box2D, 200, 1000, TICKS);
    Print(
        {"tick, 200 balls + 1000 shards (ms)", "<= 0.5", crowdField.ms, crowdBox2d.ms, crowdField.ms <= 0.5});

    const TickCost bigField = StrongFieldTick(PhysicsBackend::Field, 2000, 0, TICKS);
    const TickCost bigBox2d = StrongFieldTick(PhysicsBackend::Box2D, 2000, 0, TICKS);
    Print({"tick, 2000 balls (ms)", "<= 5", bigField.ms, bigBox2d.ms, bigField.ms <= 5});
    Print({"us per body, 2000 balls", "", bigField.MicrosecondsPerBody(), bigBox2d.MicrosecondsPerBody(),
           false});

    const TickCost smallField = StrongFieldTick(PhysicsBackend::Field, 100, 0, TICKS);
    const TickCost smallBox2d = StrongFieldTick(PhysicsBackend::Box2D, 100, 0, TICKS);
    const double growthField = bigField.MicrosecondsPerBody() / smallField.MicrosecondsPerBody();
    const double growthBox2d = bigBox2d.MicrosecondsPerBody() / smallBox2d.MicrosecondsPerBody();
    Print({"per body, 2000 over 100 balls", "<= 1.5", growthField, growthBox2d, growthField <= 1.5});

    std::vector<double> framesField;
    std::vector<double> framesBox2d;
    for (int32_t run = 0; run < FRAME_RUNS; ++run) {
        framesField.push_back(FrameMs(PhysicsBackend::Field));
        framesBox2d.push_back(FrameMs(PhysicsBackend::Box2D));
    }
    const double frameField = Median(framesField);
    const double frameBox2d = Median(framesBox2d);
    Print(
        {"window frame, median (ms)", "<= 10", frameField, frameBox2d, frameField >= 0 && frameField <= 10});

    const double bootField = BootMs(save50, PhysicsBackend::Field);
    const double bootBox2d = BootMs(save50, PhysicsBackend::Box2D);
    Print({"boot, whole process (ms)", "<= 50", bootField, bootBox2d, bootField > 0 && bootField <= 50});

    RemoveSave(save50);
    RemoveSave(longSave);
    std::filesystem::remove_all(lateFolder);
    return 0;
}
