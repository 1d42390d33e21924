#pragma once

#include "platform/Math.h"
#include "platform/Tween.h"

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

/// Widget tweens on top of the TweenManager, each targeting the widget's object (killed with
/// it). Start values are read when the tween starts.
namespace UiTween {

Tween AnchorPos(RectTransform* rect, Vector2 to, float duration);
Tween SizeDelta(RectTransform* rect, Vector2 to, float duration);
/// The alpha of a graphic's colour (a Text or an Image).
Tween Fade(Graphic* graphic, float to, float duration);
Tween Fade(CanvasGroup* group, float to, float duration);
Tween Fill(Image* image, float to, float duration);

}  // namespace UiTween
