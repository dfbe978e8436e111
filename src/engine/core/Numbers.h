#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace cb {

/// The one way from floating point to an integer: truncates toward zero, saturates, and makes NaN 0.
template <class Integer = int32_t>
constexpr Integer toInt(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value > static_cast<double>(Limits::min())) return static_cast<Integer>(value);
    return value < 0 ? Limits::min() : 0;
}

/// The nearest whole number; halves go to the even one.
inline double roundHalfEven(double value) {
    return std::rint(value);
}

inline int32_t roundToInt(double value) {
    return toInt(roundHalfEven(value));
}

inline int32_t floorToInt(double value) {
    return toInt(std::floor(value));
}

inline int32_t ceilToInt(double value) {
    return toInt(std::ceil(value));
}

/// Narrows to 32 bits without wrapping.
constexpr int32_t saturate(int64_t value) {
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

/// The whole text, blanks around it aside, as a decimal number; nothing when it is anything else or does not fit.
std::optional<int32_t> parseInt(std::string_view text);
std::optional<int64_t> parseLong(std::string_view text);
/// Likewise; "nan" and "inf" are no numbers.
std::optional<double> parseDouble(std::string_view text);

/// The shortest text that reads back as the same number. Whole numbers have no fraction.
std::string formatNumber(double value);
std::string formatNumber(float value);

}  // namespace cb
