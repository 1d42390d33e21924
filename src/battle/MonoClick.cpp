/*
 * Doubles the given radius for the inherited Play: 1.5 plays at 3.
 */
#include "battle/MonoClick.h"

void MonoClick::Init(float radius) {
    Play(2.0f * radius, Colors::White);
}
