/*
 * Searches and rewrites text byte by byte, and converts between UTF-8 and code points. The loops
 * and `takeCodePoint` shorten their view from the front, so that it holds just what is still
 * unread. No state is kept between calls.
 */
#include "engine/core/Strings.h"

#include <bit>

namespace cb {

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would match at 0 without end, so it is not searched for. "a,b," split at
    // "," gives "a", "b" and "".
    for (size_t end; !separator.empty() && (end = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // Text put in is not searched again: "aaa" with "aa" replaced by "b" gives "ba".
    for (size_t end; !from.empty() && (end = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, end)).append(to);
        text.remove_prefix(end + from.size());
    }
    return result.append(text);
}

std::string toLower(std::string_view text) {
    std::string lower;
    toLower(text, lower);
    return lower;
}

void toLower(std::string_view text, std::string& lower) {
    lower.assign(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
}

char32_t takeCodePoint(std::string_view& text) {
    constexpr char32_t replacement = 0xFFFD;
    constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits tell the kind of byte: none for ASCII, one for a stray continuation
    // byte, two to four for a sequence of that length.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return replacement;

    // For E2 82 AC this starts at 0x2 and grows to 0x82, then 0x20AC.
    char32_t codePoint = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence is left in the text, to be read as the next character.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return replacement;
        codePoint = codePoint << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // A sequence longer than needed is malformed too: C0 80 decodes to 0, below the 0x80 that two
    // bytes start at.
    return codePoint < smallestOfLength[length] || codePoint > 0x10FFFF || isSurrogate ? replacement : codePoint;
}

void appendCodePoint(std::string& text, char32_t codePoint) {
    constexpr unsigned char leadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    const int trailing = codePoint < 0x80 ? 0 : codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    text += static_cast<char>(leadMarks[trailing] | codePoint >> (6 * trailing));
    for (int i = trailing; i-- > 0;) text += static_cast<char>(0x80 | (codePoint >> (6 * i) & 0x3F));
}

}  // namespace cb
