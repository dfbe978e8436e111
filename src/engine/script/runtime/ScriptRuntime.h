#pragma once

// The inside of a `ScriptEnvironment`. Only the script module's own sources include this folder.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <jsapi.h>

#include "engine/core/LiveList.h"
#include "engine/core/ScopedValue.h"
#include "engine/script/ScriptValues.h"

namespace cb {

class ModuleGraph;
class NativeClasses;
class NativeTwins;
class ScriptDebugger;

/// What a script threw, as text.
struct ScriptFailure {
    std::string message;
    std::string stack;

    void report() const;
};

/// A script's function or object, kept from the collector for as long as native code holds this.
class ScriptValue final : public Object, public ScriptFunction {
public:
    explicit ScriptValue(JS::HandleValue value);
    ScriptValue(const ScriptValue&) = delete;
    ~ScriptValue() override { release(); }

    /// Null once the environment was disposed.
    JS::Value value() const { return isAlive() ? _value.get() : JS::NullValue(); }
    void release();

    bool isAlive() const override { return _slot.listed(); }
    bool isSameAs(const ScriptFunction& other) const override;
    void call(size_t argumentCount, FunctionRef<void(size_t, ScriptOut)> writeArgument,
              FunctionRef<void(ScriptIn)> readResult) const override;

private:
    JS::PersistentRootedValue _value;
    LiveSlot _slot;
};

/// One context of the script engine with its one global, which stays entered.
class ScriptRuntime {
public:
    ScriptRuntime();
    ScriptRuntime(const ScriptRuntime&) = delete;
    ~ScriptRuntime();

    static ScriptRuntime& current() { return *_current; }
    static JSContext* context() { return _current->_context; }
    JS::HandleObject global() const { return _global; }

    NativeTwins& twins() { return *_twins; }
    NativeClasses& classes() { return *_classes; }
    ModuleGraph& modules() { return *_modules; }
    LiveList<ScriptValue> heldValues;

    /// Kept for the length of every call into script code.
    [[nodiscard]] static ScopedValue<int> enter() { return {_depth, _depth + 1}; }
    static bool isEntered() { return _depth > 0; }

    /// A port that cannot be had is an error line; the scripts run all the same.
    void listenForDebugger(int port);
    void tick();

    /// Clears the pending exception.
    static ScriptFailure takeFailure();
    /// The reason of a rejected promise.
    static ScriptFailure failureOf(JS::HandleObject promise);
    /// Turns a failed call of the script engine into a C++ exception, so that none stays pending in native code.
    template <class Result>
    static Result check(Result result) {
        if (!result) throw std::runtime_error(takeFailure().message);
        return result;
    }
    /// The other way round: makes `failure` the pending exception. Returns false, as a failing native does.
    static bool raise(std::string_view where, const std::exception& failure);

    static std::string textOf(JS::HandleString string);
    /// Bytes that are no UTF-8 become U+FFFD.
    static JSString* stringOf(std::string_view text);
    static JSObject* makeGlobal();
    /// Runs a classic script and gives its value.
    static void evaluate(const char* name, std::string_view source, JS::MutableHandleValue result);

private:
    void defineConsole();
    void reportRejections();

    static inline ScriptRuntime* _current = nullptr;
    static inline int _depth = 0;

    JSContext* _context;
    JS::PersistentRootedObject _global;
    std::vector<std::shared_ptr<ScriptValue>> _rejections;  ///< promises, until the next tick
    std::unique_ptr<NativeTwins> _twins;
    std::unique_ptr<NativeClasses> _classes;
    std::unique_ptr<ModuleGraph> _modules;
    std::unique_ptr<ScriptDebugger> _debugger;
};

}  // namespace cb
