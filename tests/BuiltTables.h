#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/TableDataManager.h"

/// Parses the table file the build made, so a test sees the game's real rows and texts.
inline void ParseBuiltTables() {
    std::ifstream file(std::string(BRICKSTORM_TEST_ASSETS) + "/AllTables.bytes", std::ios::binary);
    ASSERT_TRUE(file) << "built table file missing";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    TableDataManager::Parse(bytes);
}
