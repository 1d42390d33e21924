#pragma once

#include <string>

/// Sends the game's debug log to brickstorm.log beside the save database (the player's default
/// one when savePath is empty), so the terminal shows only what a command reports itself.
/// Falls back to standard error when that file cannot be opened. The save's folder is made when
/// missing, unless makeFolder is false (commands that refuse a save that is not there).
void InitLogging(const std::string& savePath, bool makeFolder = true);
