/*
 * Places the letters of a text in three steps that depend on their order. Breaking gives each
 * letter a pen counted from the start of its line, measuring adds up the heights and may drop
 * lines, and aligning uses the measured size to move the pens into the box. A line stores only
 * where it ends, so it starts where the one before it ended.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <limits>

#include "engine/core/Lists.h"
#include "engine/core/Numbers.h"
#include "engine/core/RichText.h"
#include "engine/core/Strings.h"
#include "engine/render/Font.h"

namespace cb {

namespace {

/// A box that was sized to its text must still hold it after rounding.
constexpr float slack = 1.0001f;
// As a limit this turns wrapping or truncation off, since no width or height exceeds it.
constexpr float unbounded = std::numeric_limits<float>::infinity();

bool isCjk(char32_t character) {
    constexpr char32_t firstRadical = 0x2E80;
    // Everything from here up counts, emoji included, so those may be parted without a blank as
    // well.
    return character >= firstRadical;
}

// A closing mark stays with the CJK character before it: 好 and 。 are not parted, while 好 and 吗 may
// be. After a blank, a line may break before anything.
bool mayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view closingMarks = U"，。、！？：；）」』》,.!?:;)";
    return before == ' ' || ((isCjk(before) || isCjk(after)) && closingMarks.find(after) == closingMarks.npos);
}

float rightEdgeOf(const TextLayout::Letter& letter) {
    constexpr float boldWidening = 0.07f;
    // Advances are in ems until multiplied by the size, so at size 20 bold adds 0.07 * 20 = 1.4.
    const float advance = Font::instance().advance(letter.character) + (letter.look.bold ? boldWidening : 0);
    return letter.pen.x + advance * letter.look.size;
}

/// `looks` has the plain look, and then one for each tag that is open.
void follow(const RichTag& tag, std::vector<TextLayout::Look>& looks) {
    if (tag.closes) {
        // The plain look is never popped, so a surplus closing tag changes nothing and
        // `looks.back()` stays valid.
        if (looks.size() > 1) looks.pop_back();
        return;
    }
    TextLayout::Look look = looks.back();
    switch (tag.kind) {
        case RichTag::Kind::Bold: look.bold = true; break;
        case RichTag::Kind::Italic: look.italic = true; break;
        case RichTag::Kind::Color: look.color = parseColor(tag.value); break;
        // A size that is not a number keeps the current one as a whole number, and a negative one
        // becomes 0.
        case RichTag::Kind::Size: look.size = std::max(parseInt(tag.value).value_or(toInt(look.size)), 0); break;
    }
    looks.push_back(look);
}

}  // namespace

void TextLayout::set(std::string_view text, const TextStyle& style, Rect box) {
    _style = style;
    _letters.clear();
    _lines.clear();
    breakIntoLines(text, style.wrap ? box.width : unbounded);
    measure(style.truncate ? box.height : unbounded);
    align(box);
}

void TextLayout::breakIntoLines(std::string_view text, float maxWidth) {
    // An empty text has no lines at all, whereas a lone newline makes two empty ones.
    if (text.empty()) return;

    size_t lastBreak = 0;
    ScratchList<Look> looks;
    looks.push_back({_style.fontSize, _style.bold});
    while (!text.empty()) {
        if (const std::optional<RichTag> tag = _style.rich ? takeRichTag(text) : std::nullopt) {
            follow(*tag, looks);
            continue;
        }
        const char32_t character = takeCodePoint(text);
        if (character == '\n') endLine(_letters.size());
        // Control characters never become letters. A newline has done its work by ending the line.
        if (character < ' ') continue;

        const size_t index = _letters.size();
        const bool startsLine = index == lineStart();
        if (!startsLine && mayBreakBetween(_letters.back().character, character)) lastBreak = index;
        _letters.push_back({character, looks.back(), {startsLine ? 0 : rightEdgeOf(_letters.back()), 0}});
        // Blanks may hang over the edge, and the first letter of a line stays however narrow the
        // box is, so no wrapped line is empty. With letters 10 wide and a limit of 30, the c of
        // "ab cd" would end at 40 and moves down.
        if (!startsLine && character != ' ' && rightEdgeOf(_letters.back()) > maxWidth * slack) {
            // A break found in an earlier line no longer counts. Without one in this line, the
            // letter that did not fit starts the next.
            endLine(lastBreak > lineStart() ? lastBreak : index);
        }
    }
    endLine(_letters.size());
}

void TextLayout::endLine(size_t end) {
    // Letters beyond `end` mean that wrapping cut the line. Only then are its last blanks left out
    // of the width; before a newline or at the end of the text they count.
    const bool isWrapped = end < _letters.size();
    size_t visibleEnd = end;
    while (isWrapped && visibleEnd > lineStart() && _letters[visibleEnd - 1].character == ' ') --visibleEnd;
    // A line without letters still takes up the height of the style's font size.
    float em = end > lineStart() ? 0 : _style.fontSize;
    for (size_t i = lineStart(); i < end; ++i) em = std::max(em, _letters[i].look.size);
    _lines.push_back({end, visibleEnd > lineStart() ? rightEdgeOf(_letters[visibleEnd - 1]) : 0, em});

    // The letters that move down were placed on the old line, so they shift left until the first
    // is at 0.
    const float carried = isWrapped ? _letters[end].pen.x : 0;
    for (size_t i = end; i < _letters.size(); ++i) _letters[i].pen.x -= carried;
}

void TextLayout::measure(float maxHeight) {
    _size = {};
    float top = 0;
    for (size_t i = 0; i < _lines.size(); ++i) {
        const float height = Font::instance().lineHeight() * _lines[i].em;
        if (i > 0 && top + height > maxHeight * slack) {
            _lines.resize(i);
            // Letters of dropped lines must go too, because callers read `_letters` without
            // knowing the lines.
            _letters.resize(_lines.back().end);
            return;
        }
        // Spacing counts between lines but not below the last: two lines of height 10 with spacing
        // 1.5 measure 25.
        _size = {std::max(_size.x, _lines[i].width), top + height};
        top += height * _style.lineSpacing;
    }
}

void TextLayout::align(Rect box) {
    const int anchor = static_cast<int>(_style.alignment);
    // The anchors are in rows of three. MiddleRight is 5, so column 2 and row 1 give (1, 0.5): all
    // spare width to the left, half the spare height above.
    const Vec2 fromTopLeft = Vec2(anchor % 3, anchor / 3) * 0.5f;
    // y points up, so lines go down from the top edge. If the text is too high, the spare height
    // is negative and centred text sticks out equally at both ends.
    float top = box.max().y - (box.height - _size.y) * fromTopLeft.y;
    size_t next = 0;
    for (const Line& line : _lines) {
        const Vec2 origin(box.x + (box.width - line.width) * fromTopLeft.x, top - Font::instance().ascent() * line.em);
        while (next < line.end) _letters[next++].pen += origin;
        top -= Font::instance().lineHeight() * line.em * _style.lineSpacing;
    }
}

}  // namespace cb
