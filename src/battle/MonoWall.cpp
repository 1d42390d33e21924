/*
 * Finds the wall's sprite and box collider in Awake and sizes both together, so Awake must run
 * before Length.
 */
#include "battle/MonoWall.h"

#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

void MonoWall::Awake() {
    _renderer = gameObject()->GetComponent<SpriteRenderer>();
    _collider = gameObject()->GetComponent<BoxCollider2D>();
}

void MonoWall::Length(float length) {
    _length = length;
    _renderer->Size({length, THICK});
    _collider->Size({length, THICK});
}
