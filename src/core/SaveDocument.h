#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Options.h"
#include "core/Profile.h"

class KeyValueStore;

/// The document a save moves in between the desktop and the browser: one JSON object
/// {"profile": ..., "options": ...} with the records as the archive stores them.
namespace SaveDocument {

/// A document of at most this many bytes; anything far larger was not written by an export.
inline constexpr size_t MAX_BYTES = 4 * 1024 * 1024;

/// The document of the records, indented by two spaces and ending with a line break.
std::string Write(const Profile& profile, const Options& options);

/// What a document to import holds: both records when every member of each was readable and in
/// range, else one line per problem naming its member.
struct Reading {
    std::optional<Profile> profile;
    std::optional<Options> options;
    std::vector<std::string> problems;
};
Reading Read(const std::string& text);

/// Replaces both stored records with those of a reading without problems, in one write that keeps
/// each replaced text under "<key>.before-import" (or the first free "<key>.before-import.N").
/// Returns the keys the replaced texts were kept under. Throws StoreError when the store refuses.
std::vector<std::string> Import(KeyValueStore& store, const Profile& profile, const Options& options);

}  // namespace SaveDocument
