/*
 * Starts and stops the script engine, drives it from `tick`, and translates text and errors
 * between both sides. The constructor builds the context, the global and the console, then the
 * twins, classes and modules; the destructor takes them down before the context. `tick` polls the
 * debugger, runs promise jobs, finishes module runs, reports rejections and then lets the
 * collector work. Script errors become a `ScriptFailure` through `describe`, while native
 * exceptions go the other way through `raise`.
 */
#include "engine/script/runtime/ScriptRuntime.h"

#include <fmt/format.h>
#include <js/CharacterEncoding.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/Date.h>
#include <js/Initialization.h>
#include <js/Promise.h>
#include <js/SourceText.h>
#include <js/Stack.h>
#include <jsfriendapi.h>

#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/script/debugger/ScriptDebugger.h"
#include "engine/script/runtime/ModuleGraph.h"
#include "engine/script/runtime/NativeClasses.h"
#include "engine/script/runtime/NativeTwins.h"

namespace cb {

namespace {

constexpr uint32_t heapLimitBytes = 1024 * 1024 * 1024;
/// A quarter of the main thread's stack: runaway recursion becomes an exception, with room left to report it.
constexpr size_t stackLimitBytes = 2 * 1024 * 1024;

constexpr JSClass globalClass = {"Global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps};

// Evaluates to a function that takes the native writer and installs `console`. Arrays and plain
// objects are shown as JSON and the rest as strings, so `console.warn("hp", [1, 2])` writes level
// 1 and "hp [1,2]". Something that cannot be converted, such as an object containing itself,
// becomes "[unprintable]" and does not throw into the caller.
constexpr std::string_view consoleSource = R"js((write) => {
    const show = (value) => {
        if (value instanceof Error) return `${value}\n${value.stack}`;
        const isData = Array.isArray(value) || value?.constructor === Object;
        try { return isData ? JSON.stringify(value) : String(value); } catch { return "[unprintable]"; }
    };
    const at = (level) => (...values) => write(level, values.map(show).join(" "));
    globalThis.console = { log: at(0), info: at(0), debug: at(0), warn: at(1), error: at(2) };
})js";

bool writeToConsole(JSContext* cx, unsigned argc, JS::Value* vp) {
    const JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    try {
        const JS::RootedString text(cx, ScriptRuntime::check(JS::ToString(cx, args.get(1))));
        // The level is read without a check because the writer is handed to `consoleSource` alone,
        // which passes 0, 1 or 2.
        Console::write(static_cast<LogLevel>(args[0].toInt32()), ScriptRuntime::textOf(text));
    } catch (const std::exception& failure) {
        return ScriptRuntime::raise("console", failure);
    }
    args.rval().setUndefined();
    return true;
}

/// Scripts' `Date` reads the game's clock, as everything else does: headless, the date moves a sixtieth of a second a
/// frame, and a replay sees the same dates. The engine hands every reading of its own clock, in microseconds, here.
double gameClockMicroseconds(double /*systemMicroseconds*/, JSContext*) {
    // The engine's own reading is ignored; milliseconds times 1000 gives the microseconds it
    // expects.
    return Clock::nowMs() * 1000;
}

/// Where the script engine leaves what a promise job throws.
struct JobReporter final : js::ScriptEnvironmentPreparer {
    void invoke(JS::HandleObject global, Closure& closure) override {
        const JSAutoRealm realm(ScriptRuntime::context(), global);
        // No script is waiting for a job's result, so its exception is taken and reported here and
        // does not stay pending.
        if (!closure(ScriptRuntime::context())) ScriptRuntime::takeFailure().report();
    }
} jobReporter;

ScriptFailure describe(JSContext* cx, const JS::ExceptionStack& thrown) {
    ScriptFailure failure{"a script threw something that cannot be shown"};
    JS::ErrorReportBuilder report(cx);
    // Making the text may run the script's own `toString`, which can itself throw; then the
    // general message above remains.
    if (report.init(cx, thrown, JS::ErrorReportBuilder::WithSideEffects) && report.toStringResult()) {
        failure.message = report.toStringResult().c_str();
        const JSErrorReport& place = *report.report();
        if (place.filename && *place.filename) failure.message += fmt::format(" ({}:{})", place.filename, place.lineno);
    }

    JS::RootedObject frames(cx, thrown.stack());
    if (thrown.exception().isObject()) {
        const JS::RootedObject error(cx, &thrown.exception().toObject());
        // An error's own stack shows where it was created, which says more than where it was
        // thrown, perhaps after a catch. Other thrown values have just the latter.
        if (JSObject* own = JS::ExceptionStackOrNull(error)) frames = own;
    }
    JS::RootedString stack(cx);
    if (frames && JS::BuildStackString(cx, nullptr, frames, &stack, 4)) failure.stack = ScriptRuntime::textOf(stack);
    // Building the report or the stack may have left an exception of its own, which must not leak
    // into the next script call.
    JS_ClearPendingException(cx);
    return failure;
}

}  // namespace

