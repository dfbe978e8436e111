/*
 * Converts values between SpiderMonkey and native code, in both directions. `ScriptIn` sorts a
 * script's value into a kind and reads it without JavaScript's usual coercions, so a mismatch ends
 * in a `ScriptTypeError`; `ScriptOut` writes into a slot that the caller provides. Both carry just
 * an untyped pointer to a rooted slot, which must outlive them. Engine calls may allocate or run
 * script getters, and a collection may then move objects, so whatever has to survive such a call
 * sits in a rooted variable or slot. Composite values are handled by passing each part through the
 * same two classes.
 */
#include "engine/script/ScriptValues.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include <fmt/format.h>
#include <js/Array.h>
#include <js/ArrayBuffer.h>
#include <js/CallAndConstruct.h>
#include <js/PropertyAndElement.h>
#include <js/experimental/TypedData.h>

#include "engine/script/runtime/NativeTwins.h"

namespace cb {

namespace {

/// Up to here a double holds every whole number.
constexpr double largestExactInteger = 9007199254740992.0;
/// A sparse array can claim any length.
constexpr uint32_t longestArray = 1 << 24;

// `fromMarkedLocation` takes the caller's word that the collector knows this slot. A pointer to an
// unrooted `JS::Value` would compile just as well and go stale at the next collection.
JS::HandleValue handleOf(const void* rooted) {
    return JS::HandleValue::fromMarkedLocation(static_cast<const JS::Value*>(rooted));
}

JS::Value& placeOf(void* rooted) {
    return *static_cast<JS::Value*>(rooted);
}

/// One holder for each script object, so that values which carry it compare equal.
std::shared_ptr<ScriptValue> holderOf(JS::HandleValue value) {
    ScriptValue* known = nullptr;
    // The walk over the held values has no early exit, so `!known` makes the first match win.
    ScriptRuntime::current().heldValues.forEach([&](ScriptValue& held) {
        if (!known && held.value() == value.get()) known = &held;
    });
    return known ? shared(known) : std::make_shared<ScriptValue>(value);
}

}  // namespace

// The order of the tests matters. Native twins are recognised before the general object tests, so
// a twin is reported as Native whatever else it might pass for. Values that are neither objects
// nor matched earlier, such as symbols and BigInts, fall into Record; a reader that needs an
// object must therefore test for one itself, as `readRecord` does.
ScriptIn::Kind ScriptIn::kind() const {
    const JS::HandleValue value = handleOf(_value);
    if (value.isNumber()) return Kind::Number;
    if (value.isNullOrUndefined()) return Kind::Null;
    if (value.isBoolean()) return Kind::Bool;
    if (value.isString()) return Kind::Text;
    if (NativeTwins::isTwin(value)) return Kind::Native;
    if (!value.isObject()) return Kind::Record;

    JSObject* object = &value.toObject();
    if (JS::IsCallable(object)) return Kind::Function;
    if (JS_IsUint8Array(object) || JS::IsArrayBufferObject(object)) return Kind::Bytes;
    bool isArray = false;
    ScriptRuntime::check(JS::IsArrayObject(ScriptRuntime::context(), value, &isArray));
    return isArray ? Kind::Array : Kind::Record;
}

bool ScriptIn::toBool() const {
    if (!handleOf(_value).isBoolean()) reject("a bool");
    return handleOf(_value).toBoolean();
}

// SpiderMonkey stores a number either as an int32 or as a double. The first form is finite by
// nature, so the check for NaN and infinity is needed for the second one alone. A text such as "5"
// is rejected, not parsed.
double ScriptIn::toNumber() const {
    const JS::HandleValue value = handleOf(_value);
    if (value.isInt32()) return value.toInt32();
    if (!value.isDouble()) reject("a number");
    if (!std::isfinite(value.toDouble())) throw ScriptTypeError("expected a finite number");
    return value.toDouble();
}

float ScriptIn::toFloat() const {
    const double number = toNumber();
    // Converting a double beyond the range of float is undefined behaviour in C++, so the check
    // has to come before the cast. 1e39 is refused, since the largest float is about 3.4e38; 0.1
    // passes and is merely rounded.
    if (std::abs(number) > FLT_MAX) throw ScriptTypeError("expected a smaller number");
    return static_cast<float>(number);
}

std::string ScriptIn::toText() const {
    if (!handleOf(_value).isString()) reject("a text");
    const JS::RootedString string(ScriptRuntime::context(), handleOf(_value).toString());
    return ScriptRuntime::textOf(string);
}

std::vector<uint8_t> ScriptIn::toBytes() const {
    if (kind() != Kind::Bytes) reject("a Uint8Array");
    // The raw pointer is good enough here because nothing between this line and the copy into the
    // vector allocates on the script heap. The result owns its bytes, so later writes by the
    // script do not reach it.
    JSObject* object = &handleOf(_value).toObject();
    size_t length = 0;
    bool isShared = false;
    uint8_t* bytes = nullptr;
    if (JS::IsArrayBufferObject(object)) {
        JS::GetArrayBufferLengthAndData(object, &length, &isShared, &bytes);
    } else {
        js::GetArrayBufferViewLengthAndData(object, &length, &isShared, &bytes);
    }
    return {bytes, bytes + length};
}

Object& ScriptIn::toObject() const {
    if (!NativeTwins::isTwin(handleOf(_value))) reject("a native object");
    // A twin can outlast its native object, in which case `objectOf` gives null. The check turns
    // that into a script error, so callers get a real reference.
    Object* object = NativeTwins::objectOf(handleOf(_value).toObject());
    if (!object) throw ScriptTypeError("the object has been destroyed");
    return *object;
}

std::shared_ptr<ScriptFunction> ScriptIn::toFunction() const {
    if (kind() != Kind::Function) reject("a function");
    // Makes a new holder for each call, unlike `toValue`, which goes through `holderOf`. Two
    // readings of one function thus differ as pointers and have to be compared with `isSameAs`.
    return std::make_shared<ScriptValue>(handleOf(_value));
}

// Null and undefined both become an empty Value. Arrays, bytes, functions and records all take the
// default branch and are wrapped, not copied, so the script's own object is what returns through
// `setObject`. A destroyed native object is not refused as in `toObject`; its null pointer goes
// into the Value.
Value ScriptIn::toValue() const {
    const JS::HandleValue value = handleOf(_value);
    switch (kind()) {
        case Kind::Null: return {};
        case Kind::Bool: return value.toBoolean();
        case Kind::Text: return toText();
        case Kind::Native: return NativeTwins::objectOf(value.toObject());
        case Kind::Number: {
            const double number = value.toNumber();
            // Decides between the integer and the floating kind by value, since scripts have one
            // number type: 3.0 becomes the integer 3 and 0.5 stays a double. 1e300 is whole too,
            // but exceeds the limit and stays a double, which also keeps the cast to int64_t
            // within range.
            const bool isWhole = std::trunc(number) == number && std::abs(number) <= largestExactInteger;
            return isWhole ? Value(static_cast<int64_t>(number)) : Value(number);
        }
        default: return holderOf(value);
    }
}

void ScriptIn::forEachElement(FunctionRef<void(ScriptIn)> read) const {
    if (kind() != Kind::Array) reject("an array");
    JSContext* cx = ScriptRuntime::context();
    const JS::RootedObject array(cx, &handleOf(_value).toObject());
    uint32_t length = 0;
    ScriptRuntime::check(JS::GetArrayLength(cx, array, &length));
    // Checked before the loop because the length alone costs a script nothing: an empty array
    // whose length was set to 4294967295 would otherwise cause over four billion reads. The limit
    // itself, 16777216, is still accepted.
    if (length > longestArray) throw ScriptTypeError("expected a shorter array");
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        ScriptRuntime::check(JS_GetElement(cx, array, i, &element));
        // The same slot serves every round, so the `ScriptIn` is good only until `read` returns. A
        // callback that wants to keep an element has to convert it.
        read(ScriptIn(element.address()));
    }
}

