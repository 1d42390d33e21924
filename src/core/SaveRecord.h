#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/StoreError.h"

namespace GameHelper {

/// How saving goes: failed attempts so far, and the trouble of the last attempt while saving fails.
struct SaveHealth {
    int64_t failures = 0;
    bool failing = false;
    StoreError::Kind kind = StoreError::Kind::Other;
    std::string reason;
};

}  // namespace GameHelper

/// What the save archive remembers between saves of one game session.
struct SaveRecord {
    /// Profile saves made in this session.
    int64_t saveCount = 0;
    GameHelper::SaveHealth health;
    /// Keys whose last save failed.
    std::set<std::string> failedKeys;
    /// The last profile text read clean or stored: what the next save keeps as its backup.
    std::optional<std::string> lastGood;
    /// Set when the record in play was repaired while a clean backup was on file: that backup stays.
    bool keepBackup = false;
    bool realTimeStamps = false;
    /// Open save batches, and the keys asked to be saved while one was open, each once, in the
    /// order first asked.
    int32_t batchDepth = 0;
    std::vector<std::string> asked;
    /// When the second copy was last written; empty until the first.
    std::optional<std::chrono::steady_clock::time_point> lastCopy;
};
