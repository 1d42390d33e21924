#pragma once

#include "platform/Math.h"

/// The colour catalogue of the pages and of the texts on the field, given as 8-bit RGBA.
struct CC {
    /// A tab or evolution cell whose page or skill is out of reach.
    static constexpr Color DARK_GRAY = Color::FromBytes(85, 85, 85, 255);
    /// The label of a tab whose page is hidden: light enough to read on its dark grey plate.
    static constexpr Color TAB_IDLE_LABEL = Color::FromBytes(176, 186, 208, 255);
    /// A buy button whose price is out of reach: dimmed, still pressable.
    static constexpr Color UNAFFORDABLE = Color::FromBytes(120, 120, 130, 255);
    /// Affordability bar while the price is not yet held.
    static constexpr Color COST_LACK = Color::FromBytes(0, 255, 0, 80);
    /// Affordability bar once the price is held.
    static constexpr Color COST_FULL = Color::FromBytes(0, 255, 0, 160);
    /// Boss percentages below 100.
    static constexpr Color RED_GRAY = Color::FromBytes(255, 64, 64, 255);
    /// Boss percentages of 100 or more.
    static constexpr Color GREEN_GRAY = Color::FromBytes(64, 255, 64, 255);
};
