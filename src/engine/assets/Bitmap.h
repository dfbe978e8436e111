#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace cb {

/// A colour in bytes. Starts as opaque white.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    /// Clamps each channel.
    static Color32 from(const Color& color);
    Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    bool operator==(const Color32&) const = default;
};

/// Pixels in memory. Like the screen, it has its origin at the bottom left.
class Bitmap {
public:
    static constexpr int maxSide = 8192;

    Bitmap() = default;
    /// Sides are clamped to 0..`maxSide`.
    Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// These three throw `AssetError`. A drawing comes out at `scale` times its own size.
    static Bitmap decodePng(std::string_view bytes);
    static Bitmap drawSvg(std::string_view text, float scale = 1);
    std::string encodePng() const;

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _pixels.empty(); }

    /// The position must lie inside.
    Color32& at(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
    Color32 at(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
    Color32* data() { return _pixels.data(); }
    const Color32* data() const { return _pixels.data(); }

    /// A copy framed by repeats of its edge pixels, which keeps filtering from reaching its neighbours on a page.
    /// The frame must fit within `maxSide`.
    Bitmap extruded(int margin) const;
    /// `source` must fit.
    void paste(const Bitmap& source, int x, int y);
    void premultiplyAlpha();
    /// Between this row order and that of image files.
    void flipVertically();

private:
    int _width = 0;
    int _height = 0;
    std::vector<Color32> _pixels;
};

}  // namespace cb
