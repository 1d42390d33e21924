#pragma once

#include <filesystem>
#include <string>

/// Files replaced whole: the text goes to "<file>.new", is synced to the disk, and is renamed over
/// the file, whose folder is synced after. A process killed or a power cut at any moment leaves the
/// old file or the new one, never a part. A write that fails (a full disk) removes its ".new" and
/// leaves the old file; it throws std::runtime_error naming the file it could not write and the cause.
namespace SyncedFile {

void Replace(const std::filesystem::path& file, const std::string& text);

}  // namespace SyncedFile
