/*
 * Tints one cell of a grid column, its button image and its label alike. Row and state are both
 * checked before any widget is touched, and a missing button, image or label is skipped without
 * holding back the other.
 */
#include "ui/EvolutionItemCtrl.h"

#include "core/CC.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace {

constexpr Color CYAN{0.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void EvolutionItemCtrl::SetState(int32_t row, int32_t state) {
    // The row indexes fixed-size arrays, so EVOLUTION_ROW - 1 is the last one accepted.
    if (row < 0 || row >= World::EVOLUTION_ROW) {
        return;
    }
    Color color;
    switch (state) {
        case STATE_LOCKED:
            color = CC::DARK_GRAY;
            break;
        case STATE_AVAILABLE:
            color = Colors::White;
            break;
        case STATE_EVOLVED:
            color = CYAN;
            break;
        default:
            return;
    }
    const auto index = static_cast<size_t>(row);
    if (Button* button = EvolutionButton[index]) {
        if (auto* image = button->gameObject()->GetComponent<Image>()) {
            image->Color(color);
        }
    }
    if (Text* label = DescText[index]) {
        label->Color(color);
    }
}
