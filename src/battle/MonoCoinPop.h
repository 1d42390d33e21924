#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

class TextMesh;

/// The "+n" that rises from a tapped brick and fades: the coins that tap paid. Pooled;
/// presentation only.
class MonoCoinPop : public Component {
  public:
    static constexpr float RISE = 0.9f;
    static constexpr float SECONDS = 0.8f;
    static constexpr Color TINT = Color::FromBytes(255, 214, 64, 255);

    /// The label, set by the template (observed).
    TextMesh* Label = nullptr;

    /// Shows coins and starts rising from the object's position.
    void Play(int64_t coins);

    void OnSpawn() override;
    void OnDespawn() override;

  private:
    bool _recycled = false;
};
