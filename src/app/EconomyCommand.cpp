/*
 * Loads the game's tables and prints what the World price and value rules give for a range of
 * levels, as two CSV blocks split by a blank line. The tables must be parsed before any rule is
 * asked, since the rules take no table argument. A missing file or a stopped parse ends the run
 * before the first CSV line is written, so out holds no half table in those cases.
 */
#include "app/EconomyCommand.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

#include "core/BallTableData.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "rules/World.h"
#include "util/GameHelper.h"

namespace {

/// A price column pair: the number and its on-screen form.
std::string PriceCells(int64_t price) {
    // One call fills two columns, which is why the row formats below have fewer placeholders than
    // their headers have names: seven placeholders give ten columns.
    return fmt::format("{},{}", price, GameHelper::ShortNumber(price));
}

}  // namespace

int RunEconomyCommand(const std::string& assetsDir, int levels, std::ostream& out, std::ostream& err) {
    std::string path = (std::filesystem::path(assetsDir) / "AllTables.bytes").string();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // errno is read right after the failed open, before another call can overwrite it.
        err << "brickstorm economy: cannot read " << path << ": " << std::strerror(errno) << '\n';
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command reports a failed parse itself, in one line; the parse's own log would repeat it.
    spdlog::level::level_enum level = spdlog::get_level();
    // The level is global to spdlog, so the previous value is put back straight after the parse.
    spdlog::set_level(spdlog::level::off);
    TableDataManager::Parse(bytes);
    spdlog::set_level(level);
    // Parse reports trouble through LastError, so an empty string here means it ran through.
    if (!TableDataManager::LastError().empty()) {
        err << "brickstorm economy: " << path << ": " << TableDataManager::LastError() << '\n';
        return 1;
    }

    out << "entry,level,ball_cost,ball_cost_short,power_value,power_cost,power_cost_short,"
           "prime_value,prime_cost,prime_cost_short\n";
    for (const BallTableData* row : TableDataManager::GetRows<BallTableData>(TableDataSheet::Ball)) {
        int32_t entry = row->Entry();
        for (int32_t level = 1; level <= levels; ++level) {
            // Values belong to the level of the row, upgrade prices to the step after it. The row
            // for level 1 shows the ball price with 0 owned, the power at level 1 and the cost of
            // reaching level 2.
            out << fmt::format(
                "{},{},{},{},{},{},{}\n", entry, level, PriceCells(World::BallCost(entry, level - 1)),
                World::BallPowerValue(entry, level), PriceCells(World::BallPowerCost(entry, level + 1)),
                World::BallPrimeValue(entry, level), PriceCells(World::BallPrimeCost(entry, level + 1)));
        }
    }

    // The leading newline makes the blank line that separates the blocks. With levels below 1 both
    // blocks consist of their headers alone.
    out << "\nlevel,click_value,click_cost,click_cost_short,laser_value,laser_cost,laser_cost_short\n";
    for (int32_t level = 1; level <= levels; ++level) {
        out << fmt::format("{},{},{},{},{}\n", level, World::ClickPowerValue(level),
                           PriceCells(World::ClickPowerCost(level + 1)), World::LaserPowerValue(level),
                           PriceCells(World::LaserPowerCost(level + 1)));
    }
    return 0;
}
