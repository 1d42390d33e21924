#pragma once

#include <iosfwd>
#include <string>

/// Prints the price and value curves of the tables in assetsDir/AllTables.bytes as CSV, levels
/// 1..levels: first per ball kind (next-ball price with level - 1 balls owned, power and prime
/// values at the level and the price of their next level), then taps and lasers. Every price
/// also in its short form. Returns 0, or 1 after one line on err when the file is missing or
/// its parse stopped early.
int RunEconomyCommand(const std::string& assetsDir, int levels, std::ostream& out, std::ostream& err);