void ScriptFailure::report() const {
    Console::exception(message, stack);
}

ScriptValue::ScriptValue(JS::HandleValue value) : _value(ScriptRuntime::context(), value) {
    // Registering lets the runtime release the value before the context goes, even if native code
    // still holds this object.
    ScriptRuntime::current().heldValues.add(*this, _slot);
}

void ScriptValue::release() {
    // Both the runtime's shutdown and the holder may release the same value, so a second call does
    // nothing.
    if (!isAlive()) return;
    ScriptRuntime::current().heldValues.remove(_slot);
    _value.reset();
}

bool ScriptValue::isSameAs(const ScriptFunction& other) const {
    // Two holders of the same script function count as the same, because the script values are
    // compared and not the holders.
    return this == &other || (isAlive() && value() == static_cast<const ScriptValue&>(other).value());
}

void ScriptValue::call(size_t argumentCount, FunctionRef<void(size_t, ScriptOut)> writeArgument,
                       FunctionRef<void(ScriptIn)> readResult) const {
    // After the runtime has released the function, a callback that native code still holds quietly
    // does nothing.
    if (!isAlive()) return;
    JSContext* cx = ScriptRuntime::context();
    const auto entered = ScriptRuntime::enter();
    // A root of its own keeps the function alive even if the script releases this value during the
    // call.
    const JS::RootedValue function(cx, value());
    JS::RootedValueVector arguments(cx);
    JS::RootedValue result(cx);
    try {
        ScriptRuntime::check(arguments.resize(argumentCount));
        for (size_t i = 0; i < argumentCount; ++i) writeArgument(i, ScriptOut(arguments[i].address()));
        if (!JS::Call(cx, JS::UndefinedHandleValue, function, arguments, &result)) {
            // A script's exception ends here: it is reported, `readResult` is not called, and the
            // native caller carries on.
            return ScriptRuntime::takeFailure().report();
        }
        readResult(ScriptIn(result.address()));
    } catch (const std::exception& failure) {
        Console::exception(fmt::format("in a script callback: {}", failure.what()));
    }
}

ScriptRuntime::ScriptRuntime() : _context(JS_NewContext(heapLimitBytes)) {
    // The job queues have to be in place before the self-hosted code is initialised.
    if (!_context || !js::UseInternalJobQueues(_context) || !JS::InitSelfHostedCode(_context)) {
        throw std::runtime_error("cannot start the script engine");
    }
    // Set before the steps below, because they and the objects they create reach the runtime
    // through static functions.
    _current = this;
    JS_SetNativeStackQuota(_context, stackLimitBytes);
    JS::SetReduceMicrosecondTimePrecisionCallback(&gameClockMicroseconds);
    js::SetScriptEnvironmentPreparer(_context, &jobReporter);
    JS::SetPromiseRejectionTrackerCallback(
        _context, [](JSContext* cx, bool, JS::HandleObject promise, JS::PromiseRejectionHandlingState state, void*) {
            // The engine also announces when a rejected promise gets a handler later. That can be
            // ignored, since `reportRejections` asks the promise again.
            if (state != JS::PromiseRejectionHandlingState::Unhandled) return;
            const JS::RootedValue value(cx, JS::ObjectValue(*promise));
            // Reporting waits for the tick, because the script may still attach a handler in the
            // meantime.
            _current->_rejections.push_back(std::make_shared<ScriptValue>(value));
        });

    _global.init(_context, makeGlobal());
    // This realm stays entered until the destructor, so engine calls outside a script have a
    // global to work in.
    JS::EnterRealm(_context, _global);
    defineConsole();
    _twins = std::make_unique<NativeTwins>();
    _classes = std::make_unique<NativeClasses>();
    _modules = std::make_unique<ModuleGraph>();
}

ScriptRuntime::~ScriptRuntime() {
    // Script functions go first, so that no native object that dies below can call one.
    heldValues.forEach([](ScriptValue& held) { held.release(); });
    // These hold persistent roots or collector callbacks, which have to be gone before the context
    // is destroyed.
    _debugger.reset();
    _modules.reset();
    _classes.reset();
    _twins.reset();
    JS::LeaveRealm(_context, nullptr);
    _global.reset();
    JS_DestroyContext(_context);
    // Cleared last, because the destructors above still ask for the context.
    _current = nullptr;
}

JSObject* ScriptRuntime::makeGlobal() {
    // The new global is not rooted, so the caller has to root it at once.
    return check(JS_NewGlobalObject(context(), &globalClass, nullptr, JS::FireOnNewGlobalHook, JS::RealmOptions()));
}

void ScriptRuntime::listenForDebugger(int port) {
    try {
        _debugger = std::make_unique<ScriptDebugger>(port);
    } catch (const std::exception& failure) {
        // A port that cannot be had costs the debugger and not the game: `_debugger` stays null
        // and `tick` skips it.
        Console::error(failure.what());
    }
}

