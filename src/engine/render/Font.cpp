#include "engine/render/Font.h"

#include <algorithm>
#include <array>
#include <map>

#include <SDL_ttf.h>
#include <fmt/format.h>

#include "engine/core/Console.h"

namespace cb {

namespace {

constexpr const char* fontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// Large enough for measures in whole pixels to be exact.
constexpr int measuringSize = 1024;
/// Pictures are made at these sizes only, so a text that grows or shrinks does not make new ones in every frame.
constexpr std::array pictureSizes = {12, 16, 20, 24, 32, 40, 48, 64, 96, 128};

int pictureSizeFor(float pixelSize) {
    return *std::find_if(pictureSizes.begin(), pictureSizes.end() - 1,
                         [&](int size) { return static_cast<float>(size) >= pixelSize; });
}

/// With a transparent pixel on every side, for the filter to fade into.
Bitmap toFramedBitmap(const SDL_Surface& surface) {
    Bitmap bitmap(surface.w + 2, surface.h + 2);
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const uint32_t*>(surface.pixels) + y * surface.pitch / sizeof(uint32_t);
        for (int x = 0; x < surface.w; ++x) bitmap.at(x + 1, surface.h - y) = {.a = uint8_t(row[x] >> 24)};
    }
    return bitmap;
}

}  // namespace

/// The font file, opened once for each size and weight.
class Font::Face {
public:
    Face() { TTF_Init(); }

    ~Face() {
        for (const auto& [key, font] : _fonts) TTF_CloseFont(font);
        TTF_Quit();
    }

    /// Null when the file is missing.
    TTF_Font* at(int size, bool bold = false) {
        const auto [entry, isNew] = _fonts.try_emplace({size, bold});
        if (isNew) entry->second = TTF_OpenFont(fontFile, size);
        if (isNew && entry->second) {
            TTF_SetFontHinting(entry->second, TTF_HINTING_NONE);
            TTF_SetFontStyle(entry->second, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        }
        return entry->second;
    }

    Glyph draw(char32_t character, int size, bool bold) {
        TTF_Font* font = at(size, bold);
        int left = 0, right = 0, top = 0;
        if (!font || TTF_GlyphMetrics32(font, character, &left, &right, nullptr, &top, nullptr) != 0) return {};
        if (character <= ' ' || right <= left) return {};

        const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
            TTF_RenderGlyph32_Blended(font, character, {255, 255, 255, 255}), &SDL_FreeSurface);
        if (!surface) return {};

        // The surface is as high as a line and starts at the pen, unless the character reaches out of that box.
        const auto texture = std::make_shared<Texture>(toFramedBitmap(*surface));
        const Vec2 corner(std::min(left, 0) - 1, std::max(top, TTF_FontAscent(font)) - surface->h - 1);
        const auto em = static_cast<float>(size);
        return {texture, {corner.x / em, corner.y / em, texture->size().x / em, texture->size().y / em}};
    }

private:
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
};

Font& Font::instance() {
    static Font font;
    return font;
}

Font::Font() : _face(std::make_unique<Face>()) {
    if (TTF_Font* font = _face->at(measuringSize)) {
        _ascent = static_cast<float>(TTF_FontAscent(font)) / measuringSize;
        _lineHeight = static_cast<float>(TTF_FontHeight(font)) / measuringSize;
    } else {
        Console::warn(fmt::format("No text will be drawn: the font {} is missing", fontFile));
    }
}

Font::~Font() = default;

float Font::advance(char32_t character) {
    const auto [entry, isNew] = _advances.try_emplace(character);
    if (isNew) {
        int pixels = measuringSize / 2;
        if (TTF_Font* font = _face->at(measuringSize)) {
            TTF_GlyphMetrics32(font, character, nullptr, nullptr, nullptr, nullptr, &pixels);
        }
        entry->second = static_cast<float>(pixels) / measuringSize;
    }
    return entry->second;
}

const Font::Glyph& Font::glyph(char32_t character, float pixelSize, bool bold) {
    const int size = pictureSizeFor(pixelSize);
    const auto [entry, isNew] = _glyphs.try_emplace(uint64_t{character} << 32 | size << 1 | int{bold});
    if (isNew) entry->second = _face->draw(character, size, bold);
    return entry->second;
}

}  // namespace cb
