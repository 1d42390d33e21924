/*
 * Places children by index in a fixed grid, redoing the work from Start and the update calls only
 * when the child count differs from the last one handled.
 */
#include "screens/RowGrid.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

GameObject* RowGrid::Add(GameObject* parent, const std::string& name, const UiKit::Place& place,
                         int32_t columns, Vector2 cell, float gap) {
    // The new object has no children yet, so an Arrange before these fields are set would move
    // nothing.
    GameObject* grid = UiKit::MakeRect(parent, name, place)->gameObject();
    auto* layout = grid->AddComponent<RowGrid>();
    layout->Columns = columns;
    layout->Cell = cell;
    layout->Gap = gap;
    return grid;
}

void RowGrid::Arrange() {
    const auto& children = gameObject()->Children();
    if (children.size() == _arranged) {
        return;
    }
    _arranged = children.size();
    for (size_t i = 0; i < children.size(); ++i) {
        auto* rect = children[i]->GetComponent<RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        // Columns must not be zero. With 2 columns, 100 × 50 cells and gap 10, child 3 lands at
        // (110, -60).
        const auto column = static_cast<float>(i % static_cast<size_t>(Columns));
        const auto row = static_cast<float>(i / static_cast<size_t>(Columns));
        rect->AnchorMin(UiKit::TOP_LEFT.min);
        rect->AnchorMax(UiKit::TOP_LEFT.max);
        rect->Pivot(UiKit::TOP_LEFT.pivot);
        rect->AnchoredPosition({column * (Cell.x + Gap), -row * (Cell.y + Gap)});
        rect->SizeDelta(Cell);
    }
}