// Keys and numbers pair up by position, so `numbers` needs at least as many entries as `keys`.
// With "xyz" and 2 required, {x: 1, y: 2} fills two floats and leaves the third as the caller set
// it, which is how defaults work; {x: 1} is refused. Only undefined counts as absent: a null
// member is rejected by `toFloat`. Floats read before a failure keep their new values.
void ScriptIn::readRecord(std::string_view keys, size_t required, std::initializer_list<float*> numbers) const {
    // The doubled braces are literal ones, so "xyz" produces the expectation "{x, y, z}".
    const auto refuse = [&] { reject(fmt::format("{{{}}}", fmt::join(keys, ", "))); };
    if (!handleOf(_value).isObject()) refuse();
    JSContext* cx = ScriptRuntime::context();
    const JS::RootedObject record(cx, &handleOf(_value).toObject());
    JS::RootedValue member(cx);
    for (size_t i = 0; i < keys.size(); ++i) {
        const char key[] = {keys[i], '\0'};
        ScriptRuntime::check(JS_GetProperty(cx, record, key, &member));
        if (!member.isUndefined()) {
            *numbers.begin()[i] = ScriptIn(member.address()).toFloat();
        } else if (i < required) {
            refuse();
        }
    }
}

void ScriptIn::reject(std::string_view expectation) const {
    // Indexed by the numeric value of `Kind`, so this list must keep the order of that enum and
    // grow with it.
    constexpr std::string_view names[] = {"null",  "a bool",     "a number",        "a text",        "an array",
                                          "bytes", "a function", "a native object", "another object"};
    throw ScriptTypeError(fmt::format("expected {}, not {}", expectation, names[static_cast<int>(kind())]));
}

void ScriptOut::setNull() const {
    placeOf(_value).setNull();
}

void ScriptOut::setBool(bool flag) const {
    placeOf(_value).setBoolean(flag);
}

void ScriptOut::setNumber(double number) const {
    // SpiderMonkey packs type tags into the bit patterns of NaNs. An arbitrary NaN from native
    // arithmetic could be mistaken for a value of another type, so it is first replaced by the
    // standard one.
    placeOf(_value).setNumber(JS::CanonicalizeNaN(number));
}

