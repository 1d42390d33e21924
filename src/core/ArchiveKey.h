#pragma once

#include <string>

/// Keys of the saved records in the key-value store.
struct ArchiveKey {
    static inline const std::string Profile = "Archive_Profile";
    static inline const std::string Options = "Archive_Options";
};
