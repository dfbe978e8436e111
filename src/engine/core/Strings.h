#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// A text for which null and "" differ, as they do at the script boundary.
using OptionalText = std::optional<std::string>;

std::string_view trim(std::string_view text);

/// Every piece between separators, empty ones too: "" gives one empty piece.
std::vector<std::string> split(std::string_view text, std::string_view separator);

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

/// ASCII letters only.
std::string toLower(std::string_view text);
/// The same into `lower`, whose room is kept, so that a reused text allocates nothing once it has grown.
void toLower(std::string_view text, std::string& lower);

inline bool containsText(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

/// Takes the first character off a non-empty UTF-8 text. A malformed byte reads as U+FFFD.
char32_t takeCodePoint(std::string_view& text);
void appendCodePoint(std::string& text, char32_t codePoint);

}  // namespace cb
