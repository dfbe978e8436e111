#pragma once

#include <optional>
#include <vector>

namespace cb {

/// Finds room for rectangles on a page, in rows from the bottom up. It wastes least when they come tallest first.
class ShelfPacker {
public:
    struct Place {
        int x, y;
    };

    ShelfPacker(int width, int height) : _width(width), _height(height) {}

    /// Nothing when there is no room.
    std::optional<Place> add(int width, int height);
    int usedHeight() const { return _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height; }

private:
    struct Shelf {
        int y, height;
        int usedWidth = 0;
    };

    int _width;
    int _height;
    std::vector<Shelf> _shelves;
};

}  // namespace cb
