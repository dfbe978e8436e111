/*
 * Holds one of several kinds of content in a variant and reads it back leniently. Callers see the
 * coarser `kind()`, on which conversion, text form and comparison are built. Objects are the
 * special case: one held by handle can vanish, and the value then turns null by itself.
 */
#include "engine/core/Value.h"

#include <cstdlib>

#include <cxxabi.h>

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"

namespace cb {

Value::Value(Json json) {
    // JSON null is not stored, so that it is the same as an empty value.
    if (!json.isNull()) _content = std::move(json);
}

Value::Value(Object* object) {
    // An object owned by shared pointers is kept alive by this value; any other is only watched
    // through a handle.
    if (std::shared_ptr<Object> owner = shared(object)) {
        _content = std::move(owner);
    } else if (object) {
        _content = Handle<Object>(object);
    }
}

Value::Kind Value::kind() const {
    // In the order of the variant's first alternatives, float and double both being Number. A
    // change to the variant must be matched here.
    constexpr Kind plainKinds[] = {Kind::Null,   Kind::Bool, Kind::Int, Kind::Number,
                                   Kind::Number, Kind::Text, Kind::Json};
    if (_content.index() < std::size(plainKinds)) return plainKinds[_content.index()];
    return asObject() ? Kind::Object : Kind::Null;
}

bool Value::asBool() const {
    const bool* flag = std::get_if<bool>(&_content);
    return flag && *flag;
}

int32_t Value::asInt() const {
    return saturate(asLong());
}

int64_t Value::asLong() const {
    const int64_t* number = std::get_if<int64_t>(&_content);
    // An integer is returned directly, because a double cannot hold every one above 2^53.
    return number ? *number : toInt<int64_t>(asDouble());
}

double Value::asDouble() const {
    if (const auto* number = std::get_if<int64_t>(&_content)) return static_cast<double>(*number);
    if (const auto* number = std::get_if<float>(&_content)) return *number;
    if (const auto* number = std::get_if<double>(&_content)) return *number;
    return 0;
}

const std::string& Value::asText() const {
    static const std::string none;
    const std::string* text = std::get_if<std::string>(&_content);
    return text ? *text : none;
}

Json Value::asJson() const {
    switch (kind()) {
        case Kind::Bool: return asBool();
        case Kind::Int:
        // Integers pass through double here, so beyond 2^53 they may be rounded.
        case Kind::Number: return asDouble();
        case Kind::Text: return asText();
        case Kind::Json: return std::get<Json>(_content);
        default: return {};
    }
}

Object* Value::asObject() const {
    if (const auto* handle = std::get_if<Handle<Object>>(&_content)) return handle->get();
    if (const auto* owner = std::get_if<std::shared_ptr<Object>>(&_content)) return owner->get();
    return nullptr;
}

std::string Value::toString() const {
    // Formatted as a float before the switch: widened to double, 0.1f would be 0.10000000149.
    if (const auto* number = std::get_if<float>(&_content)) return formatNumber(*number);
    switch (kind()) {
        case Kind::Bool: return asBool() ? "true" : "false";
        case Kind::Int: return std::to_string(asLong());
        case Kind::Number: return formatNumber(asDouble());
        case Kind::Text: return asText();
        case Kind::Json: return asJson().dump();
        case Kind::Object: return classNameOf(*asObject());
        default: return "null";
    }
}

bool Value::operator==(const Value& other) const {
    // Int and Number are different kinds, so 1 does not equal 1.0, while 0.5f equals 0.5.
    if (kind() != other.kind()) return false;
    switch (kind()) {
        case Kind::Bool: return asBool() == other.asBool();
        case Kind::Int: return asLong() == other.asLong();
        case Kind::Number: return asDouble() == other.asDouble();
        case Kind::Text: return asText() == other.asText();
        case Kind::Json: return asJson().isSameNode(other.asJson());
        // Null lands here as well: both sides give a null pointer, so an empty value equals one
        // whose object is gone.
        default: return asObject() == other.asObject();
    }
}

std::string classNameOf(const std::type_info& type) {
    // The demangled name is allocated with malloc, hence the free.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    // The prefix goes wherever it occurs, inside template arguments too. A name that cannot be
    // demangled gives "Object".
    return name ? replaceAll(name.get(), "cb::", "") : "Object";
}

}  // namespace cb
