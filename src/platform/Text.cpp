/*
 * Switches the raycast target off at construction, whatever Graphic starts with.
 */
#include "platform/Text.h"

Text::Text() {
    RaycastTarget(false);
}
