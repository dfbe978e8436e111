#include "engine/render/TextLayout.h"

#include <algorithm>
#include <limits>

#include "engine/core/Strings.h"
#include "engine/render/Font.h"

namespace cb {

namespace {

bool isCjk(char32_t character) {
    constexpr char32_t firstRadical = 0x2E80;
    return character >= firstRadical;
}

bool mayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view closingMarks = U"，。、！？：；）」』》,.!?:;)";
    return before == ' ' || ((isCjk(before) || isCjk(after)) && closingMarks.find(after) == closingMarks.npos);
}

}  // namespace

void TextLayout::set(std::string_view text, const TextStyle& style, Rect box) {
    _style = style;
    _letters.clear();
    _lines.clear();
    breakIntoLines(text, style.wrap ? box.width : std::numeric_limits<float>::infinity());
    align(box);
}

void TextLayout::breakIntoLines(std::string_view text, float maxWidth) {
    // A box that was sized to its text must still hold it after rounding.
    constexpr float slack = 1.0001f;
    if (text.empty()) return;

    size_t lastBreak = 0;
    while (!text.empty()) {
        const char32_t character = takeCodePoint(text);
        if (character == '\n') endLine(_letters.size());
        if (character < ' ') continue;

        const size_t index = _letters.size();
        const bool startsLine = index == lineStart();
        if (!startsLine && mayBreakBetween(_letters.back().character, character)) lastBreak = index;
        _letters.push_back({character, {startsLine ? 0 : rightEdgeOf(_letters.back()), 0}});
        if (!startsLine && character != ' ' && rightEdgeOf(_letters.back()) > maxWidth * slack) {
            endLine(lastBreak > lineStart() ? lastBreak : index);
        }
    }
    endLine(_letters.size());
}

void TextLayout::endLine(size_t end) {
    const bool isWrapped = end < _letters.size();
    size_t visibleEnd = end;
    while (isWrapped && visibleEnd > lineStart() && _letters[visibleEnd - 1].character == ' ') --visibleEnd;
    _lines.push_back({end, visibleEnd > lineStart() ? rightEdgeOf(_letters[visibleEnd - 1]) : 0});

    const float carried = isWrapped ? _letters[end].pen.x : 0;
    for (size_t i = end; i < _letters.size(); ++i) _letters[i].pen.x -= carried;
}

float TextLayout::rightEdgeOf(const Letter& letter) const {
    return letter.pen.x + Font::instance().advance(letter.character) * _style.fontSize;
}

void TextLayout::align(Rect box) {
    _size = {};
    if (_lines.empty()) return;

    const float lineHeight = Font::instance().lineHeight() * _style.fontSize;
    const float lineStep = lineHeight * _style.lineSpacing;
    _size.y = lineHeight + lineStep * static_cast<float>(_lines.size() - 1);

    const int anchor = static_cast<int>(_style.alignment);
    const Vec2 fromTopLeft = Vec2(anchor % 3, anchor / 3) * 0.5f;
    const float top = box.max().y - (box.height - _size.y) * fromTopLeft.y;
    float baseline = top - Font::instance().ascent() * _style.fontSize;
    size_t next = 0;
    for (const Line& line : _lines) {
        const Vec2 origin(box.x + (box.width - line.width) * fromTopLeft.x, baseline);
        while (next < line.end) _letters[next++].pen += origin;
        _size.x = std::max(_size.x, line.width);
        baseline -= lineStep;
    }
}

}  // namespace cb
