/*
 * Attaches a highlight frame to a control and shrinks it to fit, then removes it. The target must
 * not be null.
 */
#include "ui/FeaturePromptCtrl.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UiTween.h"

void FeaturePromptCtrl::Init(RectTransform* target) {
    GameObject* self = gameObject();
    self->SetParent(target->gameObject(), false);
    auto* rect = self->GetComponent<RectTransform>();
    Vector2 size = target->Size();
    // A target 200 wide gets a frame that starts at 300.
    rect->SizeDelta(size * START_SIZE_FACTOR);
    UiTween::SizeDelta(rect, size, DURATION).OnComplete([self] { GameObject::Destroy(self); });
}