void ScriptRuntime::defineConsole() {
    JS::RootedValue define(_context);
    evaluate("console", consoleSource, &define);
    JSFunction* writer = check(JS_NewFunction(_context, &writeToConsole, 2, 0, "write"));
    const JS::RootedValue write(_context, JS::ObjectValue(*JS_GetFunctionObject(writer)));
    JS::RootedValue ignored(_context);
    check(JS::Call(_context, JS::UndefinedHandleValue, define, JS::HandleValueArray(write), &ignored));
}

void ScriptRuntime::tick() {
    // A tick from within a script call does nothing, so jobs do not run in the middle of a script.
    if (isEntered()) return;
    {
        const auto entered = enter();
        if (_debugger) _debugger->poll();
        // Jobs can settle module promises and attach handlers, so finished runs and unhandled
        // rejections are looked at afterwards.
        js::RunJobs(_context);
        _modules->finishSettledRuns();
        reportRejections();
    }
    JS_MaybeGC(_context);
    // Comes after the collection, which may just have set objects aside, and outside it, so that
    // their destructors can run.
    _twins->releaseCollected();
}

void ScriptRuntime::reportRejections() {
    // Emptied first, so rejections that arrive during the reports wait for the next round.
    for (const auto& rejection : std::exchange(_rejections, {})) {
        const JS::RootedObject promise(_context, &rejection->value().toObject());
        if (!JS::GetPromiseIsHandled(promise)) failureOf(promise).report();
    }
}

ScriptFailure ScriptRuntime::takeFailure() {
    JS::ExceptionStack thrown(context());
    // A script can be stopped without an exception, as when the engine terminates it; callers
    // still get a message.
    if (!JS_IsExceptionPending(context()) || !JS::StealPendingExceptionStack(context(), &thrown)) {
        return {"a script was ended without an exception"};
    }
    return describe(context(), thrown);
}

ScriptFailure ScriptRuntime::failureOf(JS::HandleObject promise) {
    // A rejected promise's result is the rejection's reason, and its resolution site stands in for
    // the stack of the throw.
    const JS::RootedValue reason(context(), JS::GetPromiseResult(promise));
    const JS::RootedObject site(context(), JS::GetPromiseResolutionSite(promise));
    return describe(context(), JS::ExceptionStack(context(), reason, site));
}

bool ScriptRuntime::raise(std::string_view where, const std::exception& failure) {
    static constexpr JSErrorFormatString formats[] = {{"Error", "{0}", 1, JSEXN_ERR},
                                                      {"TypeError", "{0}", 1, JSEXN_TYPEERR}};
    // The index picks the script error's type: a `ScriptTypeError` becomes a `TypeError` and
    // anything else an `Error`. The message is prefixed with its place, as in "a.js: no such
    // module".
    const unsigned format = dynamic_cast<const ScriptTypeError*>(&failure) ? 1 : 0;
    const std::string message = fmt::format("{}: {}", where, failure.what());
    JS_ReportErrorNumberUTF8(
        context(), [](void*, unsigned number) { return &formats[number]; }, nullptr, format, message.c_str());
    // Returning false lets a native function raise and fail in one statement.
    return false;
}

std::string ScriptRuntime::textOf(JS::HandleString string) {
    // The engine may keep a concatenated string in pieces, which have to be joined before it can
    // be copied.
    JSLinearString* linear = JS_EnsureLinearString(context(), string);
    if (!linear) throw std::bad_alloc();
    // The length is in UTF-8 bytes and not characters: "é" needs 2.
    std::string text(JS::GetDeflatedUTF8StringLength(linear), '\0');
    JS::DeflateStringToUTF8Buffer(linear, mozilla::Span(text.data(), text.size()));
    return text;
}

JSString* ScriptRuntime::stringOf(std::string_view text) {
    if (text.empty()) return JS_GetEmptyString(context());
    const JS::UTF8Chars bytes(text.data(), text.size());
    if (JSString* string = JS_NewStringCopyUTF8N(context(), bytes)) return string;
    // Text that is not valid UTF-8 fails above with an exception, which has to be cleared before
    // the second attempt. That one replaces the broken bytes and keeps the rest, so the script
    // still gets a string.
    JS_ClearPendingException(context());
    size_t length = 0;
    const JS::UniqueTwoByteChars mended(
        check(JS::LossyUTF8CharsToNewTwoByteCharsZ(context(), bytes, &length, js::MallocArena).get()));
    return check(JS_NewUCStringCopyN(context(), mended.get(), length));
}

void ScriptRuntime::evaluate(const char* name, std::string_view source, JS::MutableHandleValue result) {
    JS::CompileOptions options(context());
    // The name takes the place of a file name in error messages and stacks.
    options.setFileAndLine(name, 1);
    JS::SourceText<mozilla::Utf8Unit> text;
    check(text.init(context(), source.data(), source.size(), JS::SourceOwnership::Borrowed));
    // The result is the value of the source's last expression, which is how a source that is one
    // arrow function yields that function.
    check(JS::Evaluate(context(), options, text, result));
}

}  // namespace cb
