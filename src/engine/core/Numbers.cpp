/*
 * Converts between text and numbers regardless of locale. The parsers share one template that
 * accepts a text only if it is consumed whole.
 */
#include "engine/core/Numbers.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/Strings.h"

namespace cb {

namespace {

template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    text = trim(text);
    // `from_chars` takes no plus sign. In "+-5" the plus stays, so that it fails instead of
    // reading as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int32_t> parseInt(std::string_view text) {
    return parseNumber<int32_t>(text);
}

std::optional<int64_t> parseLong(std::string_view text) {
    return parseNumber<int64_t>(text);
}

std::optional<double> parseDouble(std::string_view text) {
    const std::optional<double> value = parseNumber<double>(text);
    // `from_chars` does accept "inf" and "nan".
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string formatNumber(double value) {
    // Negative zero equals 0 too, and would otherwise print as "-0".
    return value == 0 ? "0" : fmt::format("{}", value);
}

std::string formatNumber(float value) {
    return value == 0 ? "0" : fmt::format("{}", value);
}

}  // namespace cb
