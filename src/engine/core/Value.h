#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Object.h"

namespace cb {

/// "Any value": the argument of a callback, the payload of a message. It owns what shared pointers own, and holds
/// any other object by handle. Reading it as a kind it is not gives that kind's empty value.
class Value {
public:
    enum class Kind { Null, Bool, Int, Number, Text, Json, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    template <std::same_as<bool> Bool>
    Value(Bool flag) : _content(flag) {}
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    Value(Integer number) : _content(static_cast<int64_t>(number)) {}
    Value(float number) : _content(number) {}
    Value(double number) : _content(number) {}
    Value(std::string text) : _content(std::move(text)) {}
    Value(std::string_view text) : _content(std::string(text)) {}
    Value(const char* text) : _content(std::string(text)) {}
    Value(Json json);
    Value(Object* object);
    template <std::derived_from<Object> T>
    Value(const std::shared_ptr<T>& object) : Value(object.get()) {}
    template <class T>
    Value(const Handle<T>& object) : Value(object.get()) {}

    /// Carries any other C++ value; copies of the result share it. Allocates.
    template <class T>
    static Value box(T content) {
        return std::make_shared<Box<T>>(std::move(content));
    }
    /// Null unless this is a box of a `T`.
    template <class T>
    T* unbox() const {
        Box<T>* box = as<Box<T>>();
        return box ? &box->content : nullptr;
    }

    /// An object that is gone counts as null.
    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }

    bool asBool() const;
    int32_t asInt() const;
    int64_t asLong() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    const std::string& asText() const;
    /// A JSON node itself; a bool, number or text as a new node.
    Json asJson() const;
    Object* asObject() const;

    /// Null unless this holds a `T`.
    template <class T>
    T* as() const {
        return dynamic_cast<T*>(asObject());
    }
    template <class T>
    std::shared_ptr<T> asShared() const {
        return shared(as<T>());
    }

    /// The text form, for logs and keys: "null", "true", "1.5", a text itself, compact JSON, an object's class.
    std::string toString() const;

    /// Objects and JSON nodes are compared by identity, the rest by value.
    bool operator==(const Value& other) const;

private:
    template <class T>
    struct Box final : Object {
        explicit Box(T content) : content(std::move(content)) {}
        T content;
    };

    std::variant<std::monostate, bool, int64_t, float, double, std::string, Json, Handle<Object>,
                 std::shared_ptr<Object>>
        _content;
};

using Values = std::vector<Value>;

/// The name of a class, without its namespace.
std::string classNameOf(const std::type_info& type);
inline std::string classNameOf(const Object& object) {
    return classNameOf(typeid(object));
}

}  // namespace cb
