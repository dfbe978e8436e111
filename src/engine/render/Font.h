#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"

namespace cb {

/// The one typeface, which covers Latin and CJK. Lengths are in ems: multiply by the font size. It needs no graphics
/// context; where its file is missing, text has plausible measures and draws nothing.
class Font {
public:
    /// A character's picture, white on transparent.
    struct Glyph {
        std::shared_ptr<Texture> texture;  ///< null for a blank
        Rect area;                         ///< from the pen's place on the baseline
    };

    static Font& instance();
    ~Font();

    float ascent() const { return _ascent; }
    float lineHeight() const { return _lineHeight; }
    float advance(char32_t character);

    /// Sharp enough to be shown with that many pixels to the em.
    const Glyph& glyph(char32_t character, float pixelSize, bool bold);

private:
    class Face;

    Font();

    std::unique_ptr<Face> _face;
    float _ascent = 0.9f;
    float _lineHeight = 1.2f;
    std::unordered_map<char32_t, float> _advances;
    std::unordered_map<uint64_t, Glyph> _glyphs;
};

}  // namespace cb
