/*
 * Fills an ability record; Timer keeps its default of 0.
 */
#include "battle/Ability.h"

#include <utility>

Ability::Ability(int32_t entry, int32_t value, std::string icon)
    : Entry(entry), Value(value), Icon(std::move(icon)) {}
