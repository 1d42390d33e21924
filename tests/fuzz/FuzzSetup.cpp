/*
 * Puts process-wide state in place for the fuzz targets: a silent spdlog, a virtual clock and the
 * built tables. Both functions return true so a target can run them once, as the initialiser of a
 * static local.
 */
#include "fuzz/FuzzSetup.h"

#include <spdlog/spdlog.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/TableDataManager.h"
#include "core/UpgradeReach.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "rules/WorldReach.h"

bool FuzzSetup::Quiet() {
    spdlog::set_level(spdlog::level::off);
    Device::SetClock(std::make_unique<VirtualClock>(LocalTime::FromCalendar(2026, 3, 1, 10, 0, 0)));
    return true;
}

bool FuzzSetup::GameTables() {
    // If the file does not open, Parse receives an empty vector.
    std::ifstream file(std::string(BRICKSTORM_TEST_ASSETS) + "/AllTables.bytes", std::ios::binary);
    TableDataManager::Parse(
        std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    // As at the game's start-up: loaded saves are held to the rules' reach.
    UpgradeReach::Use(&WorldReach::Instance());
    return true;
}
