#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "screens/UiKit.h"

class GameObject;

/// Lays its children out in a grid of cells, in child order, left to right then top down. Rows
/// that the pages add later are placed when the count of children changes.
class RowGrid : public Component {
  public:
    int32_t Columns = 1;
    Vector2 Cell;
    /// Space between cells, across and down.
    float Gap = 0.0f;

    /// A new object named name at place under parent, laying out its children in columns.
    static GameObject* Add(GameObject* parent, const std::string& name, const UiKit::Place& place,
                           int32_t columns, Vector2 cell, float gap);

    void Start() override { Arrange(); }
    void FixedUpdate() override { Arrange(); }
    void Update(float) override { Arrange(); }

  private:
    void Arrange();

    size_t _arranged = 0;
};
