/*
 * Implements the shared JSON tree: a handle points to a node whose variant holds a placeholder, a
 * plain value, an array or an object. Text comes in through the parser's events, which the builder
 * turns into nodes, and goes out through a recursive walk. Reading a missing key yields a
 * placeholder that remembers its parent and key; the typed readers and the writers turn it into a
 * real value and hook it into the parent. Changes go into the node itself, so every handle to it
 * sees them, and a handle without a node is plain null.
 */
#include "engine/core/Json.h"

#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Numbers.h"
#include "engine/core/OrderedMap.h"

namespace cb {

namespace {

using Elements = std::vector<Json>;
using Members = OrderedMap<std::string, Json>;

/// Where a default is stored once somebody reads it.
struct Placeholder {
    // This handle keeps the parent alive while the placeholder exists. The parent may be a
    // placeholder too, which is how a chain of missing keys remembers its whole path.
    Json parent;
    std::string key;
};

void writeQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char letter : text) {
        switch (letter) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(letter) < ' ') {
                    out += fmt::format("\\u{:04x}", static_cast<int>(letter));
                } else {
                    out += letter;
                }
        }
    }
    out += '"';
}

}  // namespace

struct Json::Node {
    std::variant<Placeholder, bool, double, std::string, Elements, Members> content;  ///< in the order of `Kind`
};

/// Builds a tree from the parser's events.
class Json::Builder {
public:
    Json result;
    std::string error;

    bool null() { return add({}); }
    bool boolean(bool value) { return add(value); }
    // Integers end up as doubles like all other numbers, so beyond 2^53 they may be rounded:
    // 9007199254740993 is kept as 9007199254740992.
    bool number_integer(int64_t value) { return add(value); }
    bool number_unsigned(uint64_t value) { return add(value); }
    bool number_float(double value, const std::string&) { return add(value); }
    bool string(std::string& value) { return add(std::move(value)); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_array(size_t) { return open(Json::array()); }
    bool start_object(size_t) { return open(Json::object()); }
    bool end_array() { return close(); }
    bool end_object() { return close(); }

    bool key(std::string& key) {
        _key = std::move(key);
        return true;
    }

    bool parse_error(size_t, const std::string&, const std::exception& failure) {
        const std::string_view text = failure.what();
        error = text.substr(text.find("] ") + 2);  // past the parser's own error number
        return false;
    }

private:
    // Puts a finished value where the parser stands: it becomes the result when no container is
    // open, else it goes into the innermost one. There an object takes it under the key last read,
    // so a repeated key ends with its last value.
    bool add(Json value) {
        if (_open.empty()) {
            result = std::move(value);
        } else if (_open.back().isArray()) {
            _open.back().push(std::move(value));
        } else {
            _open.back().set(_key, std::move(value));
        }
        return true;
    }

    bool open(Json container) {
        // Tested before the container is pushed, so 128 nested containers are accepted and the
        // 129th stops the parser.
        if (std::ssize(_open) == maxDepth) {
            error = fmt::format("nested more than {} levels deep", maxDepth);
            return false;
        }
        // The container is attached while still empty. Both handles share one node, so what is
        // added later through `_open` also appears in the parent. Attaching it at its end would be
        // too late for the key, since the keys inside it overwrite `_key`.
        add(container);
        _open.push_back(std::move(container));
        return true;
    }

    bool close() {
        _open.pop_back();
        return true;
    }

    std::vector<Json> _open;
    std::string _key;
};

template <class Content>
Content* Json::content() const {
    return _node ? std::get_if<Content>(&_node->content) : nullptr;
}

/// Turns a placeholder into the empty value of `Content`, stored under its key.
template <class Content>
void Json::materialise() const {
    Placeholder* missing = content<Placeholder>();
    if (!missing) return;
    // Moved out first, because `emplace` destroys the placeholder that `missing` points to.
    const Placeholder place = std::move(*missing);
    _node->content.template emplace<Content>();
    // Stores this very node, so the handle just read and the parent's member stay one. If the
    // parent is a placeholder, `set` materialises it in turn: on an empty object,
    // `json["a"]["b"].asInt()` leaves {"a":{"b":0}}. A key that was set since the placeholder was
    // made keeps its value, and this node then stays detached.
    if (!place.parent.has(place.key)) place.parent.set(place.key, *this);
}

Json::Json(Kind kind, double number) : _node(std::make_shared<Node>()) {
    if (kind == Kind::Bool) {
        _node->content = number != 0;
    } else {
        _node->content = number;
    }
}

Json::Json(std::string text) : _node(std::make_shared<Node>(Node{std::move(text)})) {}

Json Json::array(std::initializer_list<Json> elements) {
    Json json(std::make_shared<Node>(Node{Elements()}));
    // Going through `push` rather than copying the list turns placeholders into plain null.
    for (const Json& element : elements) json.push(element);
    return json;
}

Json Json::object(std::initializer_list<std::pair<std::string_view, Json>> members) {
    Json json(std::make_shared<Node>(Node{Members()}));
    for (const auto& [key, value] : members) json.set(key, value);
    return json;
}

Json Json::parse(std::string_view text) {
    std::string error;
    Json json = tryParse(text, &error);
    // The text "null" also gives a null result, so the error text, not the result, tells failure
    // from success.
    if (!error.empty()) throw JsonError("malformed JSON: " + error);
    return json;
}

Json Json::tryParse(std::string_view text, std::string* error) {
    // The parser reads a NUL byte as the end of the text, and would take what comes before it alone.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error) *error = fmt::format("a NUL byte at offset {}", nul);
        return {};
    }
    Builder builder;
    // The result is handed out only after a complete parse; on failure the part built so far is
    // dropped with the builder.
    if (nlohmann::json::sax_parse(text, &builder)) return builder.result;
    if (error) *error = builder.error;
    return {};
}

