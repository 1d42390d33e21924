#pragma once

#include <string>

/// The folder of built assets: the one given, or else the assets/ folder the build put beside the
/// binary, or else the one installed with it (BRICKSTORM_INSTALLED_ASSETS, relative to the binary's
/// folder: share/brickstorm under the same prefix). Throws std::runtime_error when there is none.
std::string ResolveAssetsDir(const std::string& given);
