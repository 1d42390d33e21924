#pragma once

#include <string>

/// The checks the parsed tables must pass before the game may start: every sheet and row the game
/// looks up exists, every number lies in the range play can handle, every text key a row names is
/// defined.
struct TableDataCheck {
    /// "" when the parsed tables are fit to play, else one line naming sheet, row and column of
    /// the first fault.
    static std::string Check();
    /// "" when every sprite a row names (the Icon of balls, bosses, talents and quests) is in the
    /// indexed sheet AllSheet.png, else one line naming sheet, row and column of the first missing
    /// one.
    static std::string CheckSprites();
};
