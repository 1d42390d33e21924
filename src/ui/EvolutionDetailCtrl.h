#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

class Button;
class EvolutionTableData;
class Text;

/// The popup of one evolution cell: its name, description and medal price, a prompt that says
/// why it cannot be bought, and the Evolute button that buys it.
class EvolutionDetailCtrl : public Component {
  public:
    /// The cost line of a cell that costs no medals.
    static constexpr const char* FREE_KEY = "sk_free";
    static constexpr Color EVOLVED_COLOR{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Color NOT_ENOUGH_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Color LOCKED_COLOR = Color::FromBytes(255, 235, 4, 255);

    /// The widgets of the popup (observed; the popup's object tree owns them).
    Text* NameText = nullptr;
    Text* DescText = nullptr;
    Text* CostText = nullptr;
    Text* PromptText = nullptr;
    Text* EvoluteText = nullptr;
    Text* CloseText = nullptr;
    Button* EvoluteButton = nullptr;

    void Start() override;

    /// Shows the cell of data (observed; the table store owns it) and how it can be bought.
    void Init(const EvolutionTableData& data);
    /// Buys the skill when it is available and the medals are held, then closes.
    void Evolute();
    /// Plays "UI_Click" and pops this popup from the stack.
    void Close();

    /// Puts the description of data in the current language, with its parameter filled in, into
    /// text; false when the popup's own text should stay (three or more slots, or a bad format).
    static bool Describe(const EvolutionTableData& data, std::string& text);

    const EvolutionTableData* Data() const { return _data; }
    int32_t State() const { return _state; }

  private:
    const EvolutionTableData* _data = nullptr;
    int32_t _state = 0;
};
