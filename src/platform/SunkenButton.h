#pragma once

#include "platform/Button.h"
#include "platform/Math.h"

/// A button that sinks while pressed: its object shrinks to SUNKEN_SCALE of its scale at the
/// press and gets that scale back at the release.
class SunkenButton : public Button {
  public:
    static constexpr float SUNKEN_SCALE = 0.96f;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

  private:
    Vector3 _localScale{1.0f, 1.0f, 1.0f};  ///< the local scale at the last press
};
