#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"

/// The root of a tree of widgets. Its object needs a RectTransform, which it stretches over the
/// whole reference canvas. Widgets are drawn and hit-tested only under an active canvas:
/// canvases in sorting order (creation order among equals), each tree in hierarchy order, later
/// siblings over earlier ones.
class Canvas : public Component {
  public:
    Drawable DrawnAs() const override { return Drawable::Canvas; }
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    ~Canvas() override;

    /// Higher orders draw over lower ones and take pointers first.
    int32_t SortingOrder() const { return _sortingOrder; }
    void SortingOrder(int32_t order) { _sortingOrder = order; }

    /// The game screen: the active canvas drawn first (lowest order, made first among equals),
    /// or null.
    static Canvas* Main();
    /// The active canvases, bottom first.
    static std::vector<Canvas*> InDrawOrder();

    void Awake() override;

  private:
    static std::vector<Canvas*> _canvases;  ///< observed, in creation order

    int32_t _sortingOrder = 0;
};
