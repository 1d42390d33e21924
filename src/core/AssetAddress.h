#pragma once

/// Addresses of the single assets the boot loads.
namespace AssetAddress {
inline constexpr const char* AllTables = "AllTables.bytes";
inline constexpr const char* AllSheet = "AllSheet.png";
}  // namespace AssetAddress
