#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/Options.h"
#include "core/Profile.h"
#include "core/SaveRecord.h"
#include "platform/StoreError.h"

/// The save archive: the player records as JSON texts in the key-value store.
namespace GameHelper {

/// Where each profile save keeps the text it replaces.
inline const std::string PROFILE_BACKUP_KEY = "Archive_Profile.backup";
/// The version of the records document (an export, the second copy beside the save); a later
/// game that adds members raises it.
constexpr int32_t RECORDS_FORMAT_VERSION = 1;
/// How often at most the second copy beside the save is rewritten while saves go on.
constexpr double SECOND_COPY_SECONDS = 60.0;

/// A record read from a text: nothing when the text is not a JSON object; otherwise the record
/// with every member in range, and one line per member that had to be repaired or defaulted.
template <class T>
struct ArchiveReading {
    std::optional<T> record;
    std::vector<std::string> repairs;
};

/// "Archive_Profile" stamps the profile with the current time and stores it, in one transaction
/// with the previous good text under PROFILE_BACKUP_KEY; "Archive_Options" stores the options;
/// any other key does nothing. A write the store refuses is tried once more; a save still failing
/// is logged, counted in Health() and left for RetryFailedSaves(). True when stored.
bool SaveArchive(const std::string& key);

/// Asks for the record of key to be saved, as SaveArchive does, for a caller that goes on
/// whatever comes of it: at once, or while saves are held (see SaveBatch), once when they are
/// released, however often it was asked for meanwhile. A save that fails then is logged, counted
/// in Health() and left for RetryFailedSaves(), as SaveArchive's are.
void AskSave(const std::string& key);
/// Holds the saves asked for from now on; they are written when every hold is released.
void HoldSaves();
void ReleaseSaves();
/// Ends a hold that an error cut short: what was asked for while saves were held is not written,
/// since the records may stand half-changed, and the stored ones stay as the last save left them.
void DropHeldSaves();

/// Replaces the record of "Archive_Profile" or "Archive_Options" with the stored one. An absent
/// key keeps the current record. A text that is not a JSON object is copied aside to
/// "<key>.broken" (or the first free "<key>.broken.N"); the profile then falls back to its
/// backup, or else to defaults. A text whose members had to be repaired is copied aside the
/// same way before the repaired record is used. Every repair is logged naming its member.
/// A store that cannot be read throws StoreError and leaves the record as it was.
void LoadArchive(const std::string& key);

/// The records a text holds, validated as the loader does, without touching the store.
ArchiveReading<Profile> ReadProfileText(const std::string& text);
ArchiveReading<Options> ReadOptionsText(const std::string& text);

/// Profile saves made since the process started.
int64_t SaveCount();
const SaveHealth& Health();
/// Notes a store found unwritable before any save was tried (at start-up).
void ReportSaveFailure(const StoreError& error);
/// Saves again every record whose last save failed. True when none is left failing.
bool RetryFailedSaves();
/// True when the profile differs from its last stored text in more than the time stamp.
bool ProfileChanged();
/// Stamps saves with the system's real time instead of the game's clock (the sim's clock is
/// virtual, and a later real start pays offline earnings from the stamp).
void UseRealTimeStamps(bool real);
/// Forgets the stored profile text that the next save would keep as its backup and removes the
/// second copy beside the save: after a wipe the old game must not come back through either.
void ForgetStoredProfile();

/// The records as one document: {"version", "profile", "options"}, the texts parsed in place.
nlohmann::ordered_json RecordsDocument(const std::string& profileText, const std::string& optionsText);
/// The file beside the save at savePath that holds a second copy of its last good records.
std::string SecondCopyPath(const std::string& savePath);
/// Rewrites the second copy beside the open save from the last profile stored clean and the stored
/// options; nothing while the store is in memory, nothing clean was stored yet, or the record in
/// play was repaired. A copy that cannot be written is logged and the save goes on without it.
void WriteSecondCopy();
/// Puts the records of the second copy beside the open save into the store, for a save whose file
/// was damaged and set aside. False, with the reason logged, when there is no usable copy.
bool RestoreSecondCopy();

/// The exact JSON text the archive stores for the records.
std::string ProfileToJson(const Profile& profile);
std::string OptionsToJson(const Options& options);

}  // namespace GameHelper
