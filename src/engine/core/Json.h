#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace cb {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A shared handle to a mutable JSON node: copies of a handle see the same node, and `const` guards only the handle.
/// Every operation is safe on every kind of node; one that does not apply reads as empty or does nothing.
///
/// `json[key]` of a missing key is a placeholder. It is null and reads as "", but reading it as a number, bool, array
/// or object stores that default under the key. `find` and `has` never insert.
class Json {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    /// Deeper texts are refused, so that no walk of a parsed tree can overflow the stack.
    static constexpr int maxDepth = 128;

    Json() = default;
    Json(std::nullptr_t) {}
    template <class Number>
        requires std::is_arithmetic_v<Number>
    Json(Number value) : Json(std::same_as<Number, bool> ? Kind::Bool : Kind::Number, static_cast<double>(value)) {}
    Json(std::string text);
    Json(std::string_view text) : Json(std::string(text)) {}
    Json(const char* text) : Json(std::string(text)) {}

    static Json array(std::initializer_list<Json> elements = {});
    static Json object(std::initializer_list<std::pair<std::string_view, Json>> members = {});

    /// Throws `JsonError` for a malformed text. A leading byte-order mark is skipped.
    static Json parse(std::string_view text);
    /// Null for a malformed text, with the reason in `error`.
    static Json tryParse(std::string_view text, std::string* error = nullptr);
    /// Compact text. What is not finite, or lies deeper than `maxDepth` (a cycle), is written as null.
    std::string dump() const;
    /// Appends the same text to `out`, so that a caller may keep one buffer for many texts.
    void dump(std::string& out) const { write(out, 0); }

    Kind kind() const;
    /// True for an empty handle, a placeholder and JSON's own null.
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    /// A text reads as the number it spells, else as 0.
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    /// Truncates toward zero and saturates.
    int32_t asInt() const;
    int64_t asLong() const;
    /// A number is true unless 0; a text unless it is "" or "false"; nothing else is.
    bool asBool() const;
    /// A text itself, a number or bool as it prints, and "" for the rest.
    std::string asString() const;
    /// This node when it is of that kind, else null.
    Json asArray() const;
    Json asObject() const;

    /// The number of elements or members.
    int size() const;
    bool empty() const { return size() == 0; }

    /// The element, or the value of the member, at that place; null outside.
    template <std::integral Index>
    Json operator[](Index index) const {
        return at(static_cast<int64_t>(index));
    }
    Json operator[](std::string_view key) const;
    /// The member, or null. Never inserts and never allocates.
    Json find(std::string_view key) const;
    bool has(std::string_view key) const;
    /// The key of the member at that place; "" outside.
    std::string keyAt(int index) const;

    /// A new key goes last; a known one keeps its place.
    void set(std::string_view key, Json value) const;
    /// The same for a plain value. A known key whose plain value no other handle shares takes the new one in place,
    /// so writing the members of a reused record anew allocates nothing.
    template <class Number>
        requires std::is_arithmetic_v<Number>
    void set(std::string_view key, Number value) const {
        if constexpr (std::same_as<Number, bool>) {
            setPlain(key, value);
        } else {
            setPlain(key, static_cast<double>(value));
        }
    }
    template <class Text>
        requires(std::convertible_to<Text, std::string_view> && !std::same_as<std::decay_t<Text>, std::nullptr_t>)
    void set(std::string_view key, Text&& text) const {
        if constexpr (std::same_as<Text, std::string>) {
            setPlain(key, std::forward<Text>(text));
        } else {
            setPlain(key, std::string_view(text));
        }
    }
    /// An index past the end appends.
    void setAt(int index, Json value) const;
    void push(Json value) const;
    void remove(std::string_view key) const;
    void removeAt(int index) const;
    void clear() const;

    /// A deep copy.
    Json clone() const;
    bool isSameNode(const Json& other) const { return _node == other._node; }
    /// Whether no other handle shares this node.
    bool isOnlyHandle() const { return _node.use_count() == 1; }
    /// Tells this node from every other, for as long as a handle to it is kept.
    const void* identity() const { return _node.get(); }

    /// Walks elements or member values by index, so the node may change on the way.
    class Iterator {
    public:
        explicit Iterator(const Json& owner) : _owner(&owner) {}
        Json operator*() const { return _owner->at(_index); }
        void operator++() { ++_index; }
        bool operator==(std::default_sentinel_t) const { return _index >= _owner->size(); }

    private:
        const Json* _owner;
        int _index = 0;
    };
    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    struct Node;
    class Builder;

    Json(Kind kind, double number);
    explicit Json(std::shared_ptr<Node> node) : _node(std::move(node)) {}

    Json at(int64_t index) const;
    void setPlain(std::string_view key, bool flag) const;
    void setPlain(std::string_view key, double number) const;
    void setPlain(std::string_view key, std::string_view text) const;
    void setPlain(std::string_view key, std::string&& text) const;
    /// The member's own node when it holds a plain value that nothing else shares; null otherwise.
    Node* unsharedPlainMember(std::string_view key) const;
    template <class Content>
    Content* content() const;
    template <class Content>
    void materialise() const;
    void write(std::string& out, int depth) const;
    Json clone(int depth) const;

    std::shared_ptr<Node> _node;
};

}  // namespace cb
