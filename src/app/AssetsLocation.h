#pragma once

#include <string>

/// The folder of built assets: the one given, or else the assets/ folder the build put beside the
/// binary, or else the installed one. Throws std::runtime_error when the folder does not exist.
std::string ResolveAssetsDir(const std::string& given);
