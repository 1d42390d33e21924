#include "ui/FloatingTipsCtrl.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TweenManager.h"
#include "platform/UiTween.h"

void FloatingTipsCtrl::Init(const std::string& text, Vector2 start) {
    Tips->Value(text);
    auto* rect = gameObject()->GetComponent<RectTransform>();
    rect->AnchoredPosition(start);
    GameObject* self = gameObject();
    TweenManager::CreateSequence(self)
        .Append(UiTween::AnchorPos(rect, start + END_OFFSET, MOVE_DURATION).SetEase(Ease::OutExpo))
        .Join(UiTween::Fade(Tips, 0.0f, FADE_DURATION).SetDelay(FADE_DELAY))
        .OnComplete([self] { GameObject::Destroy(self); });
}
