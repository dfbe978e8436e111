#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace cb {

/// A tag of rich text: `<b>`, `<i>`, `<color=#rrggbb>`, `<size=24>`, or the `</...>` that ends one.
struct RichTag {
    enum class Kind { Bold, Italic, Color, Size };

    Kind kind;
    bool closes;
    std::string_view value;
};

/// Takes a tag off the front of the text, if one is there. Anything else in angle brackets is plain text.
std::optional<RichTag> takeRichTag(std::string_view& text);

/// Reads "#rrggbb" or "#rrggbbaa".
std::optional<Color> parseColor(std::string_view text);

/// In characters; tags do not count.
int richTextLength(std::string_view text);
/// The characters from `first` up to `end`, among all the text's tags, so that every tag stays closed.
std::string richTextSlice(std::string_view text, int first, int end);

}  // namespace cb
