/*
 * Reads rich text from the front of a view. `takeRichTag` consumes a known tag or leaves the view
 * untouched, and the length and slice functions then take one code point instead, so an unknown
 * tag counts as visible text.
 */
#include "engine/core/RichText.h"

#include <array>
#include <charconv>

#include "engine/core/Lists.h"
#include "engine/core/Strings.h"

namespace cb {

std::optional<RichTag> takeRichTag(std::string_view& text) {
    constexpr std::array<std::string_view, 4> names{"b", "i", "color", "size"};
    constexpr size_t longestTag = 32;
    if (!text.starts_with('<')) return std::nullopt;
    // The closing bracket must lie within the first 32 bytes, which bounds the search after a
    // stray '<'.
    const size_t end = text.substr(0, longestTag).find('>');
    if (end == std::string_view::npos) return std::nullopt;

    const bool closes = text[1] == '/';
    const std::string_view inside = text.substr(0, end).substr(closes ? 2 : 1);
    const std::string_view name = inside.substr(0, inside.find('='));
    // The index is cast to `RichTag::Kind`, so the names must stay in the order of that enum.
    const int kind = indexOf(names, name);
    if (kind < 0) return std::nullopt;
    text.remove_prefix(end + 1);
    // A tag without '=' gets an empty value; the `min` keeps `substr` from starting past the end.
    return RichTag{static_cast<RichTag::Kind>(kind), closes, inside.substr(std::min(name.size() + 1, inside.size()))};
}

std::optional<Color> parseColor(std::string_view text) {
    constexpr size_t opaqueLength = 7, fullLength = 9;
    if ((text.size() != opaqueLength && text.size() != fullLength) || text[0] != '#') return std::nullopt;
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Six digits get full alpha: "#FF8000" becomes FF8000FF.
    if (text.size() == opaqueLength) bits = bits << 8 | 0xFF;
    return Color::fromVec4(Vec4(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF) / 255.0f);
}

int richTextLength(std::string_view text) {
    int length = 0;
    while (!text.empty()) {
        if (takeRichTag(text)) continue;
        takeCodePoint(text);
        ++length;
    }
    return length;
}

std::string richTextSlice(std::string_view text, int first, int end) {
    std::string slice;
    for (int index = 0; !text.empty();) {
        const std::string_view before = text;
        if (!takeRichTag(text)) {
            takeCodePoint(text);
            ++index;
            // `index` is already one past this code point, so 1 to 3 of "abcd" keeps "bc". Tags
            // skip this test and are kept even outside the range.
            if (index <= first || index > end) continue;
        }
        slice += before.substr(0, before.size() - text.size());
    }
    return first < end ? slice : std::string();
}

}  // namespace cb
