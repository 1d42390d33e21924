/*
 * Stores a simulated run's state as one JSON document in the report folder and reads it back to
 * resume. Write builds the document and swaps it in through a temporary file; Load checks size,
 * syntax, version and number ranges before filling a checkpoint. The two save records get only a
 * shape check in Load, because judging their members needs the game's tables. The caller therefore
 * stores them, boots the game and then calls CheckRecords, which throws if the loader would have
 * to repair either one.
 */
#include "app/SimCheckpoint.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "app/JsonReader.h"
#include "core/SaveArchive.h"

namespace {

/// Ten years of 100 ns ticks past the year 9999 is more than any clock reads.
constexpr int64_t LATEST_CLOCK = 3'155'378'975'999'999'999;
/// A checkpoint holds a minute's row for each minute played: weeks of them fit well inside this.
constexpr std::uintmax_t MAX_CHECKPOINT_BYTES = 256 * 1024 * 1024;

/// A record's text, which must at least be an object; its members are checked once the tables
/// they refer to are loaded (CheckRecords).
std::string RecordText(const JsonReader& member) {
    if (!member.Value().is_object()) {
        member.Fail("not an object");
    }
    return member.Value().dump();
}

/// Refuses a record the loader would have to repair.
template <class Read>
void CheckRecord(const std::string& where, const char* name, const std::string& text, Read read) {
    auto reading = read(text);
    if (!reading.record || !reading.repairs.empty()) {
        // With a record present, the test above can only have passed on a non-empty repair list,
        // so front() is valid; only the first repair is named.
        throw std::runtime_error(fmt::format("{}: {}: {}", where, name,
                                             reading.record ? reading.repairs.front() : "not a record"));
    }
}

}  // namespace

void SimCheckpoint::Write(const std::filesystem::path& folder) const {
    nlohmann::ordered_json document;
    document["version"] = VERSION;
    document["tick"] = Tick;
    document["clock"] = ClockTicks;
    document["random"] = Random;
    // An unseeded run is written as null, which Load turns back into an empty optional, so seed 0
    // stays distinct from no seed.
    document["seed"] = Seed ? nlohmann::ordered_json(*Seed) : nlohmann::ordered_json();
    document["taps_per_second"] = TapsPerSecond;
    // The texts are parsed so they nest as objects, not quoted strings; malformed text throws
    // here, before the folder is touched.
    document["profile"] = nlohmann::ordered_json::parse(ProfileText);
    document["options"] = nlohmann::ordered_json::parse(OptionsText);
    document["player"] = Player;

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(folder.string() + ": cannot be made: " + error.message());
    }
    const std::filesystem::path file = folder / FILE_NAME;
    // Written beside the final file, so the rename stays in one folder and a failed write leaves
    // the earlier checkpoint intact.
    const std::filesystem::path temporary = folder / (std::string(FILE_NAME) + ".new");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump() << '\n';
        // Flushing first makes the check below see errors from buffered bytes; the scope then
        // closes the stream before the rename.
        out.flush();
        if (!out) {
            throw std::runtime_error(temporary.string() + ": cannot be written");
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        throw std::runtime_error(file.string() + ": cannot be replaced: " + error.message());
    }
}

SimCheckpoint SimCheckpoint::Load(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FILE_NAME;
    const std::string where = file.string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw std::runtime_error(where + ": no checkpoint to resume from");
    }
    // When the size cannot be read, file_size returns the largest uintmax_t, so that case is
    // refused here too.
    if (std::filesystem::file_size(file, error) > MAX_CHECKPOINT_BYTES) {
        throw std::runtime_error(fmt::format("{}: larger than {} bytes", where, MAX_CHECKPOINT_BYTES));
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // With exceptions off, bad JSON comes back as a discarded value, and the error below can name
    // the file.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw std::runtime_error(where + ": not a JSON object");
    }
    const JsonReader root(document, where);
    if (root["version"].Integer(0, std::numeric_limits<int32_t>::max()) != VERSION) {
        root["version"].Fail(fmt::format("not {}, the version this game writes", VERSION));
    }
    SimCheckpoint checkpoint;
    checkpoint.Tick = root["tick"].Integer(0, std::numeric_limits<int64_t>::max());
    checkpoint.ClockTicks = root["clock"].Integer(0, LATEST_CLOCK);
    checkpoint.Random = static_cast<int32_t>(root["random"].Integer(0, std::numeric_limits<int32_t>::max()));
    if (!root["seed"].Value().is_null()) {
        checkpoint.Seed = static_cast<int32_t>(root["seed"].Integer(std::numeric_limits<int32_t>::min(),
                                                                    std::numeric_limits<int32_t>::max()));
    }
    checkpoint.TapsPerSecond = root["taps_per_second"].Number(0.0, std::numeric_limits<double>::max());
    checkpoint.ProfileText = RecordText(root["profile"]);
    checkpoint.OptionsText = RecordText(root["options"]);
    // Taken as it stands; the autoplayer reads its members when it is restored.
    checkpoint.Player = root["player"].Value();
    checkpoint.Where = where;
    return checkpoint;
}

void SimCheckpoint::CheckRecords() const {
    CheckRecord(Where, "profile", ProfileText, GameHelper::ReadProfileText);
    CheckRecord(Where, "options", OptionsText, GameHelper::ReadOptionsText);
}
