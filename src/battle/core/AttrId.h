#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Numbers.h"
#include "engine/core/OrderedMap.h"

namespace cb {

/// Names an attribute. Tables and scripts spell it as a decimal text; that is read once, so no frame compares texts.
class AttrId {
public:
    /// Names no attribute.
    constexpr AttrId() = default;
    constexpr explicit AttrId(int number) : _number(number) {}
    /// A text that is no whole number names no attribute.
    explicit AttrId(std::string_view text) : _number(parseInt(text).value_or(0)) {}

    /// From a table cell, which may hold the id as a number or as a text.
    static AttrId fromJson(const Json& cell) { return AttrId(cell.asInt()); }

    /// Comes from data: check it before using it as an index.
    constexpr int number() const { return _number; }
    std::string text() const { return std::to_string(_number); }

    constexpr explicit operator bool() const { return _number != 0; }
    constexpr bool operator==(const AttrId&) const = default;

private:
    int _number = 0;
};

/// What one source adds to an attribute.
struct AttrValue {
    int fixed = 0;
    int percent = 0;  ///< 1/10000

    bool operator==(const AttrValue&) const = default;
};

using AttrTable = OrderedMap<AttrId, AttrValue>;

}  // namespace cb

template <>
struct std::hash<cb::AttrId> {
    size_t operator()(cb::AttrId id) const noexcept { return static_cast<size_t>(id.number()); }
};
