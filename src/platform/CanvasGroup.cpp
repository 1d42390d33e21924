/*
 * Works out how faded a widget is by walking up its parents; a group at 0.5 inside another at 0.5
 * gives 0.25.
 */
#include "platform/CanvasGroup.h"

#include <algorithm>

#include "platform/GameObject.h"

void CanvasGroup::Alpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::ChainAlpha(const GameObject* object) {
    float alpha = 1.0f;
    for (; object != nullptr; object = object->Parent()) {
        const auto* group = static_cast<const CanvasGroup*>(object->Drawn(Drawable::Group));
        if (group != nullptr && group->enabled()) {
            alpha *= group->_alpha;
        }
    }
    // Stays 1 for a null object or a chain with no enabled group.
    return alpha;
}
