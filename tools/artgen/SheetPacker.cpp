/*
 * Arranges sprite sizes into rows (shelves) on one sheet. Pack sorts indices instead of the sizes,
 * walks them with a cursor that starts a new row when a cell would cross the width limit, and
 * stores each position under its original index. Width and Height describe the latest Pack call,
 * so read them after it; empty input gives 0 x 0.
 */
#include "SheetPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace artgen {

SheetPacker::SheetPacker(int maxWidth, int padding) : _maxWidth(maxWidth), _padding(padding) {}

std::vector<PackedRect> SheetPacker::Pack(const std::vector<PackedRect>& sizes) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps equal sizes in input order, so the same catalogue gives the same
    // layout.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].h != sizes[b].h) {
            return sizes[a].h > sizes[b].h;
        }
        return sizes[a].w > sizes[b].w;
    });

    std::vector<PackedRect> placed(sizes.size());
    int cursorX = 0;
    int shelfY = 0;
    int shelfH = 0;
    _width = 0;
    for (size_t i : order) {
        int cellW = sizes[i].w + 2 * _padding;
        int cellH = sizes[i].h + 2 * _padding;
        if (cellW > _maxWidth) {
            throw std::runtime_error("sprite of width " + std::to_string(sizes[i].w) +
                                     " does not fit a sheet " + std::to_string(_maxWidth) + " px wide");
        }
        // With a limit of 100 and padding 2, sprites 40 wide take cells of 44: two end at 88, and
        // the third would reach 132, so it opens a new row.
        if (cursorX + cellW > _maxWidth) {
            shelfY += shelfH;
            cursorX = 0;
            shelfH = 0;
        }
        placed[i] = {cursorX + _padding, shelfY + _padding, sizes[i].w, sizes[i].h};
        cursorX += cellW;
        shelfH = std::max(shelfH, cellH);
        _width = std::max(_width, cursorX);
    }
    _height = shelfY + shelfH;
    return placed;
}

}  // namespace artgen
