/*
 * Plays a tip's short life: Init sets the text, sizes the optional plate to the estimated words,
 * and starts a rise and fade tied to the tip's own object, which the end of the sequence destroys.
 */
#include "ui/FloatingTipsCtrl.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TweenManager.h"
#include "platform/UiTween.h"

void FloatingTipsCtrl::Init(const std::string& text, Vector2 start) {
    Tips->Value(text);
    auto* rect = gameObject()->GetComponent<RectTransform>();
    rect->AnchoredPosition(start);
    GameObject* self = gameObject();
    Sequence sequence = TweenManager::CreateSequence(self);
    // Joined fades run alongside the rise: they end at 0.4 + 0.5 = 0.9 s, after the 0.6 s move,
    // and so set the length.
    sequence.Append(UiTween::AnchorPos(rect, start + END_OFFSET, MOVE_DURATION).SetEase(Ease::OutExpo))
        .Join(UiTween::Fade(Tips, 0.0f, FADE_DURATION).SetDelay(FADE_DELAY));
    if (Plate != nullptr) {
        const float room = rect->Size().x - 2.0f * PLATE_PADDING.x;
        const float words = ApproximateWidth(text, Tips->FontSize());
        // With room 200, ten Latin letters at size 40 measure 240, so 240 / 200 rounds up to 2
        // lines and a height of 2 × 40 × 1.25 + 48 = 148.
        const float lines = std::max(1.0f, std::ceil(words / room));
        const float height = lines * Tips->FontSize() * LINE_HEIGHT + 2.0f * PLATE_PADDING.y;
        rect->SizeDelta({rect->SizeDelta().x, height});
        Plate->Rect()->SizeDelta({std::min(words, room) + 2.0f * PLATE_PADDING.x, height});
        sequence.Join(UiTween::Fade(Plate, 0.0f, FADE_DURATION).SetDelay(FADE_DELAY));
    }
    sequence.OnComplete([self] { GameObject::Destroy(self); });
}

float FloatingTipsCtrl::ApproximateWidth(const std::string& text, float fontSize) {
    float width = 0.0f;
    for (unsigned char byte : text) {
        // Continuation bytes belong to the letter before; one- and two-byte letters are narrow.
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        width += byte >= 0xE0 ? fontSize : fontSize * 0.6f;
    }
    return width;
}
