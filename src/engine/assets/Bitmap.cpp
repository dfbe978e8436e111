/*
 * Converts between encoded images and blocks of RGBA pixels, and works on such blocks. Row 0 of a
 * bitmap is its bottom row while SDL's surfaces run from the top down, so decoding and encoding
 * both turn the rows over. Decoded sizes are checked against `Bitmap::maxSide`, and failures of
 * SDL are thrown as `AssetError`. Surfaces and streams sit in owning pointers, so that they are
 * released when something throws.
 */
#include "engine/assets/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/assets/Asset.h"
#include "engine/core/Numbers.h"

namespace cb {

namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
using Stream = std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)>;

// Takes ownership of what an SDL call has just returned. The error text is read at once, before
// another call can replace it.
Surface checked(SDL_Surface* surface) {
    if (!surface) throw AssetError(fmt::format("bad image: {}", SDL_GetError()));
    return {surface, &SDL_FreeSurface};
}

// The stream reads the caller's bytes in place, so they must outlive it. SDL gives no stream for a
// length of 0.
Stream streamOf(std::string_view bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), saturate(std::ssize(bytes)));
    if (!stream) throw AssetError("bad image: it is empty");
    return {stream, &SDL_RWclose};
}

void checkSides(int64_t width, int64_t height) {
    if (std::min(width, height) < 1 || std::max(width, height) > Bitmap::maxSide) {
        throw AssetError(fmt::format("bad image: it is {} by {} pixels", width, height));
    }
}

/// Before the decoder sets memory aside for whatever the header claims.
void checkPngHeader(std::string_view bytes) {
    // The signature takes 8 bytes, and the length and type of the first chunk 4 each, so the width
    // starts at 8 + 4 + 4 = 16 and the height 4 bytes later.
    constexpr size_t widthOffset = 16, heightOffset = 20, headerLength = 24;
    if (bytes.size() < headerLength || !bytes.starts_with("\x89PNG")) throw AssetError("bad image: not a PNG file");
    const auto numberAt = [&](size_t offset) {
        uint32_t bigEndian = 0;
        // Copied rather than read through a cast pointer, since the text need not be aligned for a
        // 32-bit number.
        std::memcpy(&bigEndian, bytes.data() + offset, sizeof bigEndian);
        return SDL_SwapBE32(bigEndian);
    };
    checkSides(numberAt(widthOffset), numberAt(heightOffset));
}

Bitmap toBitmap(const Surface& decoded) {
    checkSides(decoded->w, decoded->h);
    Surface converted(nullptr, &SDL_FreeSurface);
    const SDL_Surface* surface = decoded.get();
    // Pixels that already have the right layout are copied straight from the decoded surface;
    // otherwise `converted` keeps the new surface alive until the copy is done.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted = checked(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        surface = converted.get();
    }
    // Its rows run from the top down.
    Bitmap bitmap(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y) {
        // A surface's rows can be padded, so each is found by the pitch and copied on its own.
        // With a height of 3, y = 0 takes the surface's row 2.
        const auto* row =
            static_cast<const std::byte*>(surface->pixels) + ptrdiff_t{surface->pitch} * (surface->h - 1 - y);
        std::memcpy(&bitmap.at(0, y), row, sizeof(Color32) * surface->w);
    }
    return bitmap;
}

// SDL calls this to write. The target string travels in the stream's user data, and returning the
// full count reports success.
size_t appendToText(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(bytes), size * count);
    return count;
}

}  // namespace

