/*
 * Turns a simulated run's state into one JSON object on disk and back again. Write nests the two
 * record texts as objects, and Load dumps them to text once more, with both sides using the same
 * member names and PhysicsName. Load bounds the size and the nesting of the file before parsing
 * it, then reads member by member. CheckRecords comes last, after Load and after the game's tables
 * are loaded, and its messages use the Where that Load set.
 */
#include "autoplay/SimCheckpoint.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "core/Profile.h"
#include "core/SaveArchive.h"
#include "platform/SyncedFile.h"
#include "util/BoundedJson.h"
#include "util/JsonReader.h"

namespace {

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

/// The record a text holds, refused when the loader would have to repair it.
template <class Read>
auto CheckedRecord(const std::string& where, const char* name, const std::string& text, Read read) {
    auto reading = read(text);
    // One repair is enough to refuse, and only the first is named. Without a record the message is
    // "not a record", whatever repairs were listed.
    if (!reading.record || !reading.repairs.empty()) {
        throw std::runtime_error(fmt::format("{}: {}: {}", where, name,
                                             reading.record ? reading.repairs.front() : "not a record"));
    }
    return std::move(*reading.record);
}

const char* PhysicsName(PhysicsBackend physics) {
    return physics == PhysicsBackend::Box2D ? "box2d" : "field";
}

}  // namespace

void SimCheckpoint::Write(const std::filesystem::path& folder) const {
    nlohmann::ordered_json document;
    document["version"] = VERSION;
    document["tick"] = Tick;
    document["clock"] = ClockTicks;
    document["random"] = Random;
    // No seed is written as null, which Load reads back as none, so a seed of 0 stays distinct
    // from having no seed.
    document["seed"] = Seed ? nlohmann::ordered_json(*Seed) : nlohmann::ordered_json();
    document["taps_per_second"] = TapsPerSecond;
    document["physics"] = PhysicsName(Physics);
    document["profile"] = nlohmann::ordered_json::parse(ProfileText);
    document["options"] = nlohmann::ordered_json::parse(OptionsText);
    document["player"] = Player;

    std::error_code error;
    // The call returns false for a folder that already exists, so the error code, not the result,
    // tells failure.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(folder.string() + ": cannot be made: " + error.message());
    }
    SyncedFile::Replace(folder / FILE_NAME, document.dump() + '\n');
}

SimCheckpoint SimCheckpoint::Load(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FILE_NAME;
    const std::string where = file.string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        throw std::runtime_error(where + ": no checkpoint to resume from");
    }
    // On failure the size comes back as the largest uintmax_t, so the error must be tested before
    // the limit, or an unreadable file would be reported as too large.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        throw std::runtime_error(where + ": cannot be read: " + error.message());
    }
    if (size > MAX_CHECKPOINT_BYTES) {
        throw std::runtime_error(fmt::format("{}: larger than {} bytes", where, MAX_CHECKPOINT_BYTES));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(where + ": cannot be read");
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Depth is measured on the raw text, before the parser builds a tree whose later dump recurses
    // once per level.
    if (!GameHelper::NestsWithin(text)) {
        throw std::runtime_error(fmt::format("{}: nests arrays or objects deeper than {} levels", where,
                                             GameHelper::MAX_JSON_DEPTH));
    }
    // With exceptions turned off, malformed text gives a discarded value, which lets the error
    // below name the file.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw std::runtime_error(where + ": not a JSON object");
    }
    const JsonReader root(document, where);
    // The version is tested ahead of the other members, so a file of another layout is refused for
    // its version and not for some member it lacks.
    if (root["version"].Int32() != VERSION) {
        root["version"].Fail(fmt::format("not {}, the version this game writes", VERSION));
    }
    SimCheckpoint checkpoint;
    checkpoint.Tick = root["tick"].Int64();
    checkpoint.ClockTicks = root["clock"].Int64(0, Profile::MAX_TIMESTAMP);
    checkpoint.Random = root["random"].Int32();
    if (!root["seed"].Value().is_null()) {
        checkpoint.Seed = root["seed"].Int32();
    }
    checkpoint.TapsPerSecond = root["taps_per_second"].Number(0.0, std::numeric_limits<double>::max());
    const std::string physics = root["physics"].Text();
    if (physics != PhysicsName(PhysicsBackend::Field) && physics != PhysicsName(PhysicsBackend::Box2D)) {
        root["physics"].Fail("'" + physics + "' is not field or box2d");
    }
    checkpoint.Physics =
        physics == PhysicsName(PhysicsBackend::Box2D) ? PhysicsBackend::Box2D : PhysicsBackend::Field;
    checkpoint.ProfileText = RecordText(root["profile"]);
    checkpoint.OptionsText = RecordText(root["options"]);
    checkpoint.Player = root["player"].Value();
    checkpoint.Where = where;
    return checkpoint;
}

void SimCheckpoint::CheckRecords() const {
    const Profile profile = CheckedRecord(Where, "profile", ProfileText, GameHelper::ReadProfileText);
    // Only the check matters here; the options it returns are dropped.
    CheckedRecord(Where, "options", OptionsText, GameHelper::ReadOptionsText);
    // Any other stamp would pay offline time on reopening (or take it).
    if (profile.Timestamp != ClockTicks) {
        throw std::runtime_error(fmt::format("{}: profile: Timestamp: {} is not the checkpoint's clock {}",
                                             Where, profile.Timestamp, ClockTicks));
    }
}
