#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace artgen {

/// Every sprite name the tables ask for: each string member called "Icon", at any depth, of every
/// *.json file in `tablesDir`. Maps the name to the first file that uses it. Throws std::runtime_error
/// when the folder or a file cannot be read or parsed.
std::map<std::string, std::string> CollectTableIcons(const std::filesystem::path& tablesDir);

}  // namespace artgen
