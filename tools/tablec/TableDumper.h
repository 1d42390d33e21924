#pragma once

#include <filesystem>
#include <ostream>

/// Prints a table file as one JSON object, through the game's own parse.
struct TableDumper {
    /// Writes the JSON to out. Returns 0 when the file was read (even if its parse stopped early:
    /// the JSON then carries "error"), 1 when it cannot be read (message on err).
    static int Dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
};
