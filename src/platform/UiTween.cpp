/*
 * Builds each widget tween from a getter and a setter on the widget and hands both to
 * TweenManager::To, which starts playing it. The lambdas hold the bare widget pointer, so the
 * widget's own object is passed as the target: the manager drops the tween once that object is
 * destroyed, before a lambda could use the pointer again.
 */
#include "platform/UiTween.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/TweenManager.h"

namespace UiTween {

Tween AnchorPos(RectTransform* rect, Vector2 to, float duration) {
    // The explicit std::function types select the Vector2 getter form of To among its overloads.
    return TweenManager::To(
        rect->gameObject(), std::function<Vector2()>([rect] { return rect->AnchoredPosition(); }),
        std::function<void(Vector2)>([rect](Vector2 value) { rect->AnchoredPosition(value); }), to, duration);
}

Tween SizeDelta(RectTransform* rect, Vector2 to, float duration) {
    return TweenManager::To(
        rect->gameObject(), std::function<Vector2()>([rect] { return rect->SizeDelta(); }),
        std::function<void(Vector2)>([rect](Vector2 value) { rect->SizeDelta(value); }), to, duration);
}

Tween Fade(Graphic* graphic, float to, float duration) {
    return TweenManager::To(graphic->gameObject(),
                            std::function<float()>([graphic] { return graphic->Color().a; }),
                            std::function<void(float)>([graphic](float alpha) {
                                // The colour is read afresh at each step and only its alpha
                                // replaced, so a tint changed during the fade is kept.
                                Color color = graphic->Color();
                                color.a = alpha;
                                graphic->Color(color);
                            }),
                            to, duration);
}

Tween Fade(CanvasGroup* group, float to, float duration) {
    return TweenManager::To(group->gameObject(), std::function<float()>([group] { return group->Alpha(); }),
                            std::function<void(float)>([group](float alpha) { group->Alpha(alpha); }), to,
                            duration);
}

Tween Fill(Image* image, float to, float duration) {
    return TweenManager::To(
        image->gameObject(), std::function<float()>([image] { return image->FillAmount(); }),
        std::function<void(float)>([image](float amount) { image->FillAmount(amount); }), to, duration);
}

}  // namespace UiTween
