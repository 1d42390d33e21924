#pragma once

#include "platform/Component.h"

class BoxCollider2D;
class SpriteRenderer;

/// One of the four walls: a picture and a box collider of its length along its local x axis.
class MonoWall : public Component {
  public:
    static constexpr float THICK = 0.32f;

    void Awake() override;

    float Length() const { return _length; }
    /// Stores the length and sizes the picture and the collider to it.
    void Length(float length);
    float Thick() const { return THICK; }

  private:
    SpriteRenderer* _renderer = nullptr;
    BoxCollider2D* _collider = nullptr;
    float _length = 0.0f;
};
