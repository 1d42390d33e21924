#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

/// Prints a table file as one JSON object, through the game's own parse.
struct TableDumper {
    /// Writes the JSON to out. Returns 0 when the game would accept the file; 1 when it cannot be
    /// read or the game would refuse it (the JSON then carries "error"; one line on err says why).
    static int Dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
    /// The same for table bytes already read; name stands for the file in messages.
    static int DumpBytes(const std::vector<uint8_t>& bytes, const std::string& name, std::ostream& out,
                         std::ostream& err);
};
