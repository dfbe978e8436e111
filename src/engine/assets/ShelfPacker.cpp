/*
 * Packs rectangles into shelves stacked upwards, each filled from left to right. A shelf's height
 * is fixed by the rectangle that opened it, and nothing placed is moved later.
 */
#include "engine/assets/ShelfPacker.h"

#include <utility>

namespace cb {

std::optional<ShelfPacker::Place> ShelfPacker::add(int width, int height) {
    Shelf* lowest = nullptr;
    for (Shelf& shelf : _shelves) {
        // A rectangle that ends exactly at the page's edge still fits.
        const bool fits = height <= shelf.height && shelf.usedWidth + width <= _width;
        if (fits && (!lowest || shelf.height < lowest->height)) lowest = &shelf;
    }

    // A height of 10 takes a shelf of up to 20 at once. With only a shelf of 30 it opens a new
    // one, and falls back on the 30 when the page has no height left.
    const bool isSnug = lowest && lowest->height <= 2 * height;
    if (!isSnug && width <= _width && usedHeight() + height <= _height) {
        lowest = &_shelves.emplace_back(Shelf{usedHeight(), height});
    }
    if (!lowest) return std::nullopt;
    // `exchange` yields the old `usedWidth`, which is the new rectangle's left edge.
    return Place{std::exchange(lowest->usedWidth, lowest->usedWidth + width), lowest->y};
}

}  // namespace cb