void ScriptOut::setText(std::string_view text) const {
    placeOf(_value).setString(ScriptRuntime::stringOf(text));
}

void ScriptOut::setBytes(std::span<const uint8_t> bytes) const {
    JSObject* array = ScriptRuntime::check(JS_NewUint8Array(ScriptRuntime::context(), bytes.size()));
    // The data may lie inside the array object itself, which a collection could move, and `array`
    // is not rooted. Nothing that allocates on the script heap may come between creating the array
    // and storing it in the slot.
    const JS::AutoCheckCannotGC noCollection;
    bool isShared = false;
    std::copy(bytes.begin(), bytes.end(), JS_GetUint8ArrayData(array, &isShared, noCollection));
    placeOf(_value).setObject(*array);
}

void ScriptOut::setObject(const Object* object) const {
    if (!object) return setNull();
    // A `ScriptValue` is a holder for something that came from a script, so it is unpacked and the
    // script gets its original back. Every other object is represented by its twin.
    if (typeid(*object) == typeid(ScriptValue)) {
        placeOf(_value) = static_cast<const ScriptValue*>(object)->value();
    } else {
        placeOf(_value).setObject(*ScriptRuntime::current().twins().twinOf(const_cast<Object&>(*object)));
    }
}

void ScriptOut::setFunction(const Closure* closure) const {
    // The cast gives null both for a null closure and for one that wraps native code, and either
    // reaches the script as null. The inner cast relies on the function being a `ScriptValue`,
    // which is what `toFunction` creates.
    const auto* script = dynamic_cast<const ScriptClosure*>(closure);
    setObject(script ? static_cast<const ScriptValue*>(script->function.get()) : nullptr);
}

void ScriptOut::setValue(const Value& value) const {
    switch (value.kind()) {
        case Value::Kind::Null: return setNull();
        case Value::Kind::Bool: return setBool(value.asBool());
        case Value::Kind::Int:
        // Both numeric kinds leave as a double, so integers beyond 9007199254740992 in size may be
        // rounded.
        case Value::Kind::Number: return setNumber(value.asDouble());
        case Value::Kind::Text: return setText(value.asText());
        // The script receives JSON as text and has to parse it itself to get at the members.
        case Value::Kind::Json: return setText(value.asJson().dump());
        case Value::Kind::Object: return setObject(value.asObject());
    }
}

// The vector gets its full length before the first write, so the addresses passed to `write` stay
// put. It is rooted as a whole, which protects finished elements while later ones allocate. The
// array object is created last, from the complete vector.
void ScriptOut::setArray(size_t length, FunctionRef<void(size_t, ScriptOut)> write) const {
    JSContext* cx = ScriptRuntime::context();
    JS::RootedValueVector elements(cx);
    ScriptRuntime::check(elements.resize(length));
    for (size_t i = 0; i < length; ++i) write(i, ScriptOut(elements[i].address()));
    placeOf(_value).setObject(*ScriptRuntime::check(JS::NewArrayObject(cx, elements)));
}

void ScriptOut::setRecord(std::string_view keys, std::initializer_list<float> numbers) const {
    // Puts an empty object into the slot, which `addMember` needs. Then "xy" with {1, 2} becomes
    // {x: 1, y: 2}; there must be a number for each key.
    setMembers({});
    for (size_t i = 0; i < keys.size(); ++i) {
        const char key[] = {keys[i], '\0'};
        addMember(key, [&](ScriptOut member) { member.setNumber(numbers.begin()[i]); });
    }
}

void ScriptOut::setMembers(std::initializer_list<std::pair<const char*, Value>> members) const {
    // The object goes into the rooted slot at once, so it survives the allocations made while its
    // members are written.
    placeOf(_value).setObject(*ScriptRuntime::check(JS_NewPlainObject(ScriptRuntime::context())));
    for (const auto& member : members) addMember(member.first, [&](ScriptOut out) { out.setValue(member.second); });
}

void ScriptOut::addMember(const char* key, FunctionRef<void(ScriptOut)> write) const {
    JSContext* cx = ScriptRuntime::context();
    JS::RootedValue member(cx);
    write(ScriptOut(member.address()));
    // Fetched from the slot only after `write` has run, because that call may allocate and the
    // collector may move the record. The slot must already hold an object, or `toObject` has
    // nothing valid to return.
    const JS::RootedObject record(cx, &placeOf(_value).toObject());
    ScriptRuntime::check(JS_DefineProperty(cx, record, key, member, JSPROP_ENUMERATE));
}

ScriptIn ScriptCall::undefined() {
    // Points to the engine's own permanent undefined value, so no slot has to be rooted for a
    // missing argument.
    return ScriptIn(JS::UndefinedHandleValue.address());
}

bool ScriptClosure::isSameAs(const Closure& other) const {
    // A closure of another type is never the same, and the comparison then goes to the functions,
    // not to the pointers that hold them.
    const auto* script = dynamic_cast<const ScriptClosure*>(&other);
    return script && function->isSameAs(*script->function);
}

}  // namespace cb
