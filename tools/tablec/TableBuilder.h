#pragma once

#include <filesystem>
#include <string>

/// Packs the designer's table sources (one JSON file per sheet) into a table file.
struct TableBuilder {
    /// Reads every *.json in sourceDir (in name order) and writes the packed tables to output.
    /// Returns "" on success, else a message naming the file and the row at fault; nothing is
    /// written then.
    static std::string Build(const std::filesystem::path& sourceDir, const std::filesystem::path& output);
};