std::string Json::dump() const {
    std::string out;
    write(out, 0);
    return out;
}

void Json::write(std::string& out, int depth) const {
    // The root has depth 0, so a container at depth 128 is still written and whatever lies below
    // it becomes null. This is what ends the walk when a node contains itself.
    switch (depth > maxDepth ? Kind::Null : kind()) {
        case Kind::Null: out += "null"; break;
        case Kind::Bool: out += asString(); break;
        case Kind::Number: out += std::isfinite(asDouble()) ? asString() : "null"; break;
        case Kind::String: writeQuoted(out, *content<std::string>()); break;
        case Kind::Array:
        case Kind::Object:
            out += isArray() ? '[' : '{';
            for (int i = 0; i < size(); ++i) {
                if (i > 0) out += ',';
                if (isObject()) {
                    writeQuoted(out, keyAt(i));
                    out += ':';
                }
                at(i).write(out, depth + 1);
            }
            out += isArray() ? ']' : '}';
    }
}

Json::Kind Json::kind() const {
    // Relies on the variant listing its alternatives in the order of `Kind`. The placeholder comes
    // first and therefore counts as null.
    return _node ? static_cast<Kind>(_node->content.index()) : Kind::Null;
}

double Json::asDouble() const {
    materialise<double>();
    if (const double* number = content<double>()) return *number;
    if (const std::string* text = content<std::string>()) return parseDouble(*text).value_or(0);
    return 0;
}

int32_t Json::asInt() const {
    return toInt(asDouble());
}

int64_t Json::asLong() const {
    return toInt<int64_t>(asDouble());
}

bool Json::asBool() const {
    // Must come before the fallback to `asDouble`, which would otherwise store the number 0 under
    // the missing key instead of false.
    materialise<bool>();
    if (const bool* flag = content<bool>()) return *flag;
    // The text is not read as a number here, so "0" is true although `asDouble` gives 0 for it.
    if (const std::string* text = content<std::string>()) return !text->empty() && *text != "false";
    return asDouble() != 0;
}

std::string Json::asString() const {
    if (const std::string* text = content<std::string>()) return *text;
    if (const double* number = content<double>()) return formatNumber(*number);
    if (const bool* flag = content<bool>()) return *flag ? "true" : "false";
    return {};
}

Json Json::asArray() const {
    materialise<Elements>();
    return isArray() ? *this : Json();
}

Json Json::asObject() const {
    materialise<Members>();
    return isObject() ? *this : Json();
}

int Json::size() const {
    if (const Elements* elements = content<Elements>()) return static_cast<int>(elements->size());
    if (const Members* members = content<Members>()) return static_cast<int>(members->size());
    return 0;
}

Json Json::at(int64_t index) const {
    if (index < 0 || index >= size()) return {};
    // The returned handle shares the element's node, so changing an array or object through it
    // changes this tree.
    return isArray() ? (*content<Elements>())[index] : content<Members>()->entryAt(index).second;
}

Json Json::operator[](std::string_view key) const {
    const Members* members = content<Members>();
    if (const Json* member = members ? members->find(key) : nullptr) return *member;
    // Only an object or another placeholder can take a new member later. An empty handle, a plain
    // value or an array gives plain null, and reading that stores nothing.
    if (!members && !content<Placeholder>()) return {};
    // Each call makes a separate node, and nothing is inserted yet. Of two placeholders for the
    // same key, the first one read as a number, say, is stored, and the other keeps its own
    // default.
    return Json(std::make_shared<Node>(Node{Placeholder{*this, std::string(key)}}));
}