Color32 Color32::from(const Color& color) {
    // The added 0.5 rounds to the nearest step: a channel of 0.5 gives 127.5 + 0.5 = 128.
    const auto byte = [](float channel) { return toInt<uint8_t>(channel * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// Sides out of range are clamped, not refused, so a negative one gives a bitmap without pixels.
// The pixel count is taken from the clamped members, which therefore have to be declared before
// `_pixels`.
Bitmap::Bitmap(int width, int height, Color32 fill)
    : _width(std::clamp(width, 0, maxSide)),
      _height(std::clamp(height, 0, maxSide)),
      _pixels(static_cast<size_t>(_width) * _height, fill) {}

Bitmap Bitmap::decodePng(std::string_view bytes) {
    checkPngHeader(bytes);
    return toBitmap(checked(IMG_LoadPNG_RW(streamOf(bytes).get())));
}

Bitmap Bitmap::drawSvg(std::string_view text, float scale) {
    const Surface natural = checked(IMG_LoadSVG_RW(streamOf(text).get()));
    if (scale == 1) return toBitmap(natural);

    const int width = roundToInt(natural->w * scale);
    checkSides(width, roundToInt(natural->h * scale));
    // Drawn anew from the text instead of stretching the first picture, so that edges stay sharp.
    // A height of 0 lets SDL_image derive it from the width.
    return toBitmap(checked(IMG_LoadSizedSVG_RW(streamOf(text).get(), width, 0)));
}

std::string Bitmap::encodePng() const {
    checkSides(_width, _height);
    Bitmap topDown = *this;
    topDown.flipVertically();
    // The surface borrows the pixels of `topDown`, which must stay in place until the PNG is
    // written.
    const Surface surface = checked(SDL_CreateRGBSurfaceWithFormatFrom(
        topDown.data(), _width, _height, 32, _width * int{sizeof(Color32)}, SDL_PIXELFORMAT_RGBA32));

    std::string png;
    SDL_RWops stream{};
    stream.write = &appendToText;
    stream.hidden.unknown.data1 = &png;
    // The 0 keeps SDL_image from closing the stream, which lives on the stack and has no close
    // function.
    if (IMG_SavePNG_RW(surface.get(), &stream, 0) != 0) throw AssetError(SDL_GetError());
    return png;
}

Bitmap Bitmap::extruded(int margin) const {
    Bitmap framed(_width + 2 * margin, _height + 2 * margin);
    if (empty()) return framed;
    for (int y = 0; y < framed._height; ++y) {
        // Rows in the margin repeat the nearest edge row: with a margin of 2 and a height of 4, y
        // from 0 to 2 reads row 0 and y from 5 to 7 reads row 3.
        const Color32* from = data() + static_cast<size_t>(std::clamp(y - margin, 0, _height - 1)) * _width;
        Color32* to = std::fill_n(&framed.at(0, y), margin, from[0]);
        to = std::copy_n(from, _width, to);
        std::fill_n(to, margin, from[_width - 1]);
    }
    return framed;
}

// Nothing is clipped: the whole source must fit into this bitmap with its bottom left corner at x,
// y.
void Bitmap::paste(const Bitmap& source, int x, int y) {
    for (int row = 0; row < source._height; ++row) {
        std::copy_n(source.data() + static_cast<size_t>(row) * source._width, source._width, &at(x, y + row));
    }
}

void Bitmap::premultiplyAlpha() {
    for (Color32& pixel : _pixels) {
        // Adding 127 rounds to the nearest: 3 at alpha 128 gives (384 + 127) / 255 = 2, where
        // plain division would give 1. Alpha 255 leaves a channel as it is.
        pixel.r = static_cast<uint8_t>((pixel.r * pixel.a + 127) / 255);
        pixel.g = static_cast<uint8_t>((pixel.g * pixel.a + 127) / 255);
        pixel.b = static_cast<uint8_t>((pixel.b * pixel.a + 127) / 255);
    }
}

void Bitmap::flipVertically() {
    if (empty()) return;
    // Stops at half the height, or the rows would be swapped back. Of 5 rows, 0 changes with 4 and
    // 1 with 3, and the middle one stays.
    for (int y = 0; y < _height / 2; ++y) std::swap_ranges(&at(0, y), &at(0, y) + _width, &at(0, _height - 1 - y));
}

}  // namespace cb
