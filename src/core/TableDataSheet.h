#pragma once

#include <string>

/// Sheet names of the table file; each is the name of the row type the sheet holds.
struct TableDataSheet {
    static inline const std::string Localization = "LocalizationTableData";
    static inline const std::string Ball = "BallTableData";
    static inline const std::string Talent = "TalentTableData";
    static inline const std::string Boss = "BossTableData";
    static inline const std::string Evolution = "EvolutionTableData";
    static inline const std::string Achievement = "AchievementTableData";
};
