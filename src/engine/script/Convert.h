/*
 * Maps each C++ type to the script value it crosses as. The binder asks `fits` to choose an
 * overload, calls `from` on each argument and hands the result to `to`; a delegate made from a
 * script function runs the other way, with `to` for its arguments and `from` for its result.
 * Lists, optionals and delegates go through the `Convert` of their element types. A conversion
 * that has `to` alone, as for `Rect` or `std::unique_ptr`, serves results: binding a function with
 * such a parameter does not compile.
 */
#pragma once

#include <concepts>
#include <optional>
#include <typeinfo>

#include "engine/core/Math.h"
#include "engine/core/Numbers.h"
#include "engine/script/ScriptValues.h"

namespace cb {

/// How a C++ type crosses to and from scripts. Specialise it for a record of your own: `from` and `fits` to take it as
/// an argument (`fits` chooses between overloads), `to` to return it.
template <class T>
struct Convert;

/// The base of conversions that read one kind of script value, and null too when `nullable`.
template <ScriptIn::Kind kind, bool nullable = false>
struct ConvertKind {
    // Looks at the kind alone: an `int` and a `float` parameter both fit any number, and a list
    // fits whatever its elements are. Elements are first looked at in `from`.
    static bool fits(ScriptIn in) { return in.kind() == kind || (nullable && in.isNull()); }
};

// Being `[[noreturn]]`, it lets `objectFrom` end on this call without a reference to return.
[[noreturn]] void rejectClass(const Object& given, const std::type_info& wanted);

template <class T>
T& objectFrom(ScriptIn in) {
    Object& object = in.toObject();
    // The exact class is the cheap case; only a derived class needs the `dynamic_cast`. `typeid`
    // ignores const, so a `const T` matches here too.
    if (typeid(object) == typeid(T)) return static_cast<T&>(object);
    if (T* derived = dynamic_cast<T*>(&object)) return *derived;
    rejectClass(object, typeid(T));
}

template <>
struct Convert<bool> : ConvertKind<ScriptIn::Kind::Bool> {
    static bool from(ScriptIn in) { return in.toBool(); }
    static void to(ScriptOut out, bool flag) { out.setBool(flag); }
};

template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T>
struct Convert<T> : ConvertKind<ScriptIn::Kind::Number> {
    static T from(ScriptIn in) {
        if constexpr (std::is_enum_v<T>) {
            // Goes through the underlying type; whether the number names an enumerator is not
            // checked here.
            return static_cast<T>(toInt<std::underlying_type_t<T>>(in.toNumber()));
        } else if constexpr (std::is_integral_v<T>) {
            return toInt<T>(in.toNumber());
        } else {
            return std::same_as<T, float> ? in.toFloat() : static_cast<T>(in.toNumber());
        }
    }
    // Scripts get a double, so integers are exact only up to 2^53: 9007199254740993 goes out as
    // 9007199254740992.
    static void to(ScriptOut out, T number) { out.setNumber(static_cast<double>(number)); }
};

template <>
struct Convert<std::string> : ConvertKind<ScriptIn::Kind::Text> {
    static std::string from(ScriptIn in) { return in.toText(); }
    static void to(ScriptOut out, std::string_view text) { out.setText(text); }
};

// `from` still returns an owning `std::string`. As an argument it lives until the bound function
// returns, so a function that keeps the text must copy it.
template <>
struct Convert<std::string_view> : Convert<std::string> {};

template <>
struct Convert<const char*> {
    static void to(ScriptOut out, const char* text) { text ? out.setText(text) : out.setNull(); }
};

/// As its text.
template <>
struct Convert<Json> : ConvertKind<ScriptIn::Kind::Text, true> {
    static Json from(ScriptIn in) { return in.isNull() ? Json() : Json::parse(in.toText()); }
    // A null Json goes out as a script null, not as its dumped text.
    static void to(ScriptOut out, const Json& json) { json.isNull() ? out.setNull() : out.setText(json.dump()); }
};

template <>
struct Convert<Value> {
    // Never rules its function out of an overload set.
    static bool fits(ScriptIn) { return true; }
    static Value from(ScriptIn in) { return in.toValue(); }
    static void to(ScriptOut out, const Value& value) { out.setValue(value); }
};

template <class T>
struct Convert<std::optional<T>> {
    static bool fits(ScriptIn in) { return in.isNull() || Convert<T>::fits(in); }
    static std::optional<T> from(ScriptIn in) {
        // Null is settled here, so the conversion of `T` sees only input that is not null.
        return in.isNull() ? std::nullopt : std::optional<T>(Convert<T>::from(in));
    }
    static void to(ScriptOut out, const std::optional<T>& value) {
        value ? Convert<T>::to(out, *value) : out.setNull();
    }
};

/// As a copy. Null reads as an empty list.
template <class T>
struct Convert<std::vector<T>> : ConvertKind<ScriptIn::Kind::Array, true> {
    static std::vector<T> from(ScriptIn in) {
        std::vector<T> list;
        if (in.isNull()) return list;
        in.forEachElement([&](ScriptIn element) {
            // Refused whatever the call options say, since `Convert<T*>::from` would quietly turn
            // the null into a null pointer in the list.
            if (std::is_pointer_v<T> && element.isNull()) element.reject("an object");
            list.push_back(Convert<T>::from(element));
        });
        return list;
    }
    // Needs only `size()` and `operator[]`, so the span conversion can inherit it.
    template <class List>
    static void to(ScriptOut out, const List& list) {
        out.setArray(list.size(), [&](size_t i, ScriptOut element) { Convert<T>::to(element, list[i]); });
    }
};

// The span views a temporary vector that lives until the bound function returns. For `uint8_t` the
// base is the byte conversion below.
template <class T>
struct Convert<std::span<const T>> : Convert<std::vector<T>> {};

/// As a Uint8Array; an ArrayBuffer is taken too.
template <>
struct Convert<std::vector<uint8_t>> : ConvertKind<ScriptIn::Kind::Bytes> {
    static std::vector<uint8_t> from(ScriptIn in) { return in.toBytes(); }
    static void to(ScriptOut out, std::span<const uint8_t> bytes) { out.setBytes(bytes); }
};

// Vectors and colours are plain objects: {x, y, z}, {r, g, b, a}.

template <>
struct Convert<Vec2> : ConvertKind<ScriptIn::Kind::Record> {
    static Vec2 from(ScriptIn in);
    static void to(ScriptOut out, Vec2 v) { out.setRecord("xy", {v.x, v.y}); }
};

template <>
struct Convert<Vec3> : ConvertKind<ScriptIn::Kind::Record> {
    static Vec3 from(ScriptIn in);
    static void to(ScriptOut out, Vec3 v) { out.setRecord("xyz", {v.x, v.y, v.z}); }
};

template <>
struct Convert<Vec4> : ConvertKind<ScriptIn::Kind::Record> {
    static Vec4 from(ScriptIn in);
    static void to(ScriptOut out, Vec4 v) { out.setRecord("xyzw", {v.x, v.y, v.z, v.w}); }
};

template <>
struct Convert<Quat> : ConvertKind<ScriptIn::Kind::Record> {
    static Quat from(ScriptIn in);
    static void to(ScriptOut out, Quat q) { out.setRecord("xyzw", {q.x, q.y, q.z, q.w}); }
};

template <>
struct Convert<Color> : ConvertKind<ScriptIn::Kind::Record> {
    static Color from(ScriptIn in);
    static void to(ScriptOut out, Color c) { out.setRecord("rgba", {c.r, c.g, c.b, c.a}); }
};

template <>
struct Convert<Rect> {
    static void to(ScriptOut out, Rect r) {
        out.setMembers({{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}});
    }
};

/// An object by reference is the object itself; one returned by value becomes the script's own copy.
template <std::derived_from<Object> T>
struct Convert<T> {
    // The kind comes first, so that only a native value is asked for its object. A derived object
    // fits its base too, so overloads on both may fit one argument.
    static bool fits(ScriptIn in) { return in.kind() == ScriptIn::Kind::Native && dynamic_cast<T*>(&in.toObject()); }
    static T& from(ScriptIn in) { return objectFrom<T>(in); }
    static void to(ScriptOut out, const T& object) { out.setObject(&object); }
    // The temporary `shared_ptr` ends with this statement, so the copy lives on only if
    // `setObject` takes a share of it during the call.
    static void to(ScriptOut out, T&& object) { out.setObject(std::make_shared<T>(std::move(object)).get()); }
};

template <class T>
    requires std::derived_from<std::remove_const_t<T>, Object>
struct Convert<T*> {
    // Looked for by `read` in the binder, which then rejects null unless the call accepts it. Even
    // then an argument that is left out, with no default, is rejected. Handles and shared pointers
    // inherit this.
    static constexpr bool isPointer = true;
    static bool fits(ScriptIn in) { return in.isNull() || Convert<std::remove_const_t<T>>::fits(in); }
    static T* from(ScriptIn in) { return in.isNull() ? nullptr : &objectFrom<T>(in); }
    static void to(ScriptOut out, const T* object) { out.setObject(object); }
};

template <class T>
struct Convert<Handle<T>> : Convert<T*> {
    // Only the way out differs: `from` still gives a raw pointer, from which the parameter's
    // handle is made.
    static void to(ScriptOut out, const Handle<T>& object) { out.setObject(object.get()); }
};

template <class T>
struct Convert<std::shared_ptr<T>> : Convert<T*> {
    static std::shared_ptr<T> from(ScriptIn in) {
        std::shared_ptr<T> owner = shared(Convert<T*>::from(in));
        // A null argument passes as an empty pointer, but an object for which `shared` finds no
        // owner is refused, so the function never mistakes it for null.
        if (!owner && !in.isNull()) in.reject("an object that can be shared");
        return owner;
    }
    static void to(ScriptOut out, const std::shared_ptr<T>& object) { out.setObject(object.get()); }
};

template <class T>
struct Convert<std::unique_ptr<T>> {
    // A reference to a `unique_ptr` leaves the ownership where it is; one returned by value,
    // below, gives it up to a `shared_ptr`.
    static void to(ScriptOut out, const std::unique_ptr<T>& object) { out.setObject(object.get()); }
    static void to(ScriptOut out, std::unique_ptr<T>&& object) {
        out.setObject(std::shared_ptr<T>(std::move(object)).get());
    }
};

/// A script function as a delegate. Reading a delegate back gives that function, or null for native code.
template <class R, class... Args>
struct Convert<Delegate<R(Args...)>> : ConvertKind<ScriptIn::Kind::Function, true> {
    static Delegate<R(Args...)> from(ScriptIn in) {
        if (in.isNull()) return {};
        return Delegate<R(Args...)>::fromClosure(std::make_shared<Caller>(in.toFunction()));
    }
    // Hands over the stored closure, so a script gets its own function back and not a wrapper
    // around a wrapper.
    static void to(ScriptOut out, const Delegate<R(Args...)>& delegate) { out.setFunction(delegate.closure()); }

private:
    struct Caller final : ScriptClosure {
        using ScriptClosure::ScriptClosure;

        R operator()(Args... args) const {
            // Called with an index, it steps through all arguments and writes the one whose count
            // matches: for index 1 of (int, string), `i` is 0 at the int, which is skipped, and 1
            // at the string. Arguments are passed as lvalues, so an object goes as itself, not as
            // a copy.
            const auto write = [&]([[maybe_unused]] size_t index, [[maybe_unused]] ScriptOut out) {
                [[maybe_unused]] size_t i = 0;
                ((i++ == index ? Convert<std::remove_cvref_t<Args>>::to(out, args) : void()), ...);
            };
            if constexpr (std::is_void_v<R>) {
                function->call(sizeof...(Args), write, [](ScriptIn) {});
            } else {
                // Filled from inside the callback, so `R` must be default constructible and
                // assignable. It stays `R{}` if the reader is not called.
                R result{};
                function->call(sizeof...(Args), write, [&](ScriptIn in) { result = Convert<R>::from(in); });
                return result;
            }
        }
    };
};

}  // namespace cb
