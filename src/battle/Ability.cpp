/*
 * Builds an ability, moving the icon string in, and maps entry numbers to fixed names; an unlisted
 * number such as 7 gives an empty string, not null.
 */
#include "battle/Ability.h"

#include <utility>

Ability::Ability(int32_t entry, int32_t value, std::string icon)
    : Entry(entry), Value(value), Icon(std::move(icon)) {}

const char* Ability::Name(int32_t entry) {
    switch (entry) {
        case Mirror:
            return "Mirror";
        case Cure:
            return "Cure";
        case Limit:
            return "Limit";
        case Freeze:
            return "Freeze";
        case Shield:
            return "Shield";
        case Wind:
            return "Wind";
        default:
            return "";
    }
}
