#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TableBuilder.h"

/// The designer's table sources by file name ("Ball.json"), as JSON a test may change.
using TableSources = std::map<std::string, nlohmann::json>;

/// The game's own table sources after change, packed as the build packs them; empty (with a test
/// failure) when the tool refuses them.
inline std::vector<uint8_t> PackSources(const std::function<void(TableSources&)>& change) {
    namespace fs = std::filesystem;
    TableSources sources;
    for (const auto& item : fs::directory_iterator(fs::path(BRICKSTORM_SOURCE_DIR) / "data" / "tables")) {
        std::ifstream in(item.path());
        sources[item.path().filename().string()] = nlohmann::json::parse(in);
    }
    change(sources);

    static int serial = 0;
    const fs::path dir =
        fs::path(::testing::TempDir()) /
        ("brickstorm-sources-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::remove_all(dir);
    fs::create_directories(dir / "src");
    for (const auto& [name, json] : sources) {
        std::ofstream(dir / "src" / name) << json.dump();
    }
    std::vector<uint8_t> bytes;
    const std::string error = TableBuilder::Build(dir / "src", dir / "AllTables.bytes");
    if (error.empty()) {
        std::ifstream in(dir / "AllTables.bytes", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        ADD_FAILURE() << "the table compiler refused the sources: " << error;
    }
    fs::remove_all(dir);
    return bytes;
}

/// The row of a source whose Entry (or text Key) is id.
inline nlohmann::json& SourceRow(TableSources& sources, const std::string& file, const nlohmann::json& id) {
    for (nlohmann::json& row : sources.at(file)["rows"]) {
        if (row.value("Entry", nlohmann::json()) == id || row.value("Key", nlohmann::json()) == id) {
            return row;
        }
    }
    throw std::out_of_range(file + " has no row " + id.dump());
}

/// Drops the row of a source whose Entry (or text Key) is id.
inline void RemoveSourceRow(TableSources& sources, const std::string& file, const nlohmann::json& id) {
    nlohmann::json& rows = sources.at(file)["rows"];
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it->value("Entry", nlohmann::json()) == id || it->value("Key", nlohmann::json()) == id) {
            rows.erase(it);
            return;
        }
    }
    throw std::out_of_range(file + " has no row " + id.dump());
}
