#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Numbers.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/SceneObject.h"

namespace cb {

/// A template that cannot be built; the text says where and why.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Gives the asset that a template names, or null.
using AssetFinder = Delegate<std::shared_ptr<Object>(const std::string&)>;

/// What `describe` lists its members to. That one list serves both to read a template and to copy an object, so it
/// must name the same members every time.
///
///     void Wheel::describe(Fields& fields) {
///         fields("radius", radius);                        // a bool, a number, a text, or Json as it stands
///         fields("offset", offset);                        // Vec2, Vec3, Vec4, Rect: [x, y, ...]
///         fields("tint", tint);                            // Color: [r, g, b, a], "#rrggbb" or "#rrggbbaa"
///         fields("axle", axle);                            // Handle to an object or component: "body/axle"
///         fields("sprite", sprite);                        // shared_ptr to an asset: its name
///         fields("spokes", spokes);                        // vector of any of these, or of a struct with `describe`
///         fields("wear", wear);                            // a value with a static `fromJson` of its own
///         fields("grip", grip, {"none", "road", "snow"});  // enum: the names of its values from 0
///     }
///
/// A key that is absent leaves its member as it is. A value of the wrong kind, a reference to nothing and a key that
/// no member claims each throw `TemplateError`. Paths start at the template's root, which is "".
class Fields {
public:
    /// From the id of each part of a tree to that part's copy.
    using Copies = OrderedMap<ObjectId, Object*>;

    /// Sets the members of `target`, which has `describe`, from a JSON object. Also serves asset files, without `root`.
    template <class T>
    static void read(T& target, const Json& json, SceneObject* root, const AssetFinder& findAsset) {
        Fields fields(Mode::Read);
        fields._root = root;
        fields._findAsset = &findAsset;
        fields.parse(json, target);
    }

    static void copy(Component& original, Component& copy, const Copies& copies);

    template <class T>
    void operator()(std::string_view key, T& member) {
        if (_mode != Mode::Read) return transfer(member);
        if (const Json value = claim(key); !value.isNull()) parse(value, member);
    }

    template <class Enum>
    void operator()(std::string_view key, Enum& member, std::initializer_list<std::string_view> names) {
        if (_mode != Mode::Read) return transfer(member);
        if (const Json value = claim(key); !value.isNull()) member = static_cast<Enum>(choose(value, names));
    }

private:
    enum class Mode { Read, Collect, Assign, Relink };

    template <class T>
    static constexpr bool isDescribed = requires(T& value, Fields& fields) { value.describe(fields); };

    explicit Fields(Mode mode) : _mode(mode) {}

    Json claim(std::string_view key);
    void rejectUnclaimed() const;
    [[noreturn]] void fail(std::string_view problem) const;
    void expect(bool holds, std::string_view expectation) const;
    int choose(const Json& value, std::initializer_list<std::string_view> names) const;
    void parseFloats(const Json& value, std::initializer_list<float*> targets, int required) const;
    SceneObject& findObject(const Json& path) const;

    void parse(const Json& value, bool& member) const;
    void parse(const Json& value, std::string& member) const;
    void parse(const Json& value, Json& member) const { member = value; }
    void parse(const Json& value, Vec2& member) const { parseFloats(value, {&member.x, &member.y}, 2); }
    void parse(const Json& value, Vec3& member) const { parseFloats(value, {&member.x, &member.y, &member.z}, 2); }
    void parse(const Json& value, Vec4& member) const;
    void parse(const Json& value, Rect& member) const;
    void parse(const Json& value, Color& member) const;
    void parse(const Json& value, Handle<SceneObject>& member) const { member = findObject(value); }

    template <class Number>
        requires std::is_arithmetic_v<Number>
    void parse(const Json& value, Number& member) const {
        expect(value.isNumber(), "a number");
        if constexpr (std::is_integral_v<Number>) {
            member = toInt<Number>(value.asDouble());
        } else {
            member = static_cast<Number>(value.asDouble());
            expect(std::isfinite(member), "a smaller number");
        }
    }

    template <class T>
    void parse(const Json& value, Handle<T>& member) const {
        member = findObject(value).template getComponent<T>();
        if (!member) fail("\"" + value.asString() + "\" has no component of the right kind");
    }

    template <class T>
    void parse(const Json& value, std::shared_ptr<T>& member) const {
        member = std::dynamic_pointer_cast<T>((*_findAsset)(value.asString()));
        if (!member) fail("no asset \"" + value.asString() + "\" of the right kind");
    }

    template <class T>
    void parse(const Json& value, std::vector<T>& member) {
        expect(value.isArray(), "an array");
        member.clear();
        for (const Json element : value) parse(element, member.emplace_back());
    }

    template <class T>
        requires std::same_as<decltype(T::fromJson(Json())), T>
    void parse(const Json& value, T& member) const {
        member = T::fromJson(value);
    }

    template <class T>
        requires isDescribed<T>
    void parse(const Json& value, T& member) {
        expect(value.isObject(), "an object");
        Fields inner = *this;
        inner._json = value;
        inner._claimed.clear();
        member.describe(inner);
        inner.rejectUnclaimed();
    }

    template <class T>
    void transfer(T& member) {
        if (_mode == Mode::Collect) return _members.push_back(&member);
        if (_mode == Mode::Assign) member = *static_cast<const T*>(_members[_nextMember++]);
        relink(member);
    }

    template <class T>
    void relink(Handle<T>& member) {
        if (Object* copy = _copies->valueOr(member.id())) member = static_cast<T*>(copy);
    }

    template <class T>
    void relink(std::vector<T>& member) {
        for (T& element : member) relink(element);
    }

    template <class T>
    void relink([[maybe_unused]] T& member) {
        if constexpr (isDescribed<T>) {
            const Mode outer = std::exchange(_mode, Mode::Relink);
            member.describe(*this);
            _mode = outer;
        }
    }

    Mode _mode;

    Json _json;
    std::vector<std::string_view> _claimed;
    std::string_view _key;
    SceneObject* _root = nullptr;
    const AssetFinder* _findAsset = nullptr;

    std::vector<const void*> _members;  ///< the original's, in the order that `describe` lists them
    size_t _nextMember = 0;
    const Copies* _copies = nullptr;
};

}  // namespace cb
