#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace cb {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    float fontSize = 14;  ///< the em, in the units of the box
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines that are wider than the box: at blanks, between CJK characters, or else anywhere.
    bool wrap = false;
    bool bold = false;
    float lineSpacing = 1;
    bool rich = false;      ///< follows the tags of RichText.h
    bool truncate = false;  ///< leaves out the lines after the first that the box is too low for

    bool operator==(const TextStyle&) const = default;
};

/// Where the characters of a text go. It keeps its storage from one text to the next.
class TextLayout {
public:
    /// The style, as the tags around a letter have changed it.
    struct Look {
        float size;
        bool bold;
        bool italic = false;
        std::optional<Color> color;
    };

    struct Letter {
        char32_t character;
        Look look;
        Vec2 pen;  ///< on the baseline
    };

    /// Aligns UTF-8 `text` in `box`, which it may overflow.
    void set(std::string_view text, const TextStyle& style, Rect box);

    /// The widest line by the height of all lines.
    Vec2 size() const { return _size; }
    int lineCount() const { return static_cast<int>(_lines.size()); }
    const TextStyle& style() const { return _style; }
    const std::vector<Letter>& letters() const { return _letters; }

private:
    struct Line {
        size_t end;  ///< in `_letters`
        float width;
        float em;  ///< its largest letter's
    };

    void breakIntoLines(std::string_view text, float maxWidth);
    void endLine(size_t end);
    size_t lineStart() const { return _lines.empty() ? 0 : _lines.back().end; }
    void measure(float maxHeight);
    void align(Rect box);

    TextStyle _style;
    Vec2 _size;
    std::vector<Letter> _letters;
    std::vector<Line> _lines;
};

}  // namespace cb
