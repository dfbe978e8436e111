#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Value.h"

namespace cb {

/// Reaches the script as a TypeError. Any other exception from a bound function reaches it as an Error.
class ScriptTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptFunction;

/// A script's value on its way in. Valid only during the call that hands it over. A reading of the wrong kind throws.
class ScriptIn {
public:
    enum class Kind { Null, Bool, Number, Text, Array, Bytes, Function, Native, Record };

    explicit ScriptIn(const void* rooted) : _value(rooted) {}

    /// Undefined counts as null.
    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }

    bool toBool() const;
    /// NaN and the infinities are refused, here once, so that no bound function has to expect them.
    double toNumber() const;
    float toFloat() const;
    std::string toText() const;
    std::vector<uint8_t> toBytes() const;
    /// Throws for an object that is gone.
    Object& toObject() const;
    std::shared_ptr<ScriptFunction> toFunction() const;
    /// A script's own objects are carried along unopened, and come back to it as they were.
    Value toValue() const;

    void forEachElement(FunctionRef<void(ScriptIn)> read) const;
    /// Reads the one-letter members `keys` ("xyz") into `numbers`. Those from `required` on may be absent.
    void readRecord(std::string_view keys, size_t required, std::initializer_list<float*> numbers) const;

    [[noreturn]] void reject(std::string_view expectation) const;

private:
    const void* _value;
};

/// The place for a value on its way out to a script.
class ScriptOut {
public:
    explicit ScriptOut(void* rooted) : _value(rooted) {}

    void setNull() const;
    void setBool(bool flag) const;
    void setNumber(double number) const;
    void setText(std::string_view text) const;
    void setBytes(std::span<const uint8_t> bytes) const;
    /// The script shares an object that shared pointers own, and holds any other by handle.
    void setObject(const Object* object) const;
    /// Null for anything but a live script function.
    void setFunction(const Closure* closure) const;
    void setValue(const Value& value) const;
    void setArray(size_t length, FunctionRef<void(size_t, ScriptOut)> write) const;
    void setRecord(std::string_view keys, std::initializer_list<float> numbers) const;
    /// A plain object with named members: `out.setMembers({{"id", 3}, {"name", "x"}})`.
    void setMembers(std::initializer_list<std::pair<const char*, Value>> members) const;
    /// Adds one member to the plain object that is already here.
    void addMember(const char* key, FunctionRef<void(ScriptOut)> write) const;

private:
    void* _value;
};

/// One call from a script into native code.
struct ScriptCall {
    const uint64_t* arguments;
    int count;
    const void* self;
    void* result;
    /// How many of the arguments the script gave, before defaults filled up the rest.
    int given = count;

    /// Undefined beyond `count`.
    ScriptIn argument(int index) const { return index < count ? ScriptIn(arguments + index) : undefined(); }
    static ScriptIn undefined();
};

/// A script's function, held by native code.
class ScriptFunction {
public:
    virtual ~ScriptFunction() = default;

    /// False once its environment was disposed.
    virtual bool isAlive() const = 0;
    virtual bool isSameAs(const ScriptFunction& other) const = 0;

    /// What the function throws, and what `writeArgument` or `readResult` throw, ends here as a console line.
    virtual void call(size_t argumentCount, FunctionRef<void(size_t, ScriptOut)> writeArgument,
                      FunctionRef<void(ScriptIn)> readResult) const = 0;
};

/// A script's function inside a delegate.
struct ScriptClosure : Closure {
    explicit ScriptClosure(std::shared_ptr<ScriptFunction> function) : function(std::move(function)) {}

    bool isAlive() const override { return function->isAlive(); }
    bool isSameAs(const Closure& other) const override;

    std::shared_ptr<ScriptFunction> function;
};

}  // namespace cb
