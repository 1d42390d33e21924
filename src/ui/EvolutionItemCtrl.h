#pragma once

#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "rules/World.h"

class Button;
class Text;

/// One column of the evolution grid: a button per row with the skill's name on it, tinted by
/// the cell's state.
class EvolutionItemCtrl : public Component {
  public:
    /// The cell's skill waits for the one above it.
    static constexpr int32_t STATE_LOCKED = -1;
    static constexpr int32_t STATE_AVAILABLE = 0;
    static constexpr int32_t STATE_EVOLVED = 1;

    /// The widgets of the column, row 0 at the top (observed; the column's object tree owns them).
    std::array<Text*, World::EVOLUTION_ROW> DescText{};
    std::array<Button*, World::EVOLUTION_ROW> EvolutionButton{};

    /// Tints the button and label of row: grey when locked, white when available, cyan when
    /// evolved; any other state or row changes nothing.
    void SetState(int32_t row, int32_t state);
};
