/*
 * Collects the icon names used by the JSON tables of a folder, each mapped to a file that mentions
 * it. CollectTableIcons lists and sorts the files, parses them one by one and hands each document
 * to Walk, which adds to the shared map. A missing folder, an unreadable file or invalid JSON
 * stops the run with an exception.
 */
#include "TableIcons.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace artgen {

namespace {

void Walk(const nlohmann::json& node, const std::string& file, std::map<std::string, std::string>& icons) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "Icon" && value.is_string()) {
                // emplace keeps an existing entry, so an icon used by several tables stays with
                // the first file in sorted order.
                icons.emplace(value.get<std::string>(), file);
            } else {
                // An "Icon" key holding an object or array is searched like any other value; plain
                // values end the recursion.
                Walk(value, file, icons);
            }
        }
    } else if (node.is_array()) {
        for (const auto& item : node) {
            Walk(item, file, icons);
        }
    }
}

}  // namespace

std::map<std::string, std::string> CollectTableIcons(const std::filesystem::path& tablesDir) {
    if (!std::filesystem::is_directory(tablesDir)) {
        throw std::runtime_error("tables folder not found: " + tablesDir.string());
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(tablesDir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the file reported for a shared icon
    // repeatable.
    std::sort(files.begin(), files.end());

    std::map<std::string, std::string> icons;
    for (const auto& path : files) {
        std::ifstream in(path);
        if (!in) {
            throw std::runtime_error("cannot read " + path.string());
        }
        // The false argument turns off parse exceptions: bad input, including an empty file, comes
        // back as a discarded value, so the error below can name the file.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) {
            throw std::runtime_error("not valid JSON: " + path.string());
        }
        Walk(doc, path.filename().string(), icons);
    }
    return icons;
}

}  // namespace artgen
