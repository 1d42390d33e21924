/*
 * Effects hang one level above the root, beside the field.
 */
#include "battle/FieldContext.h"

#include "platform/GameObject.h"

GameObject* FieldContext::EffectsParent() const {
    return Root()->Parent();
}
