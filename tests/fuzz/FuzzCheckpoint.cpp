// The checkpoint reader of `sim --resume`, fed any bytes as checkpoint.json: it reads the file or
// refuses it with one line naming the file, and what it reads writes back and reads again the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "autoplay/SimCheckpoint.h"
#include "fuzz/FuzzSetup.h"

namespace {

namespace fs = std::filesystem;

// Made on the first call and reused for every later input; the process id in the name keeps
// fuzzers running side by side out of each other's files.
const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path path =
            fs::temp_directory_path() / ("brickstorm-fuzz-checkpoint-" + std::to_string(::getpid()));
        // Process ids come round again, so a folder left by an earlier run may bear this name.
        fs::remove_all(path);
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = FuzzSetup::Quiet() && FuzzSetup::GameTables();
    (void)ready;
    // The temporary stream closes at the end of this statement, so the bytes are flushed before
    // Load opens the file.
    std::ofstream(Folder() / SimCheckpoint::FILE_NAME, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    SimCheckpoint checkpoint;
    try {
        checkpoint = SimCheckpoint::Load(Folder());
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // rfind from position 0 can match only at the start, which makes it a prefix test.
        if (message.rfind((Folder() / SimCheckpoint::FILE_NAME).string() + ": ", 0) != 0 ||
            message.find('\n') != std::string::npos) {
            __builtin_trap();
        }
        return 0;
    }
    // Refused records are no failure here: the checkpoint must survive the round trip either way.
    try {
        checkpoint.CheckRecords();
    } catch (const std::runtime_error&) {
    }
    checkpoint.Write(Folder());
    // Outside any try: a refusal of what Write just produced escapes and ends the run as a crash.
    const SimCheckpoint again = SimCheckpoint::Load(Folder());
    if (again.Tick != checkpoint.Tick || again.ClockTicks != checkpoint.ClockTicks ||
        again.Random != checkpoint.Random || again.Seed != checkpoint.Seed ||
        again.ProfileText != checkpoint.ProfileText || again.OptionsText != checkpoint.OptionsText ||
        again.Player != checkpoint.Player) {
        __builtin_trap();
    }
    return 0;
}
