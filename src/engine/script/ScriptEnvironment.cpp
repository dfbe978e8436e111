/*
 * Owns the one script runtime that may exist at a time and passes module runs, ticks and
 * collections on to it. The engine beneath starts with the first environment and stays up until
 * the process exits, so a later environment gets a new runtime on the same engine.
 */
#include "engine/script/ScriptEnvironment.h"

#include <js/Initialization.h>

#include "engine/script/runtime/ModuleGraph.h"
#include "engine/script/runtime/NativeTwins.h"

namespace cb {

namespace {

// Points at the owning member of the live environment, so that the runtime can be reset from
// outside it.
std::unique_ptr<ScriptRuntime>* runtimeInUse = nullptr;

/// The script engine starts once for the process, and must be shut down before its own statics are destroyed.
struct EngineLifetime {
    EngineLifetime() {
        if (!JS_Init()) throw std::runtime_error("cannot start the script engine");
    }
    ~EngineLifetime() {
        // An environment may outlive `main`. Its runtime must go before the engine, and resetting
        // the owner itself leaves nothing to delete twice.
        if (runtimeInUse) runtimeInUse->reset();
        JS_ShutDown();
    }
};

}  // namespace

ScriptEnvironment::ScriptEnvironment(std::shared_ptr<ScriptLoader> loader, std::optional<int> debugPort) {
    if (runtimeInUse) throw std::logic_error("there is a script environment already");
    // If the start throws, the static stays unset and the next environment tries again.
    static const EngineLifetime engine;
    _runtime = std::make_unique<ScriptRuntime>();
    runtimeInUse = &_runtime;
    addLoader(std::move(loader));
    if (debugPort) _runtime->listenForDebugger(*debugPort);
}

ScriptEnvironment::~ScriptEnvironment() {
    _runtime.reset();
    runtimeInUse = nullptr;
}

std::shared_ptr<const ModuleRun> ScriptEnvironment::runModule(const std::string& path) {
    return _runtime->modules().run(path, std::nullopt);
}

std::shared_ptr<const ModuleRun> ScriptEnvironment::runSource(const std::string& path, std::string_view source) {
    return _runtime->modules().run(path, source);
}

void ScriptEnvironment::addLoader(std::shared_ptr<ScriptLoader> loader) {
    if (loader) _runtime->modules().addLoader(std::move(loader));
}

void ScriptEnvironment::tick() {
    _runtime->tick();
}

void ScriptEnvironment::collectGarbage() {
    JS_GC(ScriptRuntime::context());
    // Skipped when called from within a script, though the collection above still runs.
    if (!isScriptOnStack()) _runtime->twins().releaseCollected();
}

bool ScriptEnvironment::isScriptOnStack() {
    return ScriptRuntime::isEntered();
}

}  // namespace cb
