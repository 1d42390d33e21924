#pragma once

#include <cstdint>
#include <string>

#include "core/Options.h"
#include "core/Profile.h"

/// The save archive: the player records as JSON texts in the key-value store.
namespace GameHelper {

/// "Archive_Profile" stamps the profile with the current local time and stores it;
/// "Archive_Options" stores the options; any other key does nothing. A store that refuses the
/// write is logged and the game goes on.
void SaveArchive(const std::string& key);

/// Replaces the record of "Archive_Profile" or "Archive_Options" with the stored one (then runs
/// its Check()). An absent key keeps the current record. A stored text that is not a JSON object
/// is copied aside to "<key>.broken" (or the first free "<key>.broken.N"), logged, and a default
/// record is used. Members of the wrong type keep their defaults; unknown members are ignored.
/// A store that cannot be read throws std::runtime_error and leaves the record as it was.
void LoadArchive(const std::string& key);

/// Profile saves made since the process started.
int64_t SaveCount();

/// The exact JSON text the archive stores for the records.
std::string ProfileToJson(const Profile& profile);
std::string OptionsToJson(const Options& options);

}  // namespace GameHelper