Json Json::find(std::string_view key) const {
    const Members* members = content<Members>();
    return members ? members->valueOr(key) : Json();
}

bool Json::has(std::string_view key) const {
    const Members* members = content<Members>();
    return members && members->contains(key);
}

std::string Json::keyAt(int index) const {
    return isObject() && index >= 0 && index < size() ? content<Members>()->entryAt(index).first : std::string();
}

// A placeholder is stored as plain null: it holds its parent, and a parent that held it back would never be freed.

void Json::set(std::string_view key, Json value) const {
    // Writing into a placeholder makes it an object in its parent first. On a plain value or an
    // array there are no members afterwards, and the call does nothing.
    materialise<Members>();
    if (Members* members = content<Members>()) (*members)[key] = value.isNull() ? Json() : std::move(value);
}

Json::Node* Json::unsharedPlainMember(std::string_view key) const {
    materialise<Members>();
    Members* members = content<Members>();
    Json* member = members ? members->find(key) : nullptr;
    // The member is reached by pointer, since a copied handle would itself raise the count to 2. A
    // count of 1 means that only the tree holds the node, so overwriting it can't change a value
    // that somebody took out earlier. An empty handle has a count of 0 and is turned away too.
    if (!member || member->_node.use_count() != 1) return nullptr;
    const Kind kind = member->kind();
    return kind == Kind::Bool || kind == Kind::Number || kind == Kind::String ? member->_node.get() : nullptr;
}

void Json::setPlain(std::string_view key, bool flag) const {
    if (Node* member = unsharedPlainMember(key)) {
        // Replaces the content, not the node, so the kind may change as well: a member that held a
        // number can become a bool without a new node.
        member->content = flag;
    } else {
        set(key, Json(Kind::Bool, flag));
    }
}

void Json::setPlain(std::string_view key, double number) const {
    if (Node* member = unsharedPlainMember(key)) {
        member->content = number;
    } else {
        set(key, Json(Kind::Number, number));
    }
}

void Json::setPlain(std::string_view key, std::string_view text) const {
    Node* member = unsharedPlainMember(key);
    if (!member) return set(key, Json(std::string(text)));
    if (std::string* kept = std::get_if<std::string>(&member->content)) {
        kept->assign(text);  // keeps its storage
    } else {
        member->content = std::string(text);
    }
}

void Json::setPlain(std::string_view key, std::string&& text) const {
    if (Node* member = unsharedPlainMember(key)) {
        member->content = std::move(text);
    } else {
        set(key, Json(std::move(text)));
    }
}

void Json::setAt(int index, Json value) const {
    // A placeholder has size 0, so index 0 or above lands in `push` and makes it an array. An
    // index past the end leaves no gap: index 9 on three elements appends at 3.
    if (index >= size()) return push(std::move(value));
    Elements* elements = content<Elements>();
    // Negative indexes are ignored, and so are objects, which have no `Elements`.
    if (elements && index >= 0) (*elements)[index] = value.isNull() ? Json() : std::move(value);
}

void Json::push(Json value) const {
    materialise<Elements>();
    if (Elements* elements = content<Elements>()) elements->push_back(value.isNull() ? Json() : std::move(value));
}

void Json::remove(std::string_view key) const {
    if (Members* members = content<Members>()) members->erase(key);
}

void Json::removeAt(int index) const {
    if (index < 0 || index >= size()) return;
    if (Elements* elements = content<Elements>()) {
        elements->erase(elements->begin() + index);
    } else {
        // Members are erased by key, so the place is first translated into the key found there.
        remove(keyAt(index));
    }
}

void Json::clear() const {
    if (Elements* elements = content<Elements>()) elements->clear();
    if (Members* members = content<Members>()) members->clear();
}

Json Json::clone() const {
    return clone(0);
}

Json Json::clone(int depth) const {
    // A placeholder is copied as plain null, without its link to the parent. The depth limit ends
    // the copy of a tree that contains itself.
    if (isNull() || depth > maxDepth) return {};
    // Copies the node with its list of handles, so at this point the children are still shared
    // with the original. The loops below replace each one by its own clone.
    Json copy(std::make_shared<Node>(*_node));
    if (Elements* elements = copy.content<Elements>()) {
        for (Json& element : *elements) element = element.clone(depth + 1);
    } else if (Members* members = copy.content<Members>()) {
        for (auto& [key, value] : *members) value = value.clone(depth + 1);
    }
    return copy;
}

}  // namespace cb
